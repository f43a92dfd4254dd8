#include "engine/media/audio_source.h"
#include "player/handlers/bgm_handler.h"
#include "progress/bgm_manager.h"
#include "story_player_run.h"
#include "support/silent_wav.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

// Clips are missing, so each video node ends at once: "open" starts the theme and waits at "ask", whose pick leads
// through "leave" into the second chapter's jump point.
constexpr std::string_view FirstStory = R"({"startNodeId": "open",
  "variables": [{"name": "灯油", "type": 1, "defaultValue": "8"}],
  "videoNodes": [
    {"nodeId": "open", "nextNodeIds": ["theme", "ask"]},
    {"nodeId": "leave", "nextNodeIds": ["to-c2"]}],
  "choiceNodes": [{"nodeId": "ask", "choiceText": "离开", "nextNodeIds": ["leave"]}],
  "bgmNodes": [
    {"nodeId": "theme", "audioClipPath": "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/theme",
     "isLoop": true, "maxDefaultValueOverrides": [{"variableName": "灯油", "maxValue": "5"}]},
    {"nodeId": "hush", "action": 1},
    {"nodeId": "wake", "action": 2},
    {"nodeId": "stop", "action": 3, "fadeOutTime": 0},
    {"nodeId": "none", "audioClipPath": "♫ 无"},
    {"nodeId": "doom", "isDeadpoint": true,
     "audioClipPath": "GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/rain"}],
  "jumpNodes": [{"nodeId": "to-c2", "jumpPointId": "gate", "targetChapterId": "c2"}]})";

constexpr std::string_view SecondStory = R"({"startNodeId": "dawn",
  "videoNodes": [{"nodeId": "dawn"}, {"nodeId": "arrive", "isJumpPoint": true, "jumpPointId": "gate",
                  "nextNodeIds": ["stay"]}],
  "choiceNodes": [{"nodeId": "stay", "choiceText": "留下", "nextNodeIds": ["dawn"]}]})";

/// The real story player and its own handlers, with the theme as a real sound file.
class BackgroundMusicTest : public StoryPlayerRun {
protected:
    BackgroundMusicTest() {
        WriteTwoChapters(FirstStory, SecondStory);
        WriteResource("GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/theme.wav", SilentWav(60));
        WriteResource("GameProduceFiles/GameResources/Stories/ChapterAudioClips/BGM/rain.wav", SilentWav(60));
        StartGame();
        EnterFromSelection("c1");
        run->Seconds(1.5f);
        music = BGMManager::Instance();
    }

    /// What a player hears: the playing clip's file name, or "silence".
    std::string Heard() const {
        const AudioSource* source = music->Source();
        if (!source || !source->IsPlaying() || !source->Clip())
            return "silence";
        const std::string path = source->Clip()->Name();
        return path.substr(path.rfind('/') + 1);
    }

    std::string MusicNode() const { return story->bgmHandler->CurrentBGMNodeId().value_or("none"); }

    BGMManager* music = nullptr;
};

TEST_F(BackgroundMusicTest, MusicNodesPlayPauseResumeAndStopThroughNodePlayback) {
    ASSERT_EQ(story->currentNodeId, "open");  // Its clip is over, and its choice waits.
    EXPECT_EQ(Heard(), "theme");
    EXPECT_EQ(MusicNode(), "theme");
    EXPECT_EQ(Read("灯油"), "5");  // The music node's maximum holds, and the value keeps within it.

    story->PlayNode("hush", true);
    run->Frames(2);
    EXPECT_EQ(Heard(), "silence");
    EXPECT_TRUE(music->IsPlaybackPaused());
    EXPECT_EQ(MusicNode(), "theme");  // Paused music still belongs to its node.

    story->PlayNode("wake", true);
    run->Frames(2);
    EXPECT_EQ(Heard(), "theme");

    // A stop without a fade of its own fades out over half a second.
    story->PlayNode("stop", true);
    EXPECT_EQ(MusicNode(), "none");
    run->Seconds(0.25f);
    EXPECT_EQ(Heard(), "theme");
    run->Seconds(0.5f);
    EXPECT_EQ(Heard(), "silence");

    story->PlayNode("theme", true);
    run->Seconds(0.5f);
    ASSERT_EQ(Heard(), "theme");
    story->PlayNode("none", true);  // A path that names no clip stops the music too.
    EXPECT_EQ(MusicNode(), "none");
    run->Seconds(0.75f);
    EXPECT_EQ(Heard(), "silence");
}

TEST_F(BackgroundMusicTest, AMusicNodeMarkedAsDeadPointPlaysNothingAndHandsTheStoryToTheDeath) {
    story->PlayNode("doom", true);
    for (int frame = 0; frame < 60; ++frame) {
        ASSERT_NE(Heard(), "rain");
        run->Frames(1);
    }
    EXPECT_NE(MusicNode(), "doom");
    EXPECT_EQ(story->currentNodeId, "open");  // The death takes the story back to the chapter's start.
}

TEST_F(BackgroundMusicTest, TheMusicPlaysOnAcrossAJumpIntoAnotherChapter) {
    ASSERT_EQ(Heard(), "theme");
    view->OnChoiceSelected.Raise(FindNodeRef<ChoiceNode>(story->storyData, "ask"), "ask");
    run->Seconds(1.5f);

    EXPECT_EQ(story->currentChapterId, "c2");
    EXPECT_EQ(story->currentNodeId, "arrive");
    EXPECT_EQ(story->bgmHandler->storyData, story->storyData);
    EXPECT_EQ(Heard(), "theme");
    EXPECT_EQ(MusicNode(), "theme");
}

}  // namespace
}  // namespace Reelplot::Testing
