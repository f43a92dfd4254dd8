#include "engine/platform/clock.h"
#include "engine/scene/scene.h"
#include "player/handlers/base_node_handler.h"
#include "player/node_processing_handler.h"
#include "player/story_data_handler.h"
#include "story/json_loader.h"
#include "story_player_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

// Clips are missing, so every video node ends as soon as it plays: "open" leads on to the endpoint "close".
constexpr std::string_view FirstStory = R"({"startNodeId": "open",
  "variables": [{"name": "seen", "type": 1, "defaultValue": "0"}],
  "videoNodes": [
    {"nodeId": "open", "nextNodeIds": ["close"]},
    {"nodeId": "middle", "effects": [{"variableName": "seen", "operation": 1, "value": "1"}],
     "nextNodeIds": ["close"]},
    {"nodeId": "close", "isEndpoint": true}]})";

constexpr std::string_view SecondStory = R"({"startNodeId": "dawn",
  "videoNodes": [
    {"nodeId": "dawn", "nextNodeIds": ["ask"]},
    {"nodeId": "left"}],
  "choiceNodes": [{"nodeId": "ask", "choiceText": "走哪条路", "nextNodeIds": ["left"]}]})";

class StoryPlayerTest : public StoryPlayerRun {
protected:
    StoryPlayerTest() {
        WriteTwoChapters(FirstStory, SecondStory);
        StartGame();
    }
};

TEST_F(StoryPlayerTest, EnablingWiresEveryHandlerOfTheGameOnItsOwnObjectOnce) {
    EnterFromSelection("c1");
    const std::vector<BaseNodeHandler*> first = storyPanel->GetComponents<BaseNodeHandler>();
    EXPECT_GE(first.size(), 14u);
    for (BaseNodeHandler* handler : first)
        EXPECT_EQ(handler->view.Get(), view);

    storyPanel->SetActive(false);
    storyPanel->SetActive(true);
    EXPECT_EQ(storyPanel->GetComponents<BaseNodeHandler>().size(), first.size());
}

TEST_F(StoryPlayerTest, AnEnteredChapterPlaysToItsEndAndUnlocksTheNext) {
    EnterFromSelection("c1");
    run->Seconds(2);
    EXPECT_EQ(story->currentChapterId, "c1");
    EXPECT_TRUE(chapters->IsChapterCompleted("c1"));
    EXPECT_FALSE(ChapterRecord("c2").isLocked);
}

TEST_F(StoryPlayerTest, ADelayedStartOfTheSavedNodeGivesWayToAChapterEntry) {
    EnterFromSelection("c1");
    run->Frames(2);
    const auto showAgainOn = [this](const char* nodeId) {
        storyPanel->SetActive(false);
        chapters->currentChapterId = "c1";
        checkpoints->SetCurrentNodeId("c1", nodeId);
        storyPanel->SetActive(true);
    };

    // Shown again on its own, the player starts the chapter's saved node once its clip is ready, or after 5 s.
    run->Seconds(1);
    showAgainOn("middle");
    run->Seconds(6);
    EXPECT_EQ(Read("seen"), "1");

    // The chapter selection shows it and enters a chapter at once: the entry owns the story, whose document may
    // take frames to arrive, and the previous chapter's node is not started meanwhile.
    showAgainOn("middle");
    story->ClearSkipVisitedNodes();
    run->Seconds(6);
    EXPECT_EQ(Read("seen"), "1");
    EXPECT_TRUE(Wrote("DelayedPlayNode 已跳过"));
}

TEST_F(StoryPlayerTest, ReturningToTheAppResumesOnlyAPauseThatLeavingItCaused) {
    ChapterRecord("c2").isLocked = false;
    EnterFromSelection("c2");
    run->Seconds(2);
    ASSERT_FALSE(story->currentNodeId.empty());

    Application::SendFocus(false);
    run->Frames(1);
    EXPECT_TRUE(story->isPaused);
    Application::SendFocus(true);
    run->Seconds(1);
    EXPECT_FALSE(story->isPaused);

    story->PauseStory();  // a panel opened over the story
    Application::SendFocus(false);
    run->Frames(1);
    Application::SendFocus(true);
    run->Seconds(1);
    EXPECT_TRUE(story->isPaused);

    // Resumed while away and paused again by a panel: that pause is the panel's.
    story->ResumeStory();
    Application::SendFocus(false);
    run->Frames(1);
    story->ResumeStory();
    story->PauseStory();
    Application::SendFocus(true);
    run->Seconds(1);
    EXPECT_TRUE(story->isPaused);
}

TEST_F(StoryPlayerTest, TheFallbackNodeAfterALookupFailure) {
    EnterFromSelection("c1");
    run->Frames(1);
    NodeProcessingHandler* processing = storyPanel->GetComponent<NodeProcessingHandler>();
    ASSERT_NE(processing, nullptr);
    EXPECT_EQ(story->GetLastCheckpointBeforeCurrent(), "") << "a document without checkpoints";
    EXPECT_EQ(processing->GetLastCheckpointBeforeCurrent(), "");

    story->storyData = JsonLoader::Instance()->LoadStoryDataSync(R"({"startNodeId": "s", "videoNodes": [
        {"nodeId": "s"}, {"nodeId": "cp1", "isCheckpoint": true}, {"nodeId": "cp2", "isCheckpoint": true},
        {"nodeId": "plain"}]})",
                                                                 false);
    // The two differ where nothing saved is usable: the player takes the first checkpoint, processing the start.
    story->currentNodeId = "plain";
    EXPECT_EQ(story->GetLastCheckpointBeforeCurrent(), "cp1");
    EXPECT_EQ(processing->GetLastCheckpointBeforeCurrent(), "s");

    checkpoints->SaveCheckpoint("cp1");
    story->currentNodeId = "cp2";
    EXPECT_EQ(story->GetLastCheckpointBeforeCurrent(), "s") << "the current node is itself a checkpoint";
    EXPECT_EQ(processing->GetLastCheckpointBeforeCurrent(), "s");

    AdvanceSteppedClock(2);
    checkpoints->SaveCheckpoint("cp2");
    story->currentNodeId = "plain";
    EXPECT_EQ(story->GetLastCheckpointBeforeCurrent(), "cp2");
    EXPECT_EQ(processing->GetLastCheckpointBeforeCurrent(), "cp2");
}

TEST_F(StoryPlayerTest, NodesMarkedInTheSessionAndNodesThatExist) {
    EXPECT_TRUE(story->MarkNodeAsVisitedInSession("c1", "open"));
    EXPECT_FALSE(story->MarkNodeAsVisitedInSession("c1", "open"));
    EXPECT_FALSE(story->MarkNodeAsVisitedInSession("", "open"));
    EXPECT_TRUE(story->IsNodeMarkedInSession("c1", "open"));
    EXPECT_FALSE(story->IsNodeMarkedInSession("c2", "open"));
    story->ClearMarkedNodesInSession();
    EXPECT_FALSE(story->IsNodeMarkedInSession("c1", "open"));

    ChapterRecord("c2").isLocked = false;
    EnterFromSelection("c2");
    run->Seconds(1);
    EXPECT_TRUE(story->ValidateNodeExists("ask"));
    EXPECT_TRUE(story->ValidateNodeExists("[跳转节点]nowhere"));
    EXPECT_FALSE(story->ValidateNodeExists("ghost"));
    EXPECT_EQ(story->GetNextNodeId("dawn"), "ask");
    EXPECT_EQ(StoryPlayer::TruncateForLog("一二三四五", 3), "一二三...(5)");
    EXPECT_EQ(StoryPlayer::TruncateForLog("", 3), "null");
}

}  // namespace
}  // namespace Reelplot::Testing
