/*
 * Replays an unlocked memory from a resting chapter and checks that its nodes play once each and
 * that the chapter's saved progress stays put. The fixture brings the story to a looping clip,
 * then collects and unlocks the memory. A bus listener added before the chapter is entered records
 * the played ids, and the tests count them.
 */
#include "engine/media/media_services.h"
#include "player/handlers/memory_handler.h"
#include "player/story_player_event_bus.h"
#include "story_player_run.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

// The story rests on the looping "wait"; the memory "rain" is two nodes the player never reached, the first a
// checkpoint. Their clips are missing, so each ends as soon as it plays.
constexpr std::string_view Story = R"({"startNodeId": "wait",
  "videoNodes": [
    {"nodeId": "wait", "videoClipPath": "Clips/long.mp4", "loop": true},
    {"nodeId": "m1", "isMemory": true, "memoryId": "rain", "memoryName": "雨夜", "isCheckpoint": true,
     "nextNodeIds": ["m2"]},
    {"nodeId": "m2", "isMemory": true, "memoryId": "rain"}]})";

/// The real story player resting in chapter c1, with the memory unlocked.
class MemoryReplayTest : public StoryPlayerRun {
protected:
    MemoryReplayTest() {
        std::filesystem::create_directories(folder / "content/resources/Clips");
        MakeClip(folder, {.name = "content/resources/Clips/long.mp4", .seconds = 2});
        WriteTwoChapters(Story, Story);
        StartGame();
        StartMediaServices();
        StoryPlayerEventBus::OnVideoNodePlayed().Add(
            nullptr, [this](NodeRef<VideoNode> node) { playedIds.push_back(node ? node->nodeId : ""); });
        EnterFromSelection("c1");
        // Waits for the clip itself as well as the node id, so a replay starts from a story that
        // is really playing.
        Until([&] { return story->currentNodeId == "wait" && view->IsPlaying(); }, 3);
        memories = MemoryManager::Instance();
        memories->SetChapterData(chapters->GetChapter("c1"));
        // The nodes are collected before the unlock, so "rain" is known by then.
        memories->CollectMemoryNodes(story->storyData.get());
        memories->UnlockMemory("rain");
    }

    // Converts seconds to frames at 60 a second, so 2 becomes 120. The final check counts a
    // condition met by the very last frame.
    bool Until(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame)
            run->Frames(1);
        return done();
    }

    long PlayedCount(const std::string& id) const { return std::ranges::count(playedIds, id); }

    MemoryManager* memories = nullptr;
    std::vector<std::string> playedIds;
};

TEST_F(MemoryReplayTest, AReplayPlaysEachNodeOnceAndLeavesTheChaptersSavedProgressAlone) {
    ASSERT_EQ(SavedNode("c1"), "wait");
    EXPECT_FALSE(story->PlayMemory(""));

    ASSERT_TRUE(story->PlayMemory("rain"));
    EXPECT_TRUE(Until([&] { return PlayedCount("m2") > 0; }, 2));
    // Extra time in which a node played twice would show up in the counts.
    run->Seconds(0.5f);

    EXPECT_EQ(PlayedCount("m1"), 1);
    EXPECT_EQ(PlayedCount("m2"), 1);
    EXPECT_EQ(SavedNode("c1"), "wait") << "the resume point";
    // "m1" is marked as a checkpoint, so an ordinary play could have saved one here.
    EXPECT_FALSE(checkpoints->GetSavedVariables("m1")) << "no checkpoint saved from a memory";
}

TEST_F(MemoryReplayTest, AReplayOfRealClipsPlaysThroughWithoutPausingTheStory) {
    // Edits the loaded document, so both nodes now play the two-second clip.
    for (const char* id : {"m1", "m2"})
        story->storyData->FindNode<VideoNode>(id)->videoClipPath = "Clips/long.mp4";
    ASSERT_TRUE(story->PlayMemory("rain"));
    EXPECT_FALSE(story->isPaused);
    ASSERT_TRUE(Until([&] { return PlayedCount("m1") > 0; }, 2));
    // Four seconds cover the rest of the first clip, so "m2" can only be late if the clip's end
    // does not advance the replay.
    EXPECT_TRUE(Until([&] { return PlayedCount("m2") > 0; }, 4)) << "the first clip's end moves the replay on";
}

}  // namespace
}  // namespace Reelplot::Testing
