/*
 * Runs dialogue nodes frame by frame and checks when the story may leave them. A node with a clip
 * and a line has two ends, and with automatic advance the story moves on only after both; without
 * it, a tap on the finished box is needed. Begin starts the game at a chosen node, Until steps
 * frames up to a limit, and Tap feeds pointer input through the injected input system. Further
 * tests cover jumps, still pictures, double taps that skip a clip, and the skip button.
 */
#include "engine/input/input.h"
#include "engine/media/media_services.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config_state.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/image_node_handler.h"
#include "player/handlers/input_handler.h"
#include "player/story_player_event_bus.h"
#include "player/video/skip_video_button.h"
#include "player/view/dialog_popup.h"
#include "story_player_run.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

// "long" plays two seconds, "short" half a second. "talk" finishes its line well before its clip; "chat" types a
// long line over a short clip. "after" and "side" loop, so that the story rests there.
constexpr std::string_view Story = R"({"startNodeId": "START",
  "videoNodes": [
    {"nodeId": "talk", "videoClipPath": "Clips/long.mp4", "isDialogNode": true,
     "dialogText": "<阿明>你好", "nextNodeIds": ["after"]},
    {"nodeId": "chat", "videoClipPath": "Clips/short.mp4", "isDialogNode": true,
     "dialogText": "<color=#ff0000>雨</color>下了一整夜，街上的灯一盏一盏熄灭，只剩下远处那家小店还亮着", "nextNodeIds": ["after"]},
    {"nodeId": "last", "videoClipPath": "Clips/short.mp4", "isDialogNode": true, "isEndpoint": true,
     "dialogText": "再见", "nextNodeIds": ["after"]},
    {"nodeId": "note", "displayType": 1, "isDialogNode": true, "dialogText": "信上只写了一行字", "nextNodeIds": ["after"]},
    {"nodeId": "walk", "videoClipPath": "Clips/long.mp4", "nextNodeIds": ["side"]},
    {"nodeId": "after", "videoClipPath": "Clips/long.mp4", "loop": true},
    {"nodeId": "side", "videoClipPath": "Clips/long.mp4", "loop": true}]})";

/// The real story player over a screen that makes real dialogue boxes, with real clips; taps go in as the player's.
class DialogFlowTest : public StoryPlayerRun {
protected:
    // The lengths decide which end comes first: two seconds outlast the short line of "talk",
    // while half a second is over long before the line of "chat" is typed.
    DialogFlowTest() {
        std::filesystem::create_directories(folder / "content/resources/Clips");
        MakeClip(folder, {.name = "content/resources/Clips/long.mp4", .seconds = 2});
        MakeClip(folder, {.name = "content/resources/Clips/short.mp4", .seconds = 0.5f});
    }

    // Starts the game with the given node as the start of both chapters, and returns once that
    // node is current and, if it has a clip, playing. For a dialogue node it also waits for the
    // box. The optional callback runs when the game is up but the chapter has not been entered,
    // the moment to add or set up handlers.
    void Begin(const std::string& startNode, bool autoNext, const std::function<void()>& beforeEntry = {}) {
        if (autoNext)
            extraFuncEntries = R"(, {"name": "自动进入下一节点", "config": ["是"]})";
        std::string document(Story);
        // Replaces the first "START", five characters long, which is the start node's id at the
        // top of the document; "talk" gives "startNodeId": "talk".
        document.replace(document.find("START"), 5, startNode);
        WriteTwoChapters(document, document);
        StartGame();
        StartMediaServices();
        Input::Install();
        // The bus lives as long as the run.
        StoryPlayerEventBus::OnVideoNodePlayed().Add(
            nullptr, [this](NodeRef<VideoNode> node) { playedIds.push_back(node ? node->nodeId : ""); });
        GameObject& parent = GameObject::Create("DialogParent", &view->Object());
        view->dialogPopupParent = &parent.Transform();
        view->dialogPopupPrefab = ObjectTemplate{"DialogPopup", [](GameObject& root) {
                                                     DialogPopup& box = root.AddComponent<DialogPopup>();
                                                     box.canvasGroup = &root.AddComponent<CanvasGroup>();
                                                     GameObject& panel = GameObject::Create("Panel", &root);
                                                     box.dialogPanel = &panel.Transform();
                                                     box.dialogText = &panel.AddComponent<Text>();
                                                 }};
        if (beforeEntry)
            beforeEntry();
        EnterFromSelection("c1");
        const VideoNode& node = *story->storyData->FindNode<VideoNode>(startNode);
        // A still picture has no clip to wait for, so being the current node is enough.
        const bool still = node.GetActualDisplayType() == VideoNodeDisplayType::Image;
        ASSERT_TRUE(Until([&] { return story->currentNodeId == startNode && (still || view->IsPlaying()); }, 3));
        if (node.isDialogNode) {
            ASSERT_TRUE(Until([&] { return Box(); }, 1));
        }
    }

    // Counts in frames of a sixtieth of a second: 0.5 seconds allow at most 30. The condition is
    // tested before each frame and once more at the end, so it may be called repeatedly and must
    // not change anything; if it already holds, no frame runs.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame)
            run->Frames(1);
        return done();
    }

    DialogPopup* Box() const { return view->currentDialogPopup.Get(); }
    // Also false when there is no box at all, so a negated check does not by itself prove that a
    // box is up.
    bool BoxFinished() const { return Box() && Box()->isAllSegmentsComplete; }
    bool Played(const std::string& id) const { return std::ranges::count(playedIds, id) > 0; }

    /// A tap `gap` seconds after the previous one.
    void TapAfter(float gap) {
        // The previous tap used two frames itself, so they are taken off to make the gap run from
        // press to press. For 0.4 seconds, 22 frames of waiting plus those two make 24. A gap
        // shorter than two frames would give a negative wait.
        run->Seconds(gap - 2.0f / 60);
        Tap();
    }

    // Press and release fall in separate frames, so the input code sees both as distinct events.
    // The middle of the screen is used because a box or a stretched control covers it.
    void Tap() {
        const Vector2 centre = InputInjection::FromScreenFraction({0.5f, 0.5f});
        InputInjection::PointerDown(centre);
        run->Frames(1);
        InputInjection::PointerUp(centre);
        run->Frames(1);
    }

    std::vector<std::string> playedIds;
};

TEST_F(DialogFlowTest, ABoxDoneFirstWaitsForTheClipAndTheClipThenMovesTheStoryOn) {
    Begin("talk", true);
    EXPECT_EQ(story->dialogHandler->currentNodeId, "talk");
    ASSERT_TRUE(Until([&] { return BoxFinished(); }, 1.5f));
    ASSERT_TRUE(view->IsPlaying());
    // Enough time for a wrong early advance to show, while the clip still has a while to run.
    run->Seconds(0.3f);
    EXPECT_EQ(story->currentNodeId, "talk") << "the clip still plays";

    EXPECT_TRUE(Until([&] { return story->currentNodeId == "after"; }, 3));
    EXPECT_FALSE(Box()) << "the box went with its node";
}

TEST_F(DialogFlowTest, AClipDoneFirstWaitsForTheBoxAndTheBoxThenMovesTheStoryOn) {
    Begin("chat", true);
    ASSERT_TRUE(Until([&] { return !view->IsPlaying(); }, 2));
    EXPECT_FALSE(BoxFinished());
    // The clip's end is not lost but kept as pending in the dialogue handler; the finished box
    // then releases it.
    EXPECT_TRUE(story->dialogHandler->isProcessNextNodePending);
    run->Seconds(0.3f);
    EXPECT_EQ(story->currentNodeId, "chat") << "the line is still typing";

    ASSERT_TRUE(Until([&] { return BoxFinished(); }, 6));
    EXPECT_TRUE(Until([&] { return story->currentNodeId == "after"; }, 1));
}

TEST_F(DialogFlowTest, ATapSpeedsTheTypingUpAndATapOnTheFinishedBoxGoesOn) {
    Begin("chat", false);
    ASSERT_TRUE(Until([&] { return Box()->currentState == DialogPopup::DialogState::Typing; }, 1));
    Tap();
    EXPECT_EQ(Box()->currentState, DialogPopup::DialogState::TypingAcc);

    // The first tap only sped the typing up; the line still has to run to its end before a tap can
    // move the story on.
    ASSERT_TRUE(Until([&] { return BoxFinished(); }, 6));
    run->Seconds(0.5f);
    EXPECT_EQ(story->currentNodeId, "chat") << "without automatic advance the finished box waits for a tap";
    Tap();
    EXPECT_TRUE(Until([&] { return story->currentNodeId == "after"; }, 0.5f));
}

TEST_F(DialogFlowTest, ATapOnAFinishedEndpointDialogueEndsTheChapterRatherThanEnteringItsSuccessor) {
    Begin("last", false);
    // Waits for both ends, so that the tap is what ends the chapter. The node lists "after" as a
    // successor although it is an endpoint, which makes a wrong advance visible in the played ids.
    ASSERT_TRUE(Until([&] { return BoxFinished() && !view->IsPlaying(); }, 3));
    Tap();
    EXPECT_TRUE(Until([&] { return chapters->IsChapterCompleted("c1"); }, 1));
    EXPECT_FALSE(Played("after"));
}

TEST_F(DialogFlowTest, AJumpDuringADialogueLeavesNoLateEndOfTheNodeBehind) {
    Begin("chat", true);
    ASSERT_TRUE(Until([&] { return !view->IsPlaying(); }, 2));
    // The end of "chat" must be pending before the jump, since this is what could fire later and
    // pull the story to "after".
    ASSERT_TRUE(story->dialogHandler->isProcessNextNodePending);

    story->JumpToNode("side", true, true);  // a reset jump, which waits before it enters its target
    ASSERT_TRUE(Until([&] { return story->currentNodeId == "side"; }, 2));
    run->Seconds(1);
    EXPECT_EQ(story->currentNodeId, "side");
    EXPECT_FALSE(Played("after")) << "the abandoned node went on to its successor";
}

TEST_F(DialogFlowTest, ATapOnAControlStaysWithTheControlAndNeverReachesTheBox) {
    Begin("chat", false);
    ASSERT_TRUE(Until([&] { return Box()->currentState == DialogPopup::DialogState::Typing; }, 1));
    // A control on a canvas of its own over the screen, as the game's buttons are.
    GameObject& controls = GameObject::Create("Controls");
    // The canvas, the raycaster and the stretched image together make the control a target under
    // the middle of the screen, exactly where Tap presses.
    controls.AddComponent<Canvas>();
    controls.AddComponent<GraphicRaycaster>();
    GameObject& control = GameObject::Create("Control", &controls);
    control.Transform().Stretch();
    control.AddComponent<Image>();
    control.AddComponent<Button>();
    Tap();
    EXPECT_EQ(Box()->currentState, DialogPopup::DialogState::Typing);

    Destroy(&controls);
    run->Frames(1);
    Tap();
    EXPECT_EQ(Box()->currentState, DialogPopup::DialogState::TypingAcc) << "the same tap once the control is gone";
}

TEST_F(DialogFlowTest, AStillPictureWithADialogueWaitsForItsLinesAndThenForATap) {
    // The picture's own course outlasts its lines: the finished box still waits for the tap.
    Begin("note", false, [&] { story->Object().AddComponent<ImageNodeHandler>().imagePhaseMidFrameCount = 120; });
    ASSERT_TRUE(Until([&] { return BoxFinished(); }, 2));
    EXPECT_EQ(story->imageNodeHandler->CurrentImagePhase(), ImagePhase::Mid);
    // Two seconds are the full 120 frames given to the middle phase, part of which had already
    // passed, so the picture's own course cannot be what holds the story here.
    run->Seconds(2);
    EXPECT_EQ(story->currentNodeId, "note");
    Tap();
    EXPECT_TRUE(Until([&] { return story->currentNodeId == "after"; }, 0.5f));
}

TEST_F(DialogFlowTest, AStillPictureWhoseDialogueStillTypesLeavesItsEndToTheDialogue) {
    Begin("note", false);
    int earlyRequests = 0;
    const ListenerId listener =
        StoryPlayerEventBus::OnProcessNextNodeRequested().Add(nullptr, [this, &earlyRequests](NodeRef<VideoNode> node) {
            // Adds one for each request to leave "note" that arrives before its line is finished;
            // requests for other nodes, or after the line, add nothing.
            earlyRequests += node && node->nodeId == "note" && !BoxFinished();
        });
    ASSERT_TRUE(Until([&] { return story->imageNodeHandler->CurrentImagePhase() == ImagePhase::Idle; }, 1));
    ASSERT_FALSE(BoxFinished()) << "the picture's course ends while its line types";
    EXPECT_EQ(earlyRequests, 0) << "no next node while the line still types";
    // The picture's end is parked here with its node, so that the dialogue can complete it later.
    ASSERT_NE(story->dialogHandler->pendingProcessNode, nullptr);
    EXPECT_EQ(story->dialogHandler->pendingProcessNode->nodeId, "note");
    StoryPlayerEventBus::OnProcessNextNodeRequested().Remove(listener);
}

struct TapGap {
    float seconds;
    bool skips;
};

class DoubleTapTest : public DialogFlowTest, public ::testing::WithParamInterface<TapGap> {};

TEST_P(DoubleTapTest, TwoTapsCloseTogetherSkipAPlayingClip) {
    Begin("walk", false);
    GlobalConfigState().isTwoClickSkipVideo = true;
    Tap();
    TapAfter(GetParam().seconds);
    run->Frames(3);
    EXPECT_EQ(story->currentNodeId, GetParam().skips ? "side" : "walk");
}

// The two gaps lie on either side of the double-tap limit: 0.4 seconds still skips and 0.6 no
// longer does.
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTapTest, ::testing::Values(TapGap{0.4f, true}, TapGap{0.6f, false}));

TEST_F(DialogFlowTest, TapsJustAfterASkipAreIgnoredAndLaterOnesCountAfresh) {
    Begin("walk", false);
    GlobalConfigState().isTwoClickSkipVideo = true;
    InputHandler& input = *story->inputHandler;
    Tap();
    TapAfter(0.2f);
    ASSERT_TRUE(Until([&] { return story->currentNodeId == "side" && view->IsPlaying(); }, 2));
    // Counted from this moment, the next two taps are pressed after about 0.17 and 0.32 seconds,
    // so the cooldown has to end between them. They are only 0.15 apart, close enough for a double
    // tap; a count of 1 therefore shows that the ignored tap was not remembered.
    input.lastDoubleClickSuccessTime = Time().time;  // the skip, as if it were this moment
    TapAfter(0.2f);
    EXPECT_EQ(input.doubleClickCount, 0) << "within the cooldown";
    TapAfter(0.15f);
    EXPECT_EQ(input.doubleClickCount, 1) << "a first tap again";
}

TEST_F(DialogFlowTest, WhileTheBoxIsUpOrTheStoryIsPausedTapsNeverSkipTheClip) {
    Begin("talk", false);
    GlobalConfigState().isTwoClickSkipVideo = true;
    // The box must accept clicks before the first tap, or the taps would meet a bare clip and
    // could skip it.
    ASSERT_TRUE(Until([&] { return Box()->IsVisibleForClick(); }, 1));
    Tap();
    TapAfter(0.2f);
    EXPECT_EQ(story->currentNodeId, "talk");
    EXPECT_TRUE(view->IsPlaying());

    story->PauseStory();
    Tap();
    TapAfter(0.2f);
    story->ResumeStory();
    EXPECT_EQ(story->currentNodeId, "talk");
    // Taps made during the pause must not be counted either, or the first tap after resuming could
    // complete a double tap.
    EXPECT_EQ(story->inputHandler->doubleClickCount, 0);
}

TEST_F(DialogFlowTest, TheSkipButtonFinishesATypingDialogueAndMovesOn) {
    Begin("talk", false);
    GlobalConfigState().isSkipVideoButton = true;
    GlobalConfigState().isDialogVideoSkip = true;
    SkipVideoButton* skip = nullptr;
    {
        // The story player is assigned before the scope closes and before a frame runs, so the
        // button has it from its first frame on.
        ConstructionScope scope;
        GameObject& object = GameObject::Create("Skip", &view->Object());
        object.AddComponent<Button>();
        skip = &object.AddComponent<SkipVideoButton>();
        skip->storyPlayer = story;
    }
    run->Frames(1);
    ASSERT_FALSE(BoxFinished());
    skip->HandleSkipVideoButton();
    // Half a second is far less than the two-second clip, and automatic advance is off, so neither
    // the clip's end nor the finished line can account for the move.
    EXPECT_TRUE(Until([&] { return story->currentNodeId == "after"; }, 0.5f));
}

}  // namespace
}  // namespace Reelplot::Testing
