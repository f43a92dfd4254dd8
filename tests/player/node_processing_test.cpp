/*
 * Runs node processing inside the full story player: fallbacks, effect chains, jumps between
 * chapters, loading a story, late node ends and an open dialogue box. Two chapters are written to
 * disk, and each test begins once c1 has come to rest on "start" with its choice shown. The tests
 * call the processing handler or the player directly and read the outcome from the player's state,
 * saved data and log lines. Where earlier lines could match, they are cleared first.
 */
#include "dialog_box.h"
#include "engine/scene/routine.h"
#include "engine/ui/text.h"
#include "foundation/storage_manager.h"
#include "player/handlers/base_node_handler.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/node_processing_handler.h"
#include "story_player_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

// "start" leads to a choice, so the story waits on "start" with the choice shown.
constexpr std::string_view FirstStory = R"({"startNodeId": "start",
  "variables": [{"name": "warmth", "type": 1, "defaultValue": "0"},
                {"name": "kept", "type": 3, "defaultValue": "初见", "usePlayerPrefs": true}],
  "videoNodes": [{"nodeId": "start", "nextNodeIds": ["hold"]}, {"nodeId": "after"}],
  "choiceNodes": [{"nodeId": "hold", "choiceText": "等一等", "nextNodeIds": ["after"]}],
  "taskNodes": [{"nodeId": "errand"}],
  "effectNodes": [
    {"nodeId": "e1", "effects": [{"variableName": "warmth", "operation": 1, "value": "1"}], "nextNodeIds": ["e2"]},
    {"nodeId": "e2", "effects": [{"variableName": "warmth", "operation": 1, "value": "10"}], "nextNodeIds": ["e1"]}],
  "jumpNodes": [{"nodeId": "escape", "jumpPointId": "gate", "targetChapterId": "../../secrets"}]})";

// Both video nodes lead to the choice "wait", so its presence proves that the second chapter is
// being played. "arrive" also carries a memory, which lets a jump test check that memories are
// collected.
constexpr std::string_view SecondStory = R"({"startNodeId": "dawn",
  "videoNodes": [{"nodeId": "dawn", "nextNodeIds": ["wait"]},
                 {"nodeId": "arrive", "nextNodeIds": ["wait"], "isMemory": true, "memoryId": "shore"}],
  "choiceNodes": [{"nodeId": "wait", "choiceText": "留下", "nextNodeIds": ["dawn"]}]})";

class NodeProcessingTest : public StoryPlayerRun {
protected:
    NodeProcessingTest() {
        WriteTwoChapters(FirstStory, SecondStory);
        StartGame();
        EnterFromSelection("c1");
        // Gives "start" time to end and bring up its choice.
        run->Seconds(1);
        processing = storyPanel->GetComponent<NodeProcessingHandler>();
    }

    NodeProcessingHandler* processing = nullptr;
};

TEST_F(NodeProcessingTest, AnIdThatNamesNothingFallsBackOnceWhileOtherKindsStay) {
    ASSERT_EQ(story->currentNodeId, "start");
    // Moved off "start" by hand, because a wrong fallback to the start node would otherwise leave
    // the id unchanged and go unseen.
    story->currentNodeId = "after";
    // A task id names a node that is entered elsewhere: no fallback.
    processing->ProcessNode("errand", true, "test");
    EXPECT_EQ(story->currentNodeId, "after");
    EXPECT_FALSE(Wrote("StartNodeFallback"));

    // Nothing anywhere by that id: the story goes back to its start instead of hanging.
    processing->ProcessNode("ghost", true, "test");
    EXPECT_TRUE(Wrote("NodeProcessingHandler.HandleNodeNotFound.StartNodeFallback"));
    run->Seconds(1);
    EXPECT_EQ(story->currentNodeId, "start") << "the start node played and led to the choice again";

    // A fallback that is missing itself ends the chain.
    story->storyData->startNodeId = "gone";
    // The earlier fallback also wrote lines, so they are dropped before the one that must find no
    // target.
    lines.clear();
    processing->ProcessNode("ghost", true, "test");
    EXPECT_TRUE(Wrote("【ProcessNode回退】无法找到任何可用的回退节点"));
}

TEST_F(NodeProcessingTest, AChainOfEffectNodesThatComesBackIsCut) {
    processing->ProcessNode("e1", true, "test");
    // "e1" adds 1 and "e2" adds 10, then leads back to "e1". The chain is cut before "e1" applies
    // again, so the sum is 11 and not 12.
    EXPECT_EQ(Read("warmth"), "11");
    EXPECT_TRUE(Wrote("效果节点形成循环"));
    processing->ProcessNode("e1", true, "test");
    // The record of visited nodes lasts for one chain only, so a second call adds another 11.
    EXPECT_EQ(Read("warmth"), "22") << "the chain runs again from the start";
}

TEST_F(NodeProcessingTest, AJumpIntoAChapterWhosePathLeavesTheChaptersFolderIsRefused) {
    // This warning was already logged before any jump was tried. The jump itself then logs its own
    // refusal and leaves chapter and node as they were.
    EXPECT_TRUE(Logged("目标章节ID含有非法路径字符，已忽略: ../../secrets"));
    processing->ProcessNode("escape", true, "test");
    EXPECT_TRUE(Logged("目标章节ID含有非法路径字符，放弃跳转: ../../secrets"));
    EXPECT_EQ(story->currentChapterId, "c1");
    EXPECT_EQ(story->currentNodeId, "start");
}

TEST_F(NodeProcessingTest, ACrossChapterJumpWithTheDocumentAtHandEntersTheNodeInTheSameFrame) {
    // No frame runs between this start and the checks below, so the routine must switch the
    // chapter before it first waits.
    processing->StartRoutine(processing->JumpToNodeCrossChapterRoutine(ChapterRecord("c2"), "arrive", true));
    EXPECT_EQ(story->currentChapterId, "c2");
    EXPECT_EQ(chapters->currentChapterId, "c2");
    EXPECT_EQ(SavedNode("c2"), "arrive");
    ASSERT_NE(story->storyData, nullptr);
    EXPECT_NE(story->storyData->FindNode<VideoNode>("arrive"), nullptr);
    // The node id and the choice are checked only after a second, when "arrive" has had time to
    // end.
    run->Seconds(1);
    EXPECT_EQ(story->currentNodeId, "arrive");
    EXPECT_EQ(view->choiceToVideoNodeMap.count("wait"), 1u);
}

TEST_F(NodeProcessingTest, ACrossChapterJumpHandsTheNewChapterToEveryHandlerAndItsMemories) {
    // Holding the first document keeps it alive, so the second cannot take over its address and
    // the pointer comparisons stay meaningful.
    const std::shared_ptr<StoryData> first = story->storyData;
    processing->StartRoutine(processing->JumpToNodeCrossChapterRoutine(ChapterRecord("c2"), "arrive", true));
    ASSERT_NE(story->storyData, first);
    for (BaseNodeHandler* handler : storyPanel->GetComponents<BaseNodeHandler>()) {
        // Handlers that hold no document are passed over here, unlike in the loading test below,
        // which requires the new one in each handler.
        if (handler->storyData) {
            EXPECT_EQ(handler->storyData, story->storyData) << "a handler still works on the first chapter";
        }
    }
    ASSERT_NE(story->checkpointHandler, nullptr);
    EXPECT_EQ(story->checkpointHandler->currentChapterId, "c2") << "checkpoints would be saved under c1";
    ASSERT_NE(MemoryManager::Instance()->GetAllMemories().Find("c2"), nullptr);
    EXPECT_NE(MemoryManager::Instance()->GetAllMemories().Find("c2")->Find("shore"), nullptr);
    run->Seconds(1);
    EXPECT_EQ(story->currentNodeId, "arrive");
    // The handlers went on working after the jump: the new chapter's choice is shown from its document.
    EXPECT_EQ(view->choiceToVideoNodeMap.count("wait"), 1u);
}

TEST_F(NodeProcessingTest, ALoadedStoryIsEveryHandlersDocumentAndKeepsStoredVariables) {
    EXPECT_EQ(StorageManager::GetString("kept"), "初见");
    ChapterRecord("c2").isLocked = false;
    // The current chapter is set before the load, and the player is expected to report c2
    // afterwards.
    chapters->currentChapterId = "c2";
    story->LoadStoryData(ChapterRecord("c2").jsonFilePath, true);
    ASSERT_NE(story->storyData, nullptr);
    ASSERT_NE(story->storyData->FindNode<VideoNode>("dawn"), nullptr);
    for (BaseNodeHandler* handler : storyPanel->GetComponents<BaseNodeHandler>())
        EXPECT_EQ(handler->storyData, story->storyData);
    // The node is chosen although the load was told not to play, as the logged dontAutoPlay=True
    // shows.
    EXPECT_EQ(story->currentNodeId, "dawn");
    EXPECT_EQ(story->currentChapterId, "c2");
    EXPECT_TRUE(Wrote("loadedStoryData是否为null: False"));
    EXPECT_TRUE(Wrote("dontAutoPlay=True, canPlay=False, nodeToPlay=dawn"));
}

TEST_F(NodeProcessingTest, AnEndedNodeThatIsNotTheCurrentOneIsDropped) {
    const NodeRef<VideoNode> after = FindNodeRef<VideoNode>(story->storyData, "after");
    // Cleared so that a line naming "after" can only come from the call below.
    lines.clear();
    processing->ProcessNextNode(after, true, "test");
    run->Seconds(1);
    // "after" is a real node of this story, but "start" is the current one, so its end must not
    // move the story on.
    EXPECT_EQ(story->currentNodeId, "start");
    EXPECT_FALSE(Wrote("after"));
}

// ---- The dialogue box ----

TEST_F(NodeProcessingTest, EnteringANodeClosesTheDialogueLeftOpen) {
    DialogPopup* box = &ShowDialogBox(*view, "还没说完的话");
    // Counts the completions, so that closing the box twice would show as well as not closing it.
    int closed = 0;
    box->OnDialogComplete.Add(nullptr, [&closed] { ++closed; });
    run->Seconds(0.5f);

    processing->ProcessNode("after", true, "test");
    // Checked without running a frame, so the box has to close within ProcessNode itself.
    EXPECT_FALSE(box->Object().ActiveSelf());
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace Reelplot::Testing
