/*
 * Checks how StoryPlayerView fills its choice container with buttons, remembers which video node
 * owns which choice, and answers a press. The fixture sets the view up on an inactive root, and
 * the tests add choice nodes to one shared StoryData, hand references to the view and then read
 * the container's children, choiceToVideoNodeMap and the OnChoiceSelected notices. Removed buttons
 * are first marked and go later, so tests run a frame before they count children. A press is
 * answered only once its animation is over, so time has to pass between raising onClick and
 * expecting a selection.
 */
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"
#include "story/variable_fixture.h"
#include "ui/common/ad_choice_button_marker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

/// A view with only its choice layers: a container, a button template with a label, and the overlay container.
class StoryPlayerViewChoicesTest : public VariableFixture {
protected:
    // The root stays inactive until the container, the button template and the overlay layer are
    // assigned, so the view first becomes active with its references in place.
    StoryPlayerViewChoicesTest() {
        // The variable "key" keeps the value 0 throughout; conditions in the tests hold or fail by
        // the value they compare it with.
        store->InitializeVariables(
            {Define("key", VariableType::Integer, VariablePersistenceType::ChapterConstant, "0")});
        GameObject& root = GameObject::Create("View");
        root.SetActive(false);
        view = &root.AddComponent<StoryPlayerView>();
        GameObject& choices = GameObject::Create("ChoicesContainer", &root);
        view->choicesContainer = &choices.Transform();
        // The template is a name with a function that builds the object. A button made for a
        // choice is called "ChoiceButton_" plus the choice's id, while a continue or video button
        // keeps the bare name, and the tests tell them apart by that.
        view->choiceButtonPrefab = {"ChoiceButton", [](GameObject& button) {
                                        button.Transform().SetSizeDelta({600, 100});
                                        button.AddComponent<Button>();
                                        GameObject& label = GameObject::Create("Label", &button);
                                        label.Transform().Stretch();
                                        label.AddComponent<Text>();
                                    }};
        view->overlayImageContainer = &GameObject::Create("Overlays", &root).Transform();
        root.SetActive(true);
        story = std::make_shared<StoryData>();
        // Nodes are held by reference into the document: adding one must not move the others.
        story->choiceNodes.reserve(32);
    }

    // Returns a reference to the node stored in the story, not to the local one, so a test can
    // still change the node's fields before it shows the choice. A test that added more than the
    // 32 reserved nodes would move the earlier ones under references it still holds.
    NodeRef<ChoiceNode> Choice(const std::string& id, const std::string& text = "走进雨里") {
        ChoiceNode node;
        node.nodeId = id;
        node.choiceText = text;
        story->choiceNodes.push_back(node);
        // The index is dropped after each insertion, as the look-up by id that follows has to see
        // the node just added.
        story->InvalidateNodeIndex();
        return FindNodeRef<ChoiceNode>(story, id);
    }

    GameObject& Container() const { return view->choicesContainer->Object(); }

    /// The live buttons' names, in order; those cleared this frame are left out.
    std::vector<std::string> Buttons() const {
        std::vector<std::string> names;
        for (int index = 0; index < Container().ChildCount(); ++index)
            if (!Container().Child(index).IsMarkedForDestruction())
                names.push_back(Container().Child(index).Name());
        return names;
    }

    // Looks the button up by name, so the id must belong to a choice already shown: Label and the
    // tests dereference the result without a check.
    GameObject* ButtonOf(const std::string& id) const { return Container().FindChild("ChoiceButton_" + id); }

    std::string Label(const std::string& id) const {
        return ButtonOf(id)->GetComponentInChildren<Text>(true)->GetText();
    }

    StoryPlayerView* view = nullptr;
    std::shared_ptr<StoryData> story;
};

TEST_F(StoryPlayerViewChoicesTest, ShowsOneButtonPerChoiceAndKeepsTheFirstOwner) {
    view->ShowChoices({}, "A");
    EXPECT_TRUE(Container().ActiveSelf()) << "an empty list still opens the container";

    const NodeRef<ChoiceNode> left = Choice("left", "推开门");
    const NodeRef<ChoiceNode> right = Choice("right", "转身离开");
    view->ShowChoices({left, right}, "A");
    // "left" already has a button under A, so this call neither moves it to B nor removes "right",
    // which the new list does not name.
    view->ShowChoices({left}, "B");
    run->Frames(1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ChoiceButton_left", "ChoiceButton_right"}));
    EXPECT_EQ(view->choiceToVideoNodeMap.at("left"), "A") << "a repeated choice is skipped, record and all";
    EXPECT_EQ(Label("left"), "推开门");

    // Named twice in one list, a choice is made twice and the second replaces the first.
    const NodeRef<ChoiceNode> twice = Choice("twice");
    view->ShowChoices({twice, twice}, "A");
    run->Frames(1);
    // "left" and "right" are still there and one of the two buttons made for "twice" survives: 2 +
    // 1 = 3.
    EXPECT_EQ(Buttons().size(), 3u);
}

TEST_F(StoryPlayerViewChoicesTest, AChoiceClearedAndShownAgainInOneFrameIsThere) {
    const NodeRef<ChoiceNode> stay = Choice("stay");
    view->ShowChoices({stay}, "A");
    run->Frames(1);
    // The old button is only marked for destruction here and no frame passes before the next call.
    // ShowChoices must not take it for a button still in use, or "stay" would be skipped as a
    // repeat and then vanish with the old object.
    view->ClearChoices("test");
    // Choice("sub") grows the node list while the reference to "stay" is in use, which works
    // because the fixture reserved the room.
    view->ShowChoices({stay, Choice("sub")}, "A");
    run->Frames(1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ChoiceButton_stay", "ChoiceButton_sub"}));
    EXPECT_TRUE(Container().ActiveSelf());
    EXPECT_EQ(view->choiceToVideoNodeMap.size(), 2u);
}

TEST_F(StoryPlayerViewChoicesTest, AnUnavailableChoiceSaysWhyAndCannotBeTaken) {
    struct Case {
        bool showWhenUnavailable;
        bool conditionHolds;
        std::string label;
        bool interactable;
    };
    // The message is appended to the choice's text, and the button locked, when
    // showWhenUnavailable is set and the condition fails. The third row has a failing condition
    // without that flag, and ShowChoices then offers the choice like any other.
    const std::vector<Case> cases = {
        {true, false, "打开保险箱（需要钥匙）", false},
        {true, true, "打开保险箱", true},
        {false, false, "打开保险箱", true},
    };
    int index = 0;
    for (const Case& test : cases) {
        // Buttons of earlier rows stay in the container, so each row needs an id of its own; a
        // repeated id would be skipped and the old button checked again.
        const std::string id = "safe" + std::to_string(index++);
        NodeRef<ChoiceNode> node = Choice(id, "打开保险箱");
        node->showWhenUnavailable = test.showWhenUnavailable;
        node->unavailableMessage = "（需要钥匙）";
        node->conditions = {
            {.variableName = "key", .operation = VariableOperation::Equals, .value = test.conditionHolds ? "0" : "1"}};
        int selected = 0;
        view->OnChoiceSelected.Add(nullptr, [&selected](NodeRef<ChoiceNode>, std::string) { ++selected; });
        view->ShowChoices({node}, "A");
        Button& button = *ButtonOf(id)->GetComponent<Button>();
        EXPECT_EQ(Label(id), test.label) << id;
        EXPECT_EQ(button.Interactable(), test.interactable) << id;
        // The event is raised directly instead of through a pointer press, so a count of zero
        // shows that nothing listens, not merely that the button is disabled.
        button.onClick.Raise();
        run->Seconds(0.8f);
        EXPECT_EQ(selected, test.interactable ? 1 : 0) << "an unavailable choice has no listener: " << id;
        // The listener holds a reference to this row's counter, so it has to be removed before the
        // counter goes out of scope and the next row raises the event.
        view->OnChoiceSelected.RemoveAll();
    }
}

TEST_F(StoryPlayerViewChoicesTest, ATapSelectsOnceAfterThePressAnimation) {
    std::vector<std::string> selected;
    // Each entry joins the node's id and the target handed over with it. For these choices the
    // target is the choice's own id, hence "door>door".
    view->OnChoiceSelected.Add(nullptr, [&selected](NodeRef<ChoiceNode> node, std::string target) {
        selected.push_back(node->nodeId + ">" + target);
    });
    view->ShowChoices({Choice("door"), Choice("window")}, "A");
    ButtonOf("door")->GetComponent<Button>()->onClick.Raise();
    run->Seconds(0.5f);
    EXPECT_TRUE(selected.empty()) << "the press animation runs first";
    // Taps during the press are not a second selection, on the same button or another.
    ButtonOf("door")->GetComponent<Button>()->onClick.Raise();
    ButtonOf("window")->GetComponent<Button>()->onClick.Raise();
    // Together with the 0.5 s above this makes 0.8 s since the first press, enough for its
    // animation to end.
    run->Seconds(0.3f);
    EXPECT_EQ(selected, (std::vector<std::string>{"door>door"}));
    // A further second would let a queued tap play its own animation and report, so the count
    // still being one shows that the two extra taps were dropped.
    run->Seconds(1);
    EXPECT_EQ(selected.size(), 1u);

    // Once answered, the next press is taken.
    ButtonOf("window")->GetComponent<Button>()->onClick.Raise();
    run->Seconds(0.8f);
    EXPECT_EQ(selected, (std::vector<std::string>{"door>door", "window>window"}));
}

// The guard that ignores taps during a press must be released when the pressed button is removed,
// since the selection that would normally release it does not come.
TEST_F(StoryPlayerViewChoicesTest, APressWhoseButtonWasClearedIsDropped) {
    int selected = 0;
    view->OnChoiceSelected.Add(nullptr, [&selected](NodeRef<ChoiceNode>, std::string) { ++selected; });
    view->ShowChoices({Choice("door")}, "A");
    ButtonOf("door")->GetComponent<Button>()->onClick.Raise();
    run->Seconds(0.3f);
    view->ClearChoices("test");
    // With the 0.3 s before the clearing this is 1.3 s after the press, well past the moment an
    // answer would have come.
    run->Seconds(1);
    EXPECT_EQ(selected, 0);

    // And the dropped press does not hold back the next choice.
    view->ShowChoices({Choice("stairs")}, "B");
    ButtonOf("stairs")->GetComponent<Button>()->onClick.Raise();
    run->Seconds(0.8f);
    EXPECT_EQ(selected, 1);
}

// A press leaves its button in the container with an alpha of 0. Each way of offering that button
// again has to restore it: enabling the choices, keeping it through a video switch, and showing
// the same choice once more.
TEST_F(StoryPlayerViewChoicesTest, AChoiceOfferedAgainAfterItsPressIsSeenAgain) {
    view->ShowChoices({Choice("ask")}, "A");
    // The reference is used to the end of the test, which holds only because none of the steps
    // below replaces the button; they reuse the same object.
    GameObject& button = *ButtonOf("ask");
    button.GetComponent<Button>()->onClick.Raise();
    run->Seconds(0.8f);
    // The template adds no CanvasGroup, so the one found here was added to the button later.
    ASSERT_NE(button.GetComponent<CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(button.GetComponent<CanvasGroup>()->Alpha(), 0) << "faded out by its press";

    // A cancelled dialog disables the choices and enables them again.
    view->SetChoiceInteractable(false);
    view->SetChoiceInteractable(true);
    EXPECT_FLOAT_EQ(button.GetComponent<CanvasGroup>()->Alpha(), 1);
    EXPECT_FLOAT_EQ(button.Transform().LocalScale().x, 1);

    // The same when the next node keeps it, or shows it again.
    button.GetComponent<Button>()->onClick.Raise();
    run->Seconds(0.8f);
    // "ask" belongs to A, and naming it in the second argument keeps it and hands its record to B.
    // The kept button must not stay faded out.
    view->ClearChoicesNotBelongingToVideoNode("B", {"ask"});
    EXPECT_FLOAT_EQ(button.GetComponent<CanvasGroup>()->Alpha(), 1);
    button.GetComponent<Button>()->onClick.Raise();
    run->Seconds(0.8f);
    // The node is looked up again because Choice would add a second node with the same id. The
    // button exists already, so this call makes no new one but still has to bring its alpha back
    // to 1.
    view->ShowChoices({FindNodeRef<ChoiceNode>(story, "ask")}, "B");
    EXPECT_FLOAT_EQ(button.GetComponent<CanvasGroup>()->Alpha(), 1);
}

TEST_F(StoryPlayerViewChoicesTest, AVideoSwitchRemovesWhatTheNewNodeDoesNotOwnAndKeepsTheRestInSight) {
    view->ShowChoices({Choice("C"), Choice("D")}, "A");
    // A continue button gets no entry in choiceToVideoNodeMap, so the map holds two records, C and
    // D, beside three buttons.
    view->ShowContinueButton("next", [](std::string) {});
    EXPECT_FALSE(view->ClearChoicesNotBelongingToVideoNode("A")) << "everything belongs to A";
    EXPECT_FALSE(view->ClearChoicesNotBelongingToVideoNode("")) << "no node, nothing to decide";

    // Both records belong to A. C is on the keep list and passes to B, D is not and goes.
    EXPECT_TRUE(view->ClearChoicesNotBelongingToVideoNode("B", {"C"}));
    run->Frames(1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ChoiceButton_C", "ChoiceButton"}))
        << "D goes; the continue button stays, as one removal is fewer than the two records";
    EXPECT_EQ(view->choiceToVideoNodeMap.at("C"), "B");
    EXPECT_EQ(view->choiceToVideoNodeMap.count("D"), 0u);
    EXPECT_TRUE(Container().ActiveSelf()) << "the kept choice stays visible";

    // When every record goes, the plain buttons go with them and the empty container is hidden.
    EXPECT_TRUE(view->ClearChoicesNotBelongingToVideoNode("E"));
    // C under B was the last record, so that call removed one of one, and the continue button left
    // with it.
    run->Frames(1);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_FALSE(Container().ActiveSelf());
}

TEST_F(StoryPlayerViewChoicesTest, AChoiceWithoutAnOwnerIsAnOrphanAtTheNextSwitch) {
    view->ShowChoices({Choice("lost")});
    EXPECT_TRUE(view->choiceToVideoNodeMap.empty()) << "no video node and no story player";
    // The overlay is placed by hand in both the container and the view's list, without a record in
    // the map. The switch has to destroy the object and drop the list entry too.
    GameObject& overlay = GameObject::Create("OverlayImageChoice_ghost", &view->overlayImageContainer->Object());
    view->overlayImageChoices.push_back(&overlay);
    EXPECT_TRUE(view->ClearChoicesNotBelongingToVideoNode("B"));
    run->Frames(1);
    EXPECT_TRUE(Buttons().empty());
    EXPECT_EQ(view->overlayImageContainer->Object().ChildCount(), 0);
    EXPECT_TRUE(view->overlayImageChoices.empty());
}

TEST_F(StoryPlayerViewChoicesTest, WithoutAVideoNodeTheStoryPlayersCurrentNodeOwnsTheChoices) {
    GameObject& playerObject = GameObject::Create("StoryPlayer");
    playerObject.SetActive(false);
    playerObject.AddComponent<StoryPlayer>().currentNodeId = "hall";
    // This parent link is the only tie made here between view and player, and it comes before
    // ShowChoices, where the owner is settled.
    view->Object().SetParent(&playerObject);
    view->ShowChoices({Choice("stairs")});
    EXPECT_EQ(view->choiceToVideoNodeMap.at("stairs"), "hall");
    EXPECT_FALSE(view->ClearChoicesNotBelongingToVideoNode("hall"));
}

TEST_F(StoryPlayerViewChoicesTest, RemovingByIdsLeavesTheOthersAndTheContainer) {
    view->ShowChoices({Choice("a"), Choice("b"), Choice("c")}, "A");
    // An empty id and a repeated one are passed over: "a" and "c" go once each, which leaves one
    // record of three.
    view->RemoveChoiceNodesByIds({"a", "", "c", "a"});
    run->Frames(1);
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"ChoiceButton_b"}));
    EXPECT_TRUE(Container().ActiveSelf());
    EXPECT_EQ(view->choiceToVideoNodeMap.size(), 1u);
}

TEST_F(StoryPlayerViewChoicesTest, AdGatedButtonsKeepTheirStateWhenTheOthersAreDisabled) {
    NodeRef<ChoiceNode> paid = Choice("paid");
    // The flag has to be set before ShowChoices, which adds the marker and locks the button as it
    // builds it.
    paid->requireAd = true;
    view->ShowChoices({Choice("free"), paid}, "A");
    Button& free = *ButtonOf("free")->GetComponent<Button>();
    Button& gated = *ButtonOf("paid")->GetComponent<Button>();
    EXPECT_NE(ButtonOf("paid")->GetComponent<AdChoiceButtonMarker>(), nullptr);
    EXPECT_FALSE(gated.Interactable()) << "until the ad is available";

    gated.SetInteractable(true);
    // With one argument, disabling spares a button that carries the ad marker, while passing false
    // as the second argument reaches it too. Enabling with one argument reaches both, so the gated
    // button goes from on to on, then off, then on.
    view->SetChoiceInteractable(false);
    EXPECT_FALSE(free.Interactable());
    EXPECT_TRUE(gated.Interactable());
    view->SetChoiceInteractable(false, false);
    EXPECT_FALSE(gated.Interactable());
    view->SetChoiceInteractable(true);
    EXPECT_TRUE(free.Interactable());
    EXPECT_TRUE(gated.Interactable());
}

TEST_F(StoryPlayerViewChoicesTest, PlainButtonsForContinuingAndForASuccessorVideo) {
    struct Case {
        std::string description;
        std::string title;
        std::string label;
    };
    // The label is the description, or the title if that is empty, or "继续" if both are.
    for (const Case& test : std::vector<Case>{{"去天台", "天台", "去天台"}, {"", "天台", "天台"}, {"", "", "继续"}}) {
        // Clearing and running a frame empties the container, so that Child(0) below is the new
        // button and not one still waiting to be destroyed.
        view->ClearChoices("test");
        run->Frames(1);
        VideoNode node;
        node.description = test.description;
        node.title = test.title;
        std::string target;
        // The third argument, false, makes the button unavailable: it cannot be pressed and its
        // label turns grey.
        view->ShowVideoButton(node, "roof", false, [&target](std::string id) { target = id; });
        GameObject& button = Container().Child(0);
        EXPECT_EQ(button.GetComponentInChildren<Text>(true)->GetText(), test.label);
        EXPECT_FALSE(button.GetComponent<Button>()->Interactable());
        EXPECT_EQ(button.GetComponentInChildren<Text>(true)->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    }

    view->ClearChoices("test");
    run->Frames(1);
    std::string next;
    view->ShowContinueButton("n2", [&next](std::string id) { next = id; });
    Container().Child(0).GetComponent<Button>()->onClick.Raise();
    // The press is still unanswered after 0.6 s and answered by 0.8 s, so the continue button
    // waits for its animation just as a choice does.
    run->Seconds(0.6f);
    EXPECT_EQ(next, "");
    run->Seconds(0.2f);
    EXPECT_EQ(next, "n2");
}

// Activating the container is not enough when a CanvasGroup above it is faded or lets pointer
// events through, so the view also has to restore the alpha and raycast blocking of the groups
// over it.
TEST_F(StoryPlayerViewChoicesTest, TheContainerIsMadeVisibleThroughItsParents) {
    GameObject& parent = *Container().Parent();
    CanvasGroup& faded = parent.AddComponent<CanvasGroup>();
    faded.SetAlpha(0.2f);
    faded.SetBlocksRaycasts(false);
    view->HideChoicesContainer();
    view->EnsureChoicesContainerVisible();
    EXPECT_TRUE(Container().ActiveSelf());
    EXPECT_FLOAT_EQ(faded.Alpha(), 1);
    EXPECT_TRUE(faded.BlocksRaycasts());
}

}  // namespace
}  // namespace Reelplot::Testing
