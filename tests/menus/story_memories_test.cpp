#include "menus/chapter_select_controller.h"
#include "player/story_player_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view FirstStory = R"({"startNodeId": "rain",
  "videoNodes": [{"nodeId": "rain", "isMemory": true, "memoryId": "rain", "memoryName": "雨夜"}]})";
constexpr std::string_view SecondStory = R"({"startNodeId": "dawn", "videoNodes": [{"nodeId": "dawn"}]})";

class StoryMemoriesTest : public StoryPlayerRun {};

TEST_F(StoryMemoriesTest, ALoadedStorysMemoriesAreFiledUnderItsOwnChapter) {
    WriteTwoChapters(FirstStory, SecondStory);
    StartGame();
    GameObject& selection = GameObject::Create("ChapterSelection");
    selection.SetActive(false);
    story->chapterSelectController = &selection.AddComponent<ChapterSelectController>();
    ChapterRecord("c2").isLocked = false;
    EnterFromSelection("c2");
    run->Seconds(1);
    ASSERT_EQ(story->currentChapterId, "c2");

    // A replay of chapter one's memory loads chapter one's story while the player is still on chapter two.
    story->LoadStoryData(ChapterRecord("c1").jsonFilePath, false);
    const MemoryData* memory = MemoryManager::Instance()->GetMemoryData("rain");
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(memory->chapterId, "c1");
}

TEST_F(StoryMemoriesTest, TheStoryPlayerHearsAReplayEndFromItsFirstStoryOn) {
    WriteTwoChapters(FirstStory, SecondStory);
    StartGame();
    EnterFromSelection("c1");
    run->Seconds(1);
    // Its memory handler listens from the first story it is given; otherwise no question ends the replay.
    EXPECT_TRUE(MemoryManager::Instance()->OnMemoryComplete.HasListeners());
}

}  // namespace
}  // namespace Reelplot::Testing
