/*
 * Follows memories, groups of story nodes that can be replayed once unlocked, from collecting them
 * out of the chapter stories to playing them and opening their screen. Unlocks are kept in storage
 * and survive a restart. A replay drives the fixture's player: the manager loads the chapter's
 * story, jumps to the first node and moves on as each node ends. The screen is reached through a
 * port, which a fake fills in the last test.
 */
#include "foundation/storage_manager.h"
#include "progress/memory_manager.h"
#include "progress/memory_screen.h"
#include "progress_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// The memory "rain" is spread over c1's story, its nodes out of play order; c2 holds "sun".
constexpr std::string_view firstStory = R"({"startNodeId": "s", "videoNodes": [
    {"nodeId": "s"},
    {"nodeId": "r2", "isMemory": true, "memoryId": "rain", "memoryName": "雨夜", "thumbnailPath": "t/rain"},
    {"nodeId": "x"},
    {"nodeId": "r1", "isMemory": true, "memoryId": "rain", "memoryName": "其他"},
    {"nodeId": "plain", "isMemory": true}]})";
// One memory with a single node, for tests where the order of nodes does not matter.
constexpr std::string_view secondStory = R"({"startNodeId": "t", "videoNodes": [
    {"nodeId": "t"}, {"nodeId": "sun1", "isMemory": true, "memoryId": "sun", "memoryName": "晴天"}]})";

// Notes its calls in order, so a test can check that Initialize comes before Open and that a
// replay closes the screen.
class FakeMemoryScreen : public Component, public MemoryScreen {
public:
    bool IsScreenActive() override { return active; }
    void SetScreenActive(bool value) override { active = value; }
    void Initialize() override { calls.push_back("Initialize"); }
    void OpenMemoryUI() override { calls.push_back("Open"); }
    void CloseMemoryUI() override {
        calls.push_back("Close");
        active = false;
    }

    bool active = true;
    std::vector<std::string> calls;
};

class Memories : public ProgressRun {
protected:
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2", false) + "]");
        WriteStory("c1", firstStory);
        WriteStory("c2", secondStory);
    }

    // Initialises the memory system before handing it out, so that the stories' memories are
    // known. Tests about what happens before that use Instance() directly.
    MemoryManager& Manager() {
        MemoryManager* memories = MemoryManager::Instance();
        memories->InitializeMemorySystem();
        return *memories;
    }
};

TEST_F(Memories, EarlierUnlocksSurviveAnUnlockBeforeTheScreenFirstOpens) {
    Start();
    MemoryManager::Instance()->UnlockMemory("rain");
    Restart();
    std::vector<std::string> unlocked;
    // Fetched again after the restart, and the listener is added now, so it hears this run's
    // unlocks but not "rain" from the run before.
    MemoryManager* memories = MemoryManager::Instance();
    memories->OnMemoryUnlocked.Add(nullptr, [&unlocked](std::string, std::string id) { unlocked.push_back(id); });
    EXPECT_TRUE(memories->UnlockMemory("sun"));
    // A repeated unlock returns false and raises no event, which is why "sun" is listed once
    // below.
    EXPECT_FALSE(memories->UnlockMemory("sun"));
    EXPECT_TRUE(memories->UnlockMemory("nowhere"));  // Stored all the same.
    EXPECT_THAT(unlocked, ElementsAre("sun", "nowhere"));
    // "rain" comes from storage although nothing has initialised the memory system in this run.
    // Writing just the new ids would have lost it. The ids stand in the order they were unlocked.
    EXPECT_EQ(StorageManager::GetString("UnlockedMemories"), R"({"memoryIds":["rain","sun","nowhere"]})");
    EXPECT_FALSE(memories->UnlockMemory(""));
}

TEST_F(Memories, AMemoryHoldsItsNodesInStoryOrderAndItsFirstNodesDetails) {
    Start();
    MemoryManager& memories = Manager();
    const MemoryData* rain = memories.GetMemoryData("rain");
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->chapterId, "c1");
    // "r2" stands before "r1" in the story, so its name and thumbnail count and the name on "r1"
    // is ignored.
    EXPECT_EQ(rain->memoryName, "雨夜");
    EXPECT_EQ(rain->thumbnailPath, "t/rain");
    EXPECT_THAT(rain->nodeIds, ElementsAre("r2", "r1"));
    EXPECT_FALSE(rain->isUnlocked);
    EXPECT_EQ(memories.GetAllMemories().Keys(), (std::vector<std::string>{"c1", "c2"}));
    EXPECT_EQ(memories.GetAllMemories().Find("c1")->Size(), 1u);  // A memory node without id belongs to none.
    memories.UnlockMemory("rain");
    EXPECT_TRUE(memories.GetMemoryData("rain")->isUnlocked);
}

TEST_F(Memories, AReplayStartsEachNodeOnceAdvancesAsItsNodesEndAndThenCompletes) {
    Start();
    MemoryManager& memories = Manager();
    // A locked memory is refused, so the unlock has to come first.
    EXPECT_FALSE(memories.PlayMemory("rain"));
    EXPECT_TRUE(Logged("【记忆系统】尝试播放未解锁的回忆: rain"));
    memories.UnlockMemory("rain");
    std::vector<std::string> completed;
    memories.OnMemoryComplete.Add(nullptr, [&completed](std::string id) { completed.push_back(id); });

    // Hidden on purpose, so that IsShown below proves that PlayMemory brought the player back.
    player->Object().SetActive(false);
    ASSERT_TRUE(memories.PlayMemory("rain"));
    EXPECT_TRUE(player->IsShown());
    EXPECT_THAT(player->loads, ElementsAre("GameProduceFiles/Stories/c1.json"));
    // Ends the test before played[0] is read if nothing was played.
    ASSERT_EQ(player->played.size(), 1u);
    EXPECT_EQ(player->played[0].nodeId, "r2");
    EXPECT_TRUE(player->played[0].jumped && player->played[0].applyEffects && !player->played[0].isReset);
    EXPECT_TRUE(player->videoSurfaceShown);
    EXPECT_TRUE(memories.IsPlayingMemory());

    // Ending a node is what moves the replay on: from "r2" at index 0 to "r1" at index 1.
    player->EndCurrentNode();
    ASSERT_EQ(player->played.size(), 2u);
    EXPECT_EQ(player->played[1].nodeId, "r1");
    EXPECT_EQ(memories.GetCurrentMemoryNodeIndex(), 1);
    player->EndCurrentNode();
    EXPECT_THAT(completed, ElementsAre("rain"));
    // After the last node the replay reports completion and starts nothing more.
    EXPECT_EQ(player->played.size(), 2u);

    memories.StopCurrentMemory();
    // The second stop finds no replay running and does not reach the player, so memoryStops stays
    // at 1.
    memories.StopCurrentMemory();
    EXPECT_FALSE(memories.IsPlayingMemory());
    EXPECT_EQ(player->memoryStops, 1);
    EXPECT_FALSE(player->videoSurfaceShown);
}

// When something listens for node changes, starting the node is left to that listener and the
// manager makes no jump of its own. The listener here just notes the id, so nothing is played,
// although the story is loaded.
TEST_F(Memories, ANodeChangeListenerPlaysTheNodeInsteadOfASecondJump) {
    Start();
    MemoryManager& memories = Manager();
    memories.UnlockMemory("sun");
    std::vector<std::string> told;
    memories.OnMemoryNodeChanged.Add(nullptr, [&told](std::string id) { told.push_back(id); });
    ASSERT_TRUE(memories.PlayMemory("sun"));
    EXPECT_THAT(told, ElementsAre("sun1"));
    EXPECT_TRUE(player->played.empty());
    EXPECT_THAT(player->loads, ElementsAre("GameProduceFiles/Stories/c2.json"));
}

TEST_F(Memories, AReplayThatCannotStartLeavesNoReplayBehind) {
    Start();
    MemoryManager& memories = Manager();
    // What a story handed over earlier said about a memory that the chapter's document no longer holds.
    chapters->currentChapterId = "c1";
    memories.SetChapterData(chapters->GetChapter("c1"));
    // Built by hand: it puts memory "lost" with node "ghost" under c1, whose story file has no
    // such node. The replay therefore gets past the unlock check and fails when it looks up the
    // node.
    StoryData stale;
    stale.videoNodes.resize(1);
    stale.videoNodes[0].nodeId = "ghost";
    stale.videoNodes[0].isMemory = true;
    stale.videoNodes[0].memoryId = "lost";
    memories.CollectMemoryNodes(&stale);
    memories.UnlockMemory("lost");
    EXPECT_FALSE(memories.PlayMemory("lost"));
    EXPECT_TRUE(Logged("【记忆系统】在故事数据中找不到节点: ghost"));
    EXPECT_FALSE(memories.IsPlayingMemory());
    // The failed replay does not stand in the way of later unlocks.
    EXPECT_TRUE(memories.UnlockMemory("rain"));
}

TEST_F(Memories, TheMemoryScreenOpensThroughItsPort) {
    Start();
    // No screen is connected yet, so the request is logged and nothing opens.
    MemoryManager::Instance()->ShowMemoryUI();
    EXPECT_TRUE(Logged("回忆UI控制器未设置，无法显示回忆UI"));

    GameObject& screenObject = GameObject::Create("MemoryScreen");
    FakeMemoryScreen& screen = screenObject.AddComponent<FakeMemoryScreen>();
    Port<MemoryScreen>::Connect(screen);
    MemoryManager& memories = *MemoryManager::Instance();
    memories.ShowMemoryUI();
    // ShowMemoryUI initialises the memory system by itself; the test has not done so.
    EXPECT_TRUE(memories.IsInitialized());
    EXPECT_TRUE(screen.active);
    EXPECT_THAT(screen.calls, ElementsAre("Initialize", "Open"));
    memories.UnlockMemory("rain");
    memories.PlayMemory("rain");
    // Starting a replay closes the screen. The unlock above is needed for that, because a locked
    // memory would be refused.
    EXPECT_THAT(screen.calls, ElementsAre("Initialize", "Open", "Close"));
}

}  // namespace
}  // namespace Reelplot::Testing
