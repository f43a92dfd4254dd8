#include "choice_story.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "handler_run.h"
#include "online/ai_dialog_service.h"
#include "player/story_document_text.h"
#include "player/view/simple_text_input_dialog.h"
#include "ui/common/common_dialog.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class ChoiceHandlerTest : public HandlerRun {
protected:
    void SetUp() override {
        StartStory(choiceStory, choiceVariables);
        storyPlayer->currentNodeId = "s";
    }

    /// The clip of "s" plays at `seconds`; one pass of the per-frame display.
    void PassAt(double seconds, bool playing = true) {
        clip->playing = playing;
        clip->time = seconds;
        choices->UpdateChoiceDisplay();
    }

    void Tap(std::string_view choiceId) { view->OnChoiceSelected.Raise(Choice(choiceId), std::string(choiceId)); }

    int Hp() { return variables->GetVariable("hp").AsInt(); }
};

TEST_F(ChoiceHandlerTest, TimedChoicesAppearOnceTheClipPlaysPastTheirTimeAndWhileTheirConditionsHold) {
    PassAt(5, false);
    EXPECT_THAT(choices->DisplayedChoiceNodes(), IsEmpty());  // A paused clip shows nothing.

    PassAt(0.5);
    EXPECT_THAT(choices->DisplayedChoiceNodes(), IsEmpty());
    PassAt(1.5);
    // "timed" is listed twice and shown once; "zero" has no time and "early" is the video playback's to show;
    // "late" may be shown unavailable elsewhere, but a timed pass wants its conditions.
    EXPECT_THAT(choices->DisplayedChoiceNodes(), ElementsAre("timed"));
    PassAt(3);
    EXPECT_THAT(choices->DisplayedChoiceNodes(), ElementsAre("timed"));

    variables->SetVariable("key", 1);
    PassAt(3);
    EXPECT_THAT(choices->DisplayedChoiceNodes(), UnorderedElementsAre("timed", "late", "rt"));
}

TEST_F(ChoiceHandlerTest, ARealTimeChoiceGoesInTheFrameItsConditionsFailAndComesBackWhenTheyHold) {
    variables->SetVariable("key", 1);
    PassAt(1.5);
    ASSERT_TRUE(choices->DisplayedChoiceNodes().contains("rt"));

    variables->SetVariable("key", 0);
    PassAt(2, false);
    EXPECT_TRUE(choices->DisplayedChoiceNodes().contains("rt"));  // Not while the clip stands.
    PassAt(2);
    EXPECT_FALSE(choices->DisplayedChoiceNodes().contains("rt"));

    variables->SetVariable("key", 1);
    PassAt(2.5);
    EXPECT_TRUE(choices->DisplayedChoiceNodes().contains("rt"));
}

TEST_F(ChoiceHandlerTest, TimedChoicesComeFromTheChapterBeingPlayed) {
    // A jump into another chapter gave the story player that chapter's document.
    storyPlayer->storyData = ParseStoryDocument(R"({"startNodeId": "s",
      "videoNodes": [{"nodeId": "s", "nextNodeIds": ["there"]}],
      "choiceNodes": [{"nodeId": "there", "appearTime": 1}]})");
    PassAt(1.5);
    EXPECT_THAT(choices->DisplayedChoiceNodes(), ElementsAre("there"));
}

TEST_F(ChoiceHandlerTest, ATimedProbabilityChoiceIsDrawnOncePerPlayingOfItsNode) {
    PassAt(1.5);
    ASSERT_FALSE(choices->DisplayedChoiceNodes().contains("lucky"));  // Its chance is nought: it lost.

    Choice("lucky")->probability = 100;
    for (double time = 1.6; time < 3; time += 0.1)
        PassAt(time);
    EXPECT_FALSE(choices->DisplayedChoiceNodes().contains("lucky"));  // Drawing again each frame would show it.

    choices->ClearDisplayedChoiceNodes();  // The next node's clean-up: a fresh draw.
    PassAt(3);
    EXPECT_TRUE(choices->DisplayedChoiceNodes().contains("lucky"));
}

TEST_F(ChoiceHandlerTest, ADeadPointChoicePlayedByIdBecomesTheCurrentNodeAndShowsNoButton) {
    Choice("plain")->isDeadpoint = true;
    choices->ShowChoiceNode(Choice("plain"));
    EXPECT_EQ(storyPlayer->currentNodeId, "plain");
    EXPECT_THAT(choices->DisplayedChoiceNodes(), IsEmpty());

    choices->ShowChoiceNode(Choice("toTwo"));
    EXPECT_THAT(choices->DisplayedChoiceNodes(), ElementsAre("toTwo"));
}

// Routing after a tap: each case taps one choice and names the node that plays next ("" when none does).
struct Route {
    const char* choice;
    const char* next;
};

class ChoiceRouting : public ChoiceHandlerTest, public ::testing::WithParamInterface<Route> {};

TEST_P(ChoiceRouting, ATapPlaysTheNodeItsChildrenLeadTo) {
    Tap(GetParam().choice);
    EXPECT_EQ(storyPlayer->currentNodeId, GetParam().next == std::string() ? "s" : GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(Children, ChoiceRouting,
                         ::testing::Values(Route{"toCard", ""},           // The card takes over; no video.
                                           Route{"toFailingSubs", "v1"},  // No sub-choice holds: the video child.
                                           Route{"toOneEligible", "v2"},  // The one whose conditions hold.
                                           Route{"toLockedFirst", ""},    // A failing first child ends it.
                                           Route{"toCheckpoint", "cp"},   // Through the checkpoint handler.
                                           Route{"plain", "v2"}));

TEST_F(ChoiceHandlerTest, TwoEligibleVideosAreDrawnByEqualWeightAndKeepTheirAuthoredWeights) {
    std::set<std::string> reached;
    for (int draw = 0; draw < 40 && reached.size() < 2; ++draw) {
        storyPlayer->currentNodeId = "s";
        Tap("toTwo");
        reached.insert(storyPlayer->currentNodeId);
    }
    EXPECT_THAT(reached, UnorderedElementsAre("v1", "v2"));
    for (const char* id : {"v1", "v2"}) {
        EXPECT_FALSE(Video(id)->isRandom);
        EXPECT_EQ(Video(id)->probabilityExpression, "");
    }
}

TEST_F(ChoiceHandlerTest, AChoiceLeadingOnlyToEffectsAppliesThemAndRoutesByItsOwnId) {
    Tap("onlyEffects");
    EXPECT_EQ(Hp(), 6);  // The choice's own effect, then the linked effect node's.
    EXPECT_TRUE(choices->DisplayedChoiceNodes().contains("onlyEffects"));  // Node processing shows it again.
}

TEST_F(ChoiceHandlerTest, LinkedEffectsPlayEvenWhenNoRouteIsFound) {
    Tap("toEffectAndNowhere");
    EXPECT_EQ(Hp(), 5);
    EXPECT_EQ(storyPlayer->currentNodeId, "s");
    EXPECT_TRUE(Logged("HandleNormalChoice 未找到可进入分支，取消进入。choiceNodeId=toEffectAndNowhere, "
                       "childNodeIds=[nowhere1, nowhere2]"));
}

TEST_F(ChoiceHandlerTest, ATaskChildIsShownAsATaskNotTakenForAMissingNode) {
    Tap("toTask");
    EXPECT_TRUE(Logged("TaskHandler未初始化，无法显示任务节点"));  // Handed to the task display, absent here.
    EXPECT_EQ(storyPlayer->currentNodeId, "s");                    // No fallback to the start or a checkpoint.
}

TEST_F(ChoiceHandlerTest, AnAdChoiceWithoutAdsGoesOnOnceConfirmedAndIgnoresTapsMeanwhile) {
    CommonDialog& dialog = GameObject::Create("Dialog").AddComponent<CommonDialog>();
    dialog.Object().SetActive(false);

    Tap("ad");
    ASSERT_TRUE(dialog.Object().ActiveSelf());
    EXPECT_TRUE(choices->IsChoiceFlowPending());
    Tap("ad");
    Tap("plain");
    EXPECT_EQ(storyPlayer->currentNodeId, "s");
    EXPECT_EQ(Hp(), 0);

    dialog.OnCancelClick();
    EXPECT_FALSE(choices->IsChoiceFlowPending());
    EXPECT_EQ(storyPlayer->currentNodeId, "s");

    Tap("ad");
    dialog.OnConfirmClick();
    EXPECT_EQ(storyPlayer->currentNodeId, "v1");
    EXPECT_EQ(Hp(), 1);  // Routed once.
    EXPECT_FALSE(choices->IsChoiceFlowPending());
}

TEST_F(ChoiceHandlerTest, AConfirmationClosedByOtherCodeEndsTheFlow) {
    CommonDialog& dialog = GameObject::Create("Dialog").AddComponent<CommonDialog>();
    Tap("ad");
    dialog.Close();
    Tap("plain");
    EXPECT_EQ(storyPlayer->currentNodeId, "v2");
}

TEST_F(ChoiceHandlerTest, WhileAnAiChoiceWaitsForItsLineOrItsAnswerAdChoicesAreIgnored) {
    CommonDialog& confirmation = GameObject::Create("Dialog").AddComponent<CommonDialog>();
    confirmation.Object().SetActive(false);
    GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
    GameObject& serviceObject = GameObject::Create("AIDialogService");
    serviceObject.AddComponent<AIDialogService>().apiBaseUrl = "http://127.0.0.1:9";
    const auto input = [] { return FindObjectOfType<SimpleTextInputDialog>(); };

    Tap("ai");
    ASSERT_TRUE(choices->IsChoiceFlowPending());
    Tap("ad");
    EXPECT_FALSE(confirmation.Object().ActiveSelf());
    input()->Cancel();
    EXPECT_FALSE(choices->IsChoiceFlowPending());
    run->Frames(1);  // The closed input is gone.

    // An input closed by other code is as if cancelled.
    Tap("ai");
    Destroy(&input()->Object());
    run->Frames(1);
    Tap("ad");
    EXPECT_TRUE(confirmation.Object().ActiveSelf());
    confirmation.OnCancelClick();

    // The line is with the service: taps wait for its answer, or for the service to be gone.
    Tap("ai");
    input()->SetInputValue("你好");
    input()->TrySubmit();
    run->Frames(1);
    Tap("ad");
    EXPECT_FALSE(confirmation.Object().ActiveSelf());
    EXPECT_TRUE(choices->IsChoiceFlowPending());
    Tap("ai");
    EXPECT_EQ(input(), nullptr);
    Destroy(&serviceObject);
    run->Frames(1);
    Tap("ad");
    EXPECT_TRUE(confirmation.Object().ActiveSelf());
    EXPECT_EQ(storyPlayer->currentNodeId, "s");
}

TEST_F(ChoiceHandlerTest, ADeadPointWinsOverTheAdAndTheAiPathFallsBackWithoutItsService) {
    Tap("adDeath");
    EXPECT_EQ(storyPlayer->currentNodeId, "adDeath");
    EXPECT_FALSE(choices->IsChoiceFlowPending());

    storyPlayer->currentNodeId = "s";
    Tap("ai");
    EXPECT_TRUE(Logged("AIDialogService 未找到，回退普通逻辑"));
    EXPECT_EQ(storyPlayer->currentNodeId, "v2");
}

}  // namespace
}  // namespace Reelplot::Testing
