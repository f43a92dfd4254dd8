/*
 * Checks how StoryPlayerView opens, replaces and clears its popups, and how the plain
 * AIThinkingPopup behaves by itself. The builder functions here stand in for the screen's
 * templates: the screen instantiates one for each popup and puts it under a parent it was given. A
 * replaced or hidden popup stays under that parent until its fade is over, so the tests count
 * children, then run time just past the fade and count again.
 */
#include "engine/scene/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "player/view/ai_thinking_popup.h"
#include "player/view/dialog_popup.h"
#include "player/view/notification_popup.h"
#include "player/view/simple_text_input_dialog.h"
#include "player/view/story_player_view.h"
#include "story/variable_fixture.h"
#include "ui/common/ui_tweens.h"

#include <gtest/gtest.h>

#include <string>

namespace Reelplot::Testing {
namespace {

// The text sits on the panel itself and no speaker text is set, so the box must cope without one
// although Show passes a speaker.
void BuildBox(GameObject& root) {
    DialogPopup& box = root.AddComponent<DialogPopup>();
    box.canvasGroup = &root.AddComponent<CanvasGroup>();
    GameObject& panel = GameObject::Create("Panel", &root);
    box.dialogPanel = &panel.Transform();
    box.dialogText = &panel.AddComponent<Text>();
}

// Serves both as a template and as a plain function on an existing object. The panel is a child,
// so it can be switched off while the notice itself stays active.
void BuildNotice(GameObject& root) {
    NotificationPopup& notice = root.AddComponent<NotificationPopup>();
    GameObject& panel = GameObject::Create("Panel", &root);
    panel.AddComponent<CanvasGroup>();
    notice.popupPanel = &panel;
    notice.messageText = &GameObject::Create("Message", &panel).AddComponent<Text>();
    notice.iconImage = &GameObject::Create("Icon", &panel).AddComponent<Image>();
    notice.loadingCircle = &GameObject::Create("Spinner", &panel).AddComponent<Image>();
}

/// A screen with only its popup parts: a parent for the boxes and the box template.
class DialogPopupsTest : public VariableFixture {
protected:
    // Sets only what dialogue boxes need; a test that opens another kind of popup from a template
    // sets that template itself.
    DialogPopupsTest() {
        GameObject& root = GameObject::Create("View");
        view = &root.AddComponent<StoryPlayerView>();
        parent = &GameObject::Create("DialogParent", &root);
        view->dialogPopupParent = &parent->Transform();
        view->dialogPopupPrefab = ObjectTemplate{"DialogPopup", BuildBox};
    }

    // onClick is empty by default, so a box can also be opened with no callback at all.
    void Show(const std::string& text, std::function<void()> onClick = {}) {
        view->ShowDialogPopup(text, "", std::move(onClick), {}, {}, "阿明");
    }

    // Inactive objects count too, so 0 means destroyed and not merely hidden.
    int BoxCount() const { return static_cast<int>(parent->GetComponentsInChildren<DialogPopup>(true).size()); }

    StoryPlayerView* view = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(DialogPopupsTest, ANewDialogueReplacesTheBoxWhichFadesAndGoesAndOnlyTheNewBoxHasTheCallbacks) {
    int clicks = 0;
    Show("第一句", [&] { ++clicks; });
    DialogPopup* first = view->CurrentDialogPopup().Get();
    // Adding 10 tells the callbacks apart: after one tap on the second box, 1 would mean the first
    // box's callback ran, 11 both, and 10 only the new one.
    Show("第二句", [&] { clicks += 10; });
    DialogPopup* second = view->CurrentDialogPopup().Get();
    // The old box is still alive while it fades, so the two addresses cannot coincide by reuse.
    ASSERT_NE(first, second);
    EXPECT_EQ(BoxCount(), 2);

    second->HandleTap();
    EXPECT_EQ(clicks, 10);
    // Just past the 0.3 s after which a hidden box is destroyed.
    run->Seconds(0.35f);
    EXPECT_EQ(BoxCount(), 1) << "the old box is destroyed 0.3 s after it was hidden";

    view->HideDialogPopup();
    // The second call finds no current box and must change nothing.
    view->HideDialogPopup();
    // The screen lets go of the box at once, although the object lives on until its fade is over.
    EXPECT_FALSE(view->CurrentDialogPopup());
    run->Seconds(0.35f);
    EXPECT_EQ(BoxCount(), 0);
}

TEST_F(DialogPopupsTest, TheScreenAnnouncesABoxThatCompletedEveryLineEvenWithoutCallbacks) {
    int completions = 0;
    view->OnDialogAllSegmentsCompletePublic.Add(nullptr, [&] { ++completions; });
    Show("短");
    // Completes the box within the call, so the screen's event is expected with no frame run.
    view->CurrentDialogPopup()->SetFinalSegmentComplete();
    EXPECT_EQ(completions, 1);
    // No video was started here, so the dialogue's completion is enough.
    EXPECT_TRUE(view->AreDialogAndVideoBothComplete());
}

TEST_F(DialogPopupsTest, AHiddenParentIsShownAndItsTransparentGroupMadeToTakeTaps) {
    // The group is on the view's object, above the dialogue parent, so showing a box has to put
    // right its ancestors too.
    CanvasGroup& group = view->Object().AddComponent<CanvasGroup>();
    group.SetAlpha(0);
    group.SetInteractable(false);
    group.SetBlocksRaycasts(false);
    parent->SetActive(false);
    Show("你好");
    EXPECT_TRUE(parent->ActiveInHierarchy());
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_TRUE(group.Interactable());
    EXPECT_TRUE(group.BlocksRaycasts());
}

TEST_F(DialogPopupsTest, AThinkingNoticeFromTheTemplateIsMadeAnewEachTimeAndGoesAfterItsHide) {
    view->aiThinkingPopupPrefab = ObjectTemplate{"Thinking", BuildNotice};
    // A message of nothing but spaces counts as none and gives the default text.
    view->ShowAIThinkingPopup("  ");
    NotificationPopup* first = view->currentAiThinkingPopup.Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->messageText->GetText(), "NPC思考中...");
    view->ShowAIThinkingPopup("想一想");
    // The first notice is still on its way out, so a different address does mean a new object.
    EXPECT_NE(view->currentAiThinkingPopup.Get(), first);
    run->Seconds(0.25f);
    // Hidden notices are counted as well, so 1 shows that the old one is gone altogether.
    EXPECT_EQ(parent->GetComponentsInChildren<NotificationPopup>(true).size(), 1u);
}

TEST_F(DialogPopupsTest, TheAITextInputOpensUnderItsOwnParentElseUnderTheDialogueParent) {
    view->aiInputDialogPrefab =
        ObjectTemplate{"Input", [](GameObject& root) { root.AddComponent<SimpleTextInputDialog>(); }};
    // No parent for inputs is set yet, so the dialogue parent takes the dialog.
    SimpleTextInputDialog* first = view->ShowAIInputDialog("", "", "", {}, {}, "").Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Object().Parent(), parent);

    GameObject& own = GameObject::Create("InputParent", &view->Object());
    view->aiInputDialogParent = &own.Transform();
    SimpleTextInputDialog* second = view->ShowAIInputDialog("", "", "", {}, {}, "").Get();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Object().Parent(), &own);
}

TEST_F(DialogPopupsTest, AForcedCleanUpRemovesEveryBoxAndTheNoticeButLeavesOtherScreensAnimating) {
    GameObject& noticeObject = GameObject::Create("Notice", parent);
    BuildNotice(noticeObject);
    NotificationPopup& notice = *noticeObject.GetComponent<NotificationPopup>();
    // No thinking template is set in this test, so the screen uses the notice that already lies
    // under its parent.
    view->ShowAIThinkingPopup("想一想");
    ASSERT_TRUE(notice.popupPanel->ActiveSelf());
    Show("你好");
    // Made outside the screen's parent, so the clean-up cannot find it by going through the
    // parent's children.
    GameObject& stray = Instantiate(ObjectTemplate{"Stray", BuildBox});
    GameObject& other = GameObject::Create("OtherScreen");
    CanvasGroup& otherGroup = other.AddComponent<CanvasGroup>();
    otherGroup.SetAlpha(0);
    bool otherDone = false;
    // A fade on an unrelated screen; stopping all animations at large would leave it unfinished
    // and otherDone false.
    FadeAlpha(otherGroup, 1, 0.5f).OnComplete([&] { otherDone = true; });
    stray.SetActive(true);
    run->Frames(2);

    view->ForceCleanupAllDialogs();
    EXPECT_FALSE(notice.popupPanel->ActiveSelf()) << "the notice goes at once";
    EXPECT_FALSE(view->CurrentDialogPopup());
    // The boxes are gone only after a frame, whereas the notice was hidden within the call.
    run->Frames(1);
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_FALSE(GameObject::Find("Stray", true)) << "a box the screen did not make goes too";
    // Longer than the 0.5 s of the other screen's fade, so it should have reached its end.
    run->Seconds(0.6f);
    EXPECT_TRUE(otherDone);
    EXPECT_EQ(otherGroup.Alpha(), 1);
}

TEST_F(DialogPopupsTest, ThePlainThinkingPopupShowsItsTrimmedMessageOrItsDefaultAndFadesItsPanelInAndOut) {
    AIThinkingPopup* popup = nullptr;
    GameObject* panel = nullptr;
    {
        // The panel and the text have to be set before the popup first wakes. The popup at the end
        // is made without such a scope, finds no panel and falls back on its own object.
        ConstructionScope scope;
        GameObject& object = GameObject::Create("Thinking");
        popup = &object.AddComponent<AIThinkingPopup>();
        panel = &GameObject::Create("Panel", &object);
        popup->popupPanel = panel;
        popup->messageText = &GameObject::Create("Message", panel).AddComponent<Text>();
    }
    ASSERT_TRUE(popup->canvasGroup) << "added to the panel";
    EXPECT_FALSE(panel->ActiveSelf());

    popup->ShowThinking("  想一想 ");
    EXPECT_EQ(popup->messageText->GetText(), "想一想");
    // Covers the whole fade-in, so the alpha can be compared with exactly 1.
    run->Seconds(0.2f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(popup->canvasGroup->Alpha(), 1);

    popup->HideThinking();
    // The panel is switched off only once its fade-out is over, hence the wait before the check.
    run->Seconds(0.2f);
    EXPECT_FALSE(panel->ActiveSelf());
    popup->ShowThinking(" ");
    EXPECT_EQ(popup->messageText->GetText(), "NPC思考中...");

    // Without a panel of its own the popup shows and hides its own object.
    AIThinkingPopup& bare = GameObject::Create("Bare").AddComponent<AIThinkingPopup>();
    // It hides itself as soon as it is made, before anything was shown.
    EXPECT_FALSE(bare.Object().ActiveSelf());
    bare.ShowThinking("");
    EXPECT_TRUE(bare.Object().ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
