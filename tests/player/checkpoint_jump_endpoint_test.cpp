/*
 * Checks what happens when play meets a checkpoint, jumps elsewhere or reaches the end of a
 * chapter. Checkpoint requests travel over the event bus together with the node they came from,
 * since that source decides between saving and loading; jumps and the chapter's end are called
 * directly. A load shows up in `player->played` as a reset jump, while ordinary play moves the
 * story player's current node.
 */
#include "engine/input/input.h"
#include "handler_run.h"
#include "player/story_player_event_bus.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view checkpointStory = R"({"startNodeId": "s",
  "videoNodes": [
    {"nodeId": "s", "nextNodeIds": ["cp"]},
    {"nodeId": "cp", "isCheckpoint": true},
    {"nodeId": "dead", "isDeadpoint": true, "isResetToCP": true},
    {"nodeId": "far"},
    {"nodeId": "end", "isEndpoint": true}],
  "choiceNodes": [{"nodeId": "pick"}]})";

class CheckpointJumpEndpointTest : public HandlerRun {
protected:
    void SetUp() override { StartStory(checkpointStory); }

    void RequestCheckpoint(std::string_view sourceId) {
        NodeRef<BaseNode> source = Video(sourceId);
        StoryPlayerEventBus::PublishCheckpointNodeRequested(Video("cp"), source);
    }

    int SavedCheckpoints() {
        const auto* saved = checkpoints->GetCheckpoints("c1");
        // A chapter with nothing saved may have no list at all, which counts as 0.
        return saved ? static_cast<int>(saved->Size()) : 0;
    }
};

TEST_F(CheckpointJumpEndpointTest, ACheckpointFromAnOrdinaryNodeSavesAndPlaysEvenWhenVisited) {
    // Counted relative to the start, so saves made while the story was set up do not matter.
    const int before = SavedCheckpoints();
    RequestCheckpoint("s");
    EXPECT_EQ(storyPlayer->currentNodeId, "cp");
    EXPECT_TRUE(checkpoints->IsNodeVisited("c1", "cp"));
    EXPECT_EQ(SavedCheckpoints(), before + 1);

    // Moved back so that the second arrival can be seen. "cp" is visited by now, but the source is
    // not a dead point, so it is played and not loaded.
    storyPlayer->currentNodeId = "s";
    RequestCheckpoint("s");
    EXPECT_EQ(storyPlayer->currentNodeId, "cp");
    EXPECT_TRUE(player->played.empty() || !player->played.back().isReset);  // Never loaded.
}

TEST_F(CheckpointJumpEndpointTest, ADeadNodeLoadsAVisitedCheckpointAndSavesAnUnvisitedOne) {
    RequestCheckpoint("dead");  // Not visited yet: saved and played.
    EXPECT_EQ(storyPlayer->currentNodeId, "cp");
    ASSERT_TRUE(player->played.empty() || player->played.back().nodeId != "cp");

    storyPlayer->currentNodeId = "dead";
    RequestCheckpoint("dead");
    ASSERT_FALSE(player->played.empty());
    EXPECT_EQ(player->played.back().nodeId, "cp");  // The checkpoint manager's reset jump.
    EXPECT_TRUE(player->played.back().isReset);
    EXPECT_EQ(storyPlayer->currentNodeId, "dead");  // The handler plays nothing itself.

    // "far" lacks isCheckpoint, so the request is turned down with a message.
    StoryPlayerEventBus::PublishCheckpointNodeRequested(Video("far"), Video("s"));
    EXPECT_TRUE(Logged("ProcessCheckpointNode: 节点不是检查点节点"));
}

TEST_F(CheckpointJumpEndpointTest, TabOpensAndClosesTheCheckpointViewUnlessAnotherPanelPaused) {
    GameObject& panel = GameObject::Create("CheckpointView");
    panel.SetActive(false);
    view->checkpointView = &panel;

    storyPlayer->isPaused = true;  // Paused by something else.
    InputInjection::KeyPress(Key::Tab);
    // The view is updated by hand, after a frame that takes in the key press.
    run->Frames(1);
    checkpointHandler->UpdateCheckpointView();
    EXPECT_FALSE(panel.ActiveSelf());

    storyPlayer->isPaused = false;
    InputInjection::KeyPress(Key::Tab);
    run->Frames(1);
    checkpointHandler->UpdateCheckpointView();
    EXPECT_TRUE(panel.ActiveSelf());

    InputInjection::KeyPress(Key::Tab);
    run->Frames(1);
    checkpointHandler->UpdateCheckpointView();
    EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(CheckpointJumpEndpointTest, APlainJumpStartsAtOnceAndAResetOneAFrameAndAFifthOfASecondLater) {
    jumps->JumpToNode("far", true, false);
    EXPECT_EQ(storyPlayer->currentNodeId, "far");

    // The start is due one frame and 0.2 s after the call: 0.15 s is too early, and 0.25 s is past
    // it.
    jumps->JumpToNode("s", true, true);
    run->Frames(1);
    EXPECT_NE(storyPlayer->currentNodeId, "s");
    run->Seconds(0.15f);
    EXPECT_NE(storyPlayer->currentNodeId, "s");
    run->Seconds(0.1f);
    EXPECT_EQ(storyPlayer->currentNodeId, "s");

    choices->ShowChoiceNode(Choice("pick"));
    jumps->JumpToNode("", true, false);
    EXPECT_TRUE(Logged("JumpToNode: 节点ID为空"));
}

TEST_F(CheckpointJumpEndpointTest, AnEndpointCompletesTheChapterAndShutsThePlayerDownTwoFramesLater) {
    // Active to begin with, so that the switch to inactive two frames on can be seen.
    storyPlayer->Object().SetActive(true);
    std::string completed;
    storyPlayer->OnChapterComplete.Add(nullptr, [&](ChapterData chapter) { completed = chapter.chapterId; });
    endpoint->HandleEndpointNode(Video("end"));
    EXPECT_EQ(completed, "c1");
    // Completing "c1" unlocks "c2" within the call itself, before the shutdown.
    EXPECT_FALSE(ChapterRecord("c2").isLocked);
    run->Frames(1);
    EXPECT_TRUE(storyPlayer->Object().ActiveSelf());
    run->Frames(1);
    EXPECT_FALSE(storyPlayer->Object().ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
