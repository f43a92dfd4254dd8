/*
 * Plays short generated clips through the real playback chain and checks when the story moves from
 * one node to the next. The fixture writes the clips and resources to disk, restarts the run so
 * they are listed, then builds the player, screen and handlers. A test makes a node current, hands
 * it to the playback handler and runs frames until a condition holds or a time limit passes. Later
 * fixtures add the skip button under different settings. Decoding is real, so starts are awaited
 * with a limit rather than expected on a fixed frame.
 */
#include "dialog_box.h"
#include "engine/media/media_services.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config_state.h"
#include "foundation/storage_manager.h"
#include "main_road_handlers.h"
#include "player/story_player.h"
#include "player/video/skip_video_button.h"
#include "player/video/video_playback_handler.h"
#include "player/video/video_speed_controller.h"
#include "player/video/video_speed_manager.h"
#include "player/view/story_player_view.h"
#include "progress/chapter_manager.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace Reelplot::Testing {
namespace {

// Clips of half a second ("a", "b", "loop"), one of another size ("wide") and one of two seconds ("long"); "gone"
// names no clip at all, and "broken" a file that holds none.
constexpr std::string_view Chapter = R"({
  "startNodeId": "a",
  "variables": [{"name": "trust", "type": 1, "defaultValue": "0"}],
  "videoNodes": [
    {"nodeId": "a", "videoClipPath": "Clips/a.mp4", "nextNodeIds": ["b"]},
    {"nodeId": "b", "videoClipPath": "Clips/b.mp4", "nextNodeIds": ["wide"]},
    {"nodeId": "wide", "videoClipPath": "Clips/wide.mp4"},
    {"nodeId": "gone", "videoClipPath": "Clips/gone.mp4", "nextNodeIds": ["b"]},
    {"nodeId": "broken", "videoClipPath": "Clips/broken.mp4", "nextNodeIds": ["b"]},
    {"nodeId": "loop", "videoClipPath": "Clips/loop.mp4", "loop": true, "nextNodeIds": ["stay", "onward"]},
    {"nodeId": "onward", "videoClipPath": "Clips/b.mp4",
     "conditions": [{"variableName": "trust", "operation": 4, "value": "1"}]},
    {"nodeId": "dark", "isBlackScreen": true, "nextNodeIds": ["luck", "glow"]},
    {"nodeId": "guarded", "videoClipPath": "Clips/long.mp4", "completeMonitorExpression": "trust >= 1",
     "nextNodeIds": ["b"]},
    {"nodeId": "shaking", "videoClipPath": "Clips/a.mp4", "nextNodeIds": ["b"], "vibrationEvents": [
      {"time": 0.2, "intensity": 250, "durationMs": 0}, {"time": 0.35, "intensity": 0, "durationMs": 40}]}
  ],
  "choiceNodes": [
    {"nodeId": "stay", "choiceText": "留下", "nextNodeIds": ["a"]},
    {"nodeId": "luck", "choiceText": "碰碰运气", "showEarly": true, "isProbabilityChoice": true,
     "probability": 50, "nextNodeIds": ["a"]}
  ],
  "effectNodes": [
    {"nodeId": "glow", "showEarly": true, "effects": [{"variableName": "trust", "operation": 1, "value": "1"}]}
  ]
})";

/// Video playback over the real screen, node processing, routing and node playback, with real clips. The story
/// player's own object stays inactive, so that its wiring leaves these hand-wired handlers alone.
class VideoPlaybackTest : public VariableFixture {
protected:
    // The clips have to be on disk before the restart, and media services have to run before the
    // handlers are built. "gone" gets no file at all, while "broken" gets one that holds plain
    // text.
    VideoPlaybackTest() {
        const std::string clips = folder / "content/resources/Clips";
        std::filesystem::create_directories(clips);
        for (const char* name : {"a", "b", "loop"})
            MakeClip(folder, {.name = "content/resources/Clips/" + std::string(name) + ".mp4", .seconds = 0.5f});
        MakeClip(folder, {.name = "content/resources/Clips/wide.mp4", .seconds = 0.5f, .width = 320});
        MakeClip(folder, {.name = "content/resources/Clips/long.mp4", .seconds = 2});
        WriteResource("Clips/broken.mp4", "not a video at all");
        WriteResource("GameProduceFiles/Configs/ChapterList.json", R"({"chapters": [{"chapterId": "ch1"}]})");
        Restart();  // the resources are listed at the run's first look-up
        StartMediaServices();
        Build();
    }

    // Variables are set to their defaults before the handlers are wired, so conditions such as
    // "trust >= 1" start out false.
    void Build() {
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Chapter), false);
        store->InitializeVariables(story->variables);

        player = MakeIdleStoryPlayer();
        GameObject& stage = GameObject::Create("Stage");
        view = BuildClipStage(stage);
        const MainRoadHandlers handlers = WireMainRoadHandlers(stage, player, view, story);
        choices = handlers.choices;
        video = handlers.video;
    }

    // Enters a node directly, without routing. The node becomes current at once, while its clip
    // starts some frames later, so tests wait for Playing before they look at the screen.
    void Play(const std::string& nodeId) {
        player->currentNodeId = nodeId;
        video->PlayVideoNode(FindNodeRef<VideoNode>(story, nodeId));
    }

    /// Runs frames until `done` holds, at most `seconds`; whether it came to hold.
    bool Within(float seconds, const std::function<bool()>& done) { return Testing::Within(*run, seconds, done); }

    // All three parts are needed: a node is current before its clip starts, and the previous clip
    // may still be playing at that moment.
    bool Playing(const std::string& nodeId) const {
        return player->currentNodeId == nodeId && video->lastPlayedNodeId == nodeId && view->IsPlaying();
    }

    // Takes each Text under the choice container as one label, so a choice shown twice would give
    // two entries.
    std::vector<std::string> ChoiceLabels() const {
        std::vector<std::string> labels;
        for (Text* text : view->choicesContainer->Object().GetComponentsInChildren<Text>())
            labels.push_back(text->GetText());
        return labels;
    }

    std::shared_ptr<StoryData> story;
    StoryPlayer* player = nullptr;
    StoryPlayerView* view = nullptr;
    ChoiceHandler* choices = nullptr;
    VideoPlaybackHandler* video = nullptr;
};

/// The skip button over the screen, with the chapter "ch1" current, under the given settings.
class SkipButtonTest : public VideoPlaybackTest {
protected:
    void Place(bool exists, bool plainVideos, bool dialogueVideos, bool secondTimeOnly) {
        GameGlobalConfigState& settings = GlobalConfigState();
        settings.isSkipVideoButton = exists;
        settings.isOnlyVideoSkip = plainVideos;
        settings.isDialogVideoSkip = dialogueVideos;
        settings.isSecondTimeSkip = secondTimeOnly;
        // The skip button's "second time" rule is kept per chapter, so a chapter has to be
        // current. "ch1" is the one the constructor lists.
        GameObject::Create("Chapters").AddComponent<ChapterManager>().currentChapterId = "ch1";
        {
            // As the scene builds it: the settings are in place before its hooks run.
            ConstructionScope scope;
            GameObject& object = GameObject::Create("Skip", &view->Object());
            // The skip component is handed the player but not this Button. The two are tied by
            // sharing one object, so the Button is added first.
            pressable = &object.AddComponent<Button>();
            skip = &object.AddComponent<SkipVideoButton>();
            skip->storyPlayer = player;
        }
        // One frame lets the new component's start-up work run before a test plays anything.
        run->Frames(1);
    }

    // Reads the object's own active flag, so a hidden parent would not count as a hidden button.
    bool Shown() const { return skip->Object().ActiveSelf(); }

    Button* pressable = nullptr;
    SkipVideoButton* skip = nullptr;
};

TEST_F(VideoPlaybackTest, EachClipPlaysToItsEndAndTheStoryMovesOnSharingATextureWhileTheSizeHolds) {
    Play("a");
    ASSERT_TRUE(Within(1, [&] { return Playing("a"); }));
    // Kept as a plain address for comparison. It is not followed after the texture has been
    // replaced, when it may no longer be valid.
    RenderTexture* first = video->currentVideoTexture.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->videoPlayer->TargetTexture().Get(), first);

    ASSERT_TRUE(Within(2, [&] { return Playing("b"); }));
    EXPECT_EQ(video->currentVideoTexture.Get(), first) << "the same size: the texture is reused";

    ASSERT_TRUE(Within(2, [&] { return Playing("wide"); }));
    EXPECT_NE(video->currentVideoTexture.Get(), first);
    EXPECT_EQ(video->currentVideoTexture->Width(), 320);
}

TEST_F(VideoPlaybackTest, ANodeWhoseClipCannotBeFoundOrPlayedIsSkippedAsIfItHadEnded) {
    // Two different failures end alike: here the file exists but cannot be decoded, and below
    // there is no file to load.
    Play("broken");
    ASSERT_TRUE(Within(1, [&] { return Playing("b"); }));
    // "b" is still on screen from the first half. Play makes "gone" current at once, so the wait
    // below cannot be met until the story has moved on again.
    Play("gone");
    ASSERT_TRUE(Within(1, [&] { return Playing("b"); }));
    EXPECT_TRUE(Logged("【视频加载】⚠️⚠️⚠️ "
                       "视频加载失败（videoLoadSuccess=false），跳过视频播放并处理下一个节点: "
                       "gone"));
}

TEST_F(VideoPlaybackTest, EveryClipPlaysAtTheChosenSpeedAndAChangeAppliesAtOnce) {
    // Stored before the controller is created, so 1.5 stands for a speed chosen in an earlier
    // session.
    StorageManager::SetFloat(VideoSpeedModel::SpeedKey, 1.5f);
    VideoSpeedController& speed = GameObject::Create("Speed").AddComponent<VideoSpeedController>();
    player->videoSpeedController = &speed;
    // The fixture wired the handler before this controller existed, so it is initialised again to
    // learn of it. The empty arguments are parts that the plain nodes "a" and "b" do without.
    video->Initialize(story, view, player, {}, nullptr, {}, {}, choices, {}, {}, {}, {}, {}, {}, &speed, {});
    Play("a");
    ASSERT_TRUE(Within(1, [&] { return Playing("a"); }));
    EXPECT_FLOAT_EQ(view->videoPlayer->PlaybackSpeed(), 1.5f);
    // Checked with no frame in between: the change has to reach the clip that is already playing,
    // not wait for the next one.
    speed.HandleSpeedChange(1);
    EXPECT_FLOAT_EQ(view->videoPlayer->PlaybackSpeed(), 1);
    // Set back before "b" starts, so a player that returned to normal speed with each new clip
    // would fail the last check.
    speed.HandleSpeedChange(1.5f);
    ASSERT_TRUE(Within(1, [&] { return Playing("b"); }));
    EXPECT_FLOAT_EQ(view->videoPlayer->PlaybackSpeed(), 1.5f);
}

TEST_F(VideoPlaybackTest, TheClipWatchFiresEachVibrationOnceAtItsTimeAndEndsTheNodeOnce) {
    // The counter belongs to the device, not to this test, so later counts are compared with its
    // value here.
    const int before = Device::VibrationCount();
    Play("shaking");
    ASSERT_TRUE(Within(1, [&] { return Playing("shaking"); }));
    ASSERT_TRUE(Within(0.5f, [&] { return Device::VibrationCount() == before + 1; }));
    EXPECT_GE(view->videoPlayer->Time(), 0.15f) << "fired 0.05 s ahead of its time at the earliest";
    EXPECT_EQ(Device::LastVibration()->milliseconds, 100) << "no duration: 100 ms";
    ASSERT_TRUE(Within(0.5f, [&] { return Device::VibrationCount() == before + 2; }));
    EXPECT_EQ(Device::LastVibration()->milliseconds, 40);
    ASSERT_TRUE(Within(1, [&] { return Playing("b"); }));
    // "b" lasts half a second, so after 0.2 s it must still be current. Had the end of "shaking"
    // been handled twice, the story would already be at "wide".
    run->Seconds(0.2f);
    EXPECT_EQ(Device::VibrationCount(), before + 2);
    EXPECT_EQ(player->currentNodeId, "b") << "the watch and the clip's own end moved the story on once";
}

TEST_F(VideoPlaybackTest, ClipPathsBecomeLoaderPaths) {
    // A bare file name gets the default folder, and an empty path gives that folder alone. What
    // leads up to a "Resources" folder is cut, but "GameResources" is not mistaken for one. The
    // extension goes, while the dot in "v1.2" stays because it belongs to a folder name.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"intro.mp4", "GameResources/GameResources/Stories/ChapterVideos/StoryVideos/intro"},
        {"Assets/Resources/Videos/a.mp4", "Videos/a"},
        {"Resources/Videos/a.mp4", "Videos/a"},
        {"GameResources/x/b.mov", "GameResources/x/b"},
        {"Stories/v1.2/clip", "Stories/v1.2/clip"},
        {"", "GameResources/GameResources/Stories/ChapterVideos/StoryVideos/"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(VideoPlaybackHandler::NormalizeClipPath(path), expected) << path;
}

TEST_F(VideoPlaybackTest, ThePreloadTakesTheFirstPlayableVideoAheadAndOnlyItsOwnNodeConsumesIt) {
    // x passes a music node, a black screen looping on itself, and a choice, to reach "far".
    const auto preloadStory = JsonLoader::Instance()->LoadStoryDataSync(R"({
      "videoNodes": [
        {"nodeId": "x", "nextNodeIds": ["music", "black1", "pick"]},
        {"nodeId": "black1", "isBlackScreen": true, "nextNodeIds": ["black2"]},
        {"nodeId": "black2", "isBlackScreen": true, "nextNodeIds": ["black1"]},
        {"nodeId": "far", "videoClipPath": "Clips/b.mp4"},
        {"nodeId": "hall", "isBlackScreen": true, "isJumpPoint": true, "jumpPointId": "hall"},
        {"nodeId": "y", "nextNodeIds": ["to-hall", "black2"]}
      ],
      "bgmNodes": [{"nodeId": "music", "nextNodeIds": ["far"]}],
      "choiceNodes": [{"nodeId": "pick", "nextNodeIds": ["nowhere", "far"]}],
      "jumpNodes": [{"nodeId": "to-hall", "jumpPointId": "hall"}]
    })",
                                                                        false);
    // The ids used below exist in this story and not in the chapter the handlers were built with,
    // so the player is pointed at it first.
    player->storyData = preloadStory;
    // "far" is the one node here with a clip path, so it is the right answer whichever branch the
    // search takes.
    const VideoNode* found = video->GetNextVideoNodeForPreload(preloadStory->FindNode<VideoNode>("x"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->nodeId, "far");
    // The jump leads to "hall", which has no successor, and "black2" leads to "black1" and back.
    // The search has to remember where it has been, or it would not end.
    EXPECT_EQ(video->GetNextVideoNodeForPreload(preloadStory->FindNode<VideoNode>("y")), nullptr)
        << "a jump to a black screen, then a cycle of black screens: nothing";

    // The clip is loaded over later frames, so the slot is awaited before it is examined.
    video->StartPreloadNextVideo(preloadStory->FindNode<VideoNode>("x"));
    ASSERT_TRUE(Within(1, [&] { return video->preloadedNextClip != nullptr; }));
    // Preloading opens the clip and decodes its first picture, out of sight and silent.
    EXPECT_TRUE(Within(1, [&] { return video->preloadPlayer && video->preloadPlayer->IsPrepared(); }));
    EXPECT_TRUE(video->preloadPlayer->Clip() == *video->preloadedNextClip);
    EXPECT_EQ(video->preloadPlayer->AudioOutputMode(), VideoAudioOutputMode::None);
    EXPECT_FALSE(video->preloadPlayer->IsPlaying());
    VideoClipRef clip;
    // The slot is keyed by node id. A request for another node must leave both the slot and the
    // caller's reference untouched.
    EXPECT_FALSE(video->TryConsumePreloadedClip("other", clip));
    EXPECT_EQ(clip, nullptr);
    EXPECT_TRUE(video->preloadPlayer->IsPrepared()) << "a miss keeps the prepared clip";
    EXPECT_TRUE(video->TryConsumePreloadedClip("far", clip));
    ASSERT_TRUE(clip);
    // The next call is given the same variable for its result, so the clip is kept under another
    // name first.
    const VideoClipRef taken = clip;
    EXPECT_FALSE(video->TryConsumePreloadedClip("far", clip)) << "one hit empties the slot";
    // The hit keeps the decoding for the screen's player, which takes it rather than opening the clip again.
    VideoPlayer& screen = Engine::GameObject::Create("Screen").AddComponent<VideoPlayer>();
    screen.SetClip(*taken);
    // Counted once the screen's player has its clip and before the hand-over, so an unchanged
    // number shows that the hand-over opened no further decoder.
    const int decoders = LiveVideoDecoderCount();
    video->HandOverPreparedAhead(&screen);
    EXPECT_FALSE(video->preloadPlayer->Clip()) << "the preload holds nothing after the hand-over";
    EXPECT_EQ(LiveVideoDecoderCount(), decoders) << "the same decoding, not a second one";
    EXPECT_TRUE(Within(1, [&] { return screen.IsPrepared(); }));
}

TEST_F(VideoPlaybackTest, ALoopingClipShowsItsChoicesOnceAndMovesOnWhenAConditionalSuccessorOpens) {
    Play("loop");
    ASSERT_TRUE(Within(1, [&] { return Playing("loop"); }));
    // The clip is half a second long, so it starts over at about 0.5 and 1.0 s. "onward" stays
    // closed because trust is 0, and the choice must not be added again on the second round.
    run->Seconds(1.2f);  // two loop points
    EXPECT_EQ(ChoiceLabels(), (std::vector<std::string>{"留下"}));
    EXPECT_TRUE(Playing("loop"));

    // Meets the condition of "onward", which needs trust of 1 or more. The story then moves on
    // without the player picking the choice.
    store->SetVariable("trust", VariableValue(1));
    EXPECT_TRUE(Within(0.3f, [&] { return player->currentNodeId == "onward"; }));
}

TEST_F(VideoPlaybackTest, AChoiceBackToTheStillPlayingLoopShowsThePictureAgainAndFreesNodeProcessing) {
    Play("loop");
    ASSERT_TRUE(Within(1, [&] { return Playing("loop"); }));
    // What entering a node does first: the picture goes black and node processing counts as busy.
    view->SetVideoDisplayToBlack();
    player->isProcessingNode = true;
    // The clip already plays, so there is no new start to wait for. The call itself has to restore
    // the picture and clear the busy flag, which is why the checks follow with no frame in
    // between.
    Play("loop");
    EXPECT_TRUE(Playing("loop"));
    EXPECT_FALSE(player->isProcessingNode);
    EXPECT_EQ(view->videoDisplay->GetColor(), Color::White());
}

TEST_F(VideoPlaybackTest, AnEndMetWhilePausedMovesTheStoryOnWhenItResumes) {
    Play("guarded");
    ASSERT_TRUE(Within(1, [&] { return Playing("guarded"); }));
    // Story and clip are paused separately. The flag holds back node changes, and the call stops
    // the picture.
    player->isPaused = true;
    view->PauseVideo();
    store->SetVariable("trust", VariableValue(1));  // a purchase meets the completion expression meanwhile
    run->Seconds(0.5f);
    EXPECT_EQ(player->currentNodeId, "guarded") << "nothing moves while paused";

    player->isPaused = false;
    view->PlayVideo();
    // The clip lasts 2 s and was paused near its start, so reaching "b" within 0.5 s shows that
    // the end came from the expression and was kept through the pause.
    EXPECT_TRUE(Within(0.5f, [&] { return Playing("b"); }));
}

TEST_F(VideoPlaybackTest, AResetJumpDiscardsTheEndKeptForTheResumeOfTheNodeItLeaves) {
    Play("guarded");
    ASSERT_TRUE(Within(1, [&] { return Playing("guarded"); }));
    player->isPaused = true;
    view->PauseVideo();
    store->SetVariable("trust", VariableValue(1));
    run->Seconds(0.5f);
    ASSERT_EQ(player->currentNodeId, "guarded");

    // A checkpoint reload: the story is unpaused at once, and the target plays after the reset's wait.
    player->jumpHandler->JumpToNode("a", true, true);
    // Remembered over all frames of the wait, since a brief visit to "b" would be gone by the time
    // "a" plays. The wait stops as soon as "a" plays, so the later, proper move from "a" to "b" is
    // not counted.
    bool successorPlayed = false;
    EXPECT_TRUE(Within(1, [&] {
        successorPlayed = successorPlayed || player->currentNodeId == "b";
        return Playing("a");
    }));
    EXPECT_FALSE(successorPlayed) << "the left node's successor played inside the reset's wait";
}

TEST_F(VideoPlaybackTest, AnEarlyProbabilityChoiceIsDrawnOncePerVisitForBothEarlyChecks) {
    NodeRef<VideoNode> dark = FindNodeRef<VideoNode>(story, "dark");
    int shownOnce = 0;
    // The choice has a probability of 50, so 40 visits that all agree have a chance of about 2 in
    // 10 to the 12th. Both outcomes can therefore be required below.
    for (int visit = 0; visit < 40; ++visit) {
        view->ClearChoices();
        choices->ClearDisplayedChoiceNodes();
        Play("dark");
        video->CheckForStartingOptions(dark);
        const bool atPrepare = !ChoiceLabels().empty();
        // Empties the screen between the two checks, so the second has to show the choice itself
        // and cannot pass on what the first left there.
        view->ClearChoices();
        video->CheckForEarlyOptions(dark);
        const bool atStart = !ChoiceLabels().empty();
        EXPECT_EQ(atPrepare, atStart) << "visit " << visit;
        shownOnce += atStart;
    }
    EXPECT_GT(shownOnce, 0);
    EXPECT_LT(shownOnce, 40);
}

TEST_F(VideoPlaybackTest, AnEarlyEffectStartsOncePerVisitWithItsVariableChanges) {
    NodeRef<VideoNode> dark = FindNodeRef<VideoNode>(story, "dark");
    Play("dark");
    // The effect adds 1 to trust, which starts at 0. Both checks meet it in the same visit, so a
    // second run would give 2 here.
    video->CheckForStartingOptions(dark);
    video->CheckForEarlyOptions(dark);
    EXPECT_EQ(store->GetVariable("trust").AsInt(), 1) << "both early checks, one effect";

    // Going through another node ends the first visit. Without that, the early effect would still
    // count as done.
    Play("a");
    video->CheckForStartingOptions(FindNodeRef<VideoNode>(story, "a"));
    Play("dark");
    // This visit makes just one of the two checks, which shows that either can start the effect
    // without the other.
    video->CheckForEarlyOptions(dark);
    EXPECT_EQ(store->GetVariable("trust").AsInt(), 2) << "a new visit";
}

// The first three members are settings and the last two are what the button should then look like.
// The cases below fill them by position, so the order matters.
struct SkipSettingsCase {
    bool exists, plainVideos, dialogueVideos, shown, pressable;
};

class SkipSettingsTest : public SkipButtonTest, public ::testing::WithParamInterface<SkipSettingsCase> {};

TEST_P(SkipSettingsTest, ShowsWhenAClipIsPreparedAsTheSettingsAllow) {
    const SkipSettingsCase& test = GetParam();
    Place(test.exists, test.plainVideos, test.dialogueVideos, false);
    // The two-second clip leaves time to look at the button before its end moves the story on. The
    // button is placed first, so it is there when the clip is prepared.
    Play("guarded");
    ASSERT_TRUE(Within(1, [&] { return Playing("guarded"); }));
    run->Frames(2);
    // Visibility and whether it can be pressed are checked apart, because a hidden button may
    // still be pressable.
    EXPECT_EQ(Shown(), test.shown);
    EXPECT_EQ(pressable->Interactable(), test.pressable);
}

// In the third case the button is merely hidden, since a dialogue could still make it useful. In
// the fourth nothing may be skipped, so it is also made unpressable.
INSTANTIATE_TEST_SUITE_P(Settings, SkipSettingsTest,
                         // a button that does not exist is hidden at once and never set up
                         ::testing::Values(SkipSettingsCase{false, true, true, false, true},
                                           SkipSettingsCase{true, true, false, true, true},
                                           // a plain video, while only dialogue videos may be skipped
                                           SkipSettingsCase{true, false, true, false, true},
                                           SkipSettingsCase{true, false, false, false, false}));

TEST_F(SkipButtonTest, APressSendsAPlainVideoToItsLastFramesAndItsOwnEndMovesTheStoryOn) {
    Place(true, true, false, false);
    Play("guarded");
    ASSERT_TRUE(Within(1, [&] { return Playing("guarded"); }));
    // One flag is set for each of the two presses, so busy and paused are each shown to block a
    // press without the other.
    player->isProcessingNode = true;
    pressable->onClick.Raise();
    player->isProcessingNode = false;
    player->isPaused = true;
    pressable->onClick.Raise();
    player->isPaused = false;
    // The two-second clip has barely begun, so a frame number below 10 means that neither press
    // jumped ahead.
    run->Frames(2);
    EXPECT_LT(view->CurrentFrame(), 10) << "neither press while busy or paused did anything";

    pressable->onClick.Raise();
    // Read straight after the press: the jump lands two frames before the end, leaving the clip to
    // finish by itself.
    EXPECT_EQ(view->CurrentFrame(), view->FrameCount() - 2);
    EXPECT_EQ(player->currentNodeId, "guarded") << "the skip itself moves nothing on";
    // trust is still 0, so the completion expression cannot end the node. The clip's own end does
    // it, far sooner than the 2 s of normal play.
    EXPECT_TRUE(Within(0.5f, [&] { return Playing("b"); }));
}

TEST_F(SkipButtonTest, OnlyAClipStartedBeforeInThisChapterMayBeSkippedWhenSoSet) {
    Place(true, false, false, true);
    Play("a");
    ASSERT_TRUE(Within(1, [&] { return Playing("a"); }));
    EXPECT_FALSE(Shown()) << "the first time the clip is prepared";
    ASSERT_TRUE(Within(1, [&] { return Playing("b"); }));
    // "a" was played through once above, so this start is its second in the chapter.
    Play("a");
    ASSERT_TRUE(Within(1, [&] { return Playing("a"); }));
    EXPECT_TRUE(Shown()) << "started once before: shown although plain videos may not be skipped";
    const std::int64_t frame = view->CurrentFrame();
    pressable->onClick.Raise();
    // Allows for one frame of ordinary play. A real skip would have landed two frames before the
    // end.
    EXPECT_LE(view->CurrentFrame(), frame + 1) << "and pressing it does nothing";
}

// ---- The dialogue side of the skip button ----

TEST_F(SkipButtonTest, APressWithADialogueOpenShowsItWholeAndMovesTheStoryOn) {
    // Plain videos may not be skipped here, so a press can only take effect through the open
    // dialogue.
    Place(true, false, true, false);
    Play("guarded");
    ASSERT_TRUE(Within(1, [&] { return Playing("guarded"); }));
    DialogPopup* box = &ShowDialogBox(*view, "甲；<b>乙丙丁</b>");
    int completed = 0;
    // Added after the box is shown and before the press, so it counts the completion that the
    // press causes.
    box->OnAllSegmentsComplete.Add(nullptr, [&completed] { ++completed; });
    // A single frame leaves the text hardly begun, so seeing it whole afterwards is the work of
    // the press.
    run->Frames(1);

    pressable->onClick.Raise();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(box->dialogText->GetText(), "乙丙丁") << "shown whole";
    // The box is switched off rather than destroyed at once, so its text and state can still be
    // read here.
    EXPECT_FALSE(box->Object().ActiveSelf()) << "and closed as the next node is entered";
    EXPECT_TRUE(Within(0.5f, [&] { return Playing("b"); })) << "the story goes on at once, long before the clip's end";
}

}  // namespace
}  // namespace Reelplot::Testing
