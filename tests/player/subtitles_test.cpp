/*
 * Plays a small chapter with real clips and voices to check when subtitle lines appear, when they
 * go, and when a node may move on because of them. SubtitlesTest writes the media, restarts the
 * engine run, loads the chapter and wires the playback handlers to one view and one
 * SubtitleController; Play then starts a node and Within runs frames until a state is reached.
 * Lines follow the clip's time while it plays and game time once it is over. The last tests leave
 * the clips aside and check only how the controller finds or makes its text and voice source.
 */
#include "engine/media/audio_source.h"
#include "engine/media/media_services.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "main_road_handlers.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "player/view/video_node_handler.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace Reelplot::Testing {
namespace {

// "short" lasts half a second, "long" two seconds; the voice lasts a second and a half.
constexpr std::string_view Chapter = R"({
  "startNodeId": "pair",
  "videoNodes": [
    {"nodeId": "pair", "videoClipPath": "Clips/long.mp4", "nextNodeIds": ["after"], "subtitles": {"subtitles": [
      {"startTime": 0, "duration": 1.2, "text": "甲"}, {"startTime": 0.6, "duration": 1, "text": "乙"}]}},
    {"nodeId": "overrun", "videoClipPath": "Clips/short.mp4", "nextNodeIds": ["after"], "subtitles": {"subtitles": [
      {"startTime": 0.3, "duration": 0.6, "text": "尾声"}]}},
    {"nodeId": "unwaited", "videoClipPath": "Clips/short.mp4", "nextNodeIds": ["after"], "waitForSubtitles": false,
     "subtitles": {"subtitles": [{"startTime": 0.3, "duration": 0.6, "text": "尾声"}]}},
    {"nodeId": "credits", "videoClipPath": "Clips/long.mp4", "nextNodeIds": ["after"], "subtitles": {"subtitles": [
      {"startTime": 0.1, "duration": 0.2, "text": "一"}, {"startTime": 2.5, "duration": 1, "text": "片尾"}]}},
    {"nodeId": "voiced", "videoClipPath": "Clips/long.mp4", "nextNodeIds": ["after"], "subtitles": {"subtitles": [
      {"startTime": 0.1, "duration": 0.3, "text": "你好", "audioPath": "Voice/hello"},
      {"startTime": 0.5, "duration": 0.3, "text": "再见", "audioPath": "Voice/bye"},
      {"startTime": 1.9, "duration": 0.05, "text": "无声", "audioPath": "Voice/missing"}]}},
    {"nodeId": "after", "videoClipPath": "Clips/long.mp4", "loop": true}
  ]
})";

// A folder below the content resources that holds only "bare.mp4", so that the clip can be reached
// just by searching here and not by a path under Clips.
constexpr std::string_view StoryVideos = "GameResources/GameResources/Stories/ChapterVideos/StoryVideos/";

/// Video playback with node processing, routing, node playback and pausing over a screen whose subtitle container
/// holds its text, with real clips and voices. The story player's own object stays inactive, so that its wiring
/// leaves these hand-wired handlers alone.
class SubtitlesTest : public VariableFixture {
protected:
    // The order matters: the media and the chapter list are written first, the restart lets them
    // be listed, and the media services and the scene belong to the run that follows it.
    SubtitlesTest() {
        std::filesystem::create_directories(folder / "content/resources/Clips");
        std::filesystem::create_directories(folder / "content/resources/Voice");
        MakeClip(folder, {.name = "content/resources/Clips/short.mp4", .seconds = 0.5f});
        MakeClip(folder, {.name = "content/resources/Clips/long.mp4", .seconds = 2});
        std::filesystem::create_directories(folder / ("content/resources/" + std::string(StoryVideos)));
        MakeClip(folder, {.name = "content/resources/" + std::string(StoryVideos) + "bare.mp4", .seconds = 0.5f});
        // An empty video codec leaves a sound-only file. "Voice/missing", which the chapter also
        // names, is deliberately not among them.
        for (const char* voice : {"hello", "bye"})
            MakeClip(folder, {.name = "content/resources/Voice/" + std::string(voice) + ".wav",
                              .videoCodec = "",
                              .seconds = 1.5f,
                              .audioCodec = "pcm_s16le"});
        WriteResource("GameProduceFiles/Configs/ChapterList.json", R"({"chapters": [{"chapterId": "ch1"}]})");
        Restart();  // the resources are listed at the run's first look-up
        StartMediaServices();
        Build();
    }

    void Build() {
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Chapter), false);

        player = MakeIdleStoryPlayer();
        subtitles = &GameObject::Create("Subtitles").AddComponent<SubtitleController>();

        GameObject& stage = GameObject::Create("Stage");
        view = BuildClipStage(stage);
        GameObject& area = GameObject::Create("SubtitleContainer", &stage);
        line = &GameObject::Create("Line", &area).AddComponent<Text>();
        view->subtitleContainer = &area.Transform();
        // The view must have its controller before InitializeSubtitle is called on it. That call
        // is given the whole stage, and the first text found below it is the one in the subtitle
        // container.
        view->SetSubtitleController(subtitles);
        view->InitializeSubtitle(&stage.Transform(), view->GetVideoPlayer());

        video = WireMainRoadHandlers(stage, player, view, story, subtitles).video;
    }

    // Sets the story player's current node by hand before playing, since that is what tells the
    // tests, through Playing, whether the story has moved on.
    void Play(const std::string& nodeId) {
        player->currentNodeId = nodeId;
        video->PlayVideoNode(FindNodeRef<VideoNode>(story, nodeId));
    }

    /// Runs frames until `done` holds, at most `seconds`; whether it came to hold.
    bool Within(float seconds, const std::function<bool()>& done) { return Testing::Within(*run, seconds, done); }

    // Asks for the current node, the last node played and a running clip together, because the
    // node can already have changed while its clip is still being prepared.
    bool Playing(const std::string& nodeId) const {
        return player->currentNodeId == nodeId && video->lastPlayedNodeId == nodeId && view->IsPlaying();
    }

    bool Shows(const std::string& text) const { return line->GetText() == text; }
    // The position in the clip, not game time; it stands still while the clip is paused.
    float ClipTime() const { return view->GetVideoPlayer()->Time(); }

    std::shared_ptr<StoryData> story;
    StoryPlayer* player = nullptr;
    StoryPlayerView* view = nullptr;
    SubtitleController* subtitles = nullptr;
    Text* line = nullptr;
    VideoPlaybackHandler* video = nullptr;
};

TEST_F(SubtitlesTest, LinesFollowTheClipOneAtATimeAndTheNodeEndsWithThem) {
    int completions = 0;
    subtitles->onSubtitlesComplete.Add(nullptr, [&completions] { ++completions; });
    EXPECT_EQ(line, subtitles->subtitleText.Get()) << "the container's text, the first under the screen";

    Play("pair");
    EXPECT_TRUE(Shows("")) << "nothing before the clip plays";
    ASSERT_TRUE(Within(1, [&] { return Playing("pair"); }));
    EXPECT_FALSE(view->IsSubtitleComplete());
    ASSERT_TRUE(Within(2, [&] { return !Shows("甲"); }));
    // The second line was due while the first still showed: it comes as soon as the first has gone.
    EXPECT_TRUE(Shows("乙"));
    EXPECT_NEAR(ClipTime(), 1.2f, 0.05f);
    ASSERT_TRUE(Within(1, [&] { return Shows(""); }));
    // A line ends at its start time plus its duration however late it appeared: 0.6 + 1 = 1.6 s.
    // Counted from its appearance at 1.2 s, the second line would have lasted until 2.2 s.
    EXPECT_NEAR(ClipTime(), 1.6f, 0.05f);
    EXPECT_TRUE(view->IsSubtitleComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Within(1, [&] { return Playing("after"); }));
    // Moving to the next node, which has no lines, must not announce the completion a second time.
    EXPECT_EQ(completions, 1);
}

TEST_F(SubtitlesTest, ALineOutlastingItsClipEndsOnGameTimeAndThenTheNodeMovesOn) {
    Play("overrun");
    ASSERT_TRUE(Within(1, [&] { return Shows("尾声"); }));
    ASSERT_TRUE(Within(1, [&] { return !view->IsPlaying(); }));
    // The clip's clock stops here, so the rest of the line is measured in game time. The line runs
    // from 0.3 s to 0.9 s and the clip ends at 0.5 s.
    const float clipEnd = Time().time;
    EXPECT_TRUE(Shows("尾声")) << "the clip is over, its last line is not";
    EXPECT_EQ(player->currentNodeId, "overrun") << "the node waits for its line";

    ASSERT_TRUE(Within(1, [&] { return Shows(""); }));
    EXPECT_NEAR(Time().time - clipEnd, 0.4f, 0.1f) << "the rest of the line's 0.9 s, after the clip's 0.5 s";
    EXPECT_TRUE(Within(1, [&] { return Playing("after"); }));
}

TEST_F(SubtitlesTest, ANodeThatDoesNotWaitLeavesItsLastLineBehindWithTheClip) {
    Play("unwaited");
    ASSERT_TRUE(Within(1, [&] { return Shows("尾声"); }));
    ASSERT_TRUE(Within(1, [&] { return Playing("after"); }));
    EXPECT_TRUE(Shows(""));
    EXPECT_TRUE(view->IsSubtitleComplete());
    // A second is longer than the 0.4 s the line had left, so a group still running would have
    // shown something by now. The "after" clip loops, so no other node starts meanwhile.
    run->Seconds(1);
    EXPECT_TRUE(Shows("")) << "the group of the node left behind stays stopped";
}

TEST_F(SubtitlesTest, AClipSkippedToItsEndFinishesItsRemainingLinesAtOnce) {
    // The two passes cover a clip that runs out by itself after the jump and one that is halted
    // there, with the finish reported through the story player.
    for (const bool stopped : {false, true}) {
        Play("credits");
        // Past 0.5 s the first line, from 0.1 s to 0.3 s, is over and only the one due at 2.5 s
        // remains, which the two-second clip does not reach.
        ASSERT_TRUE(Within(1, [&] { return Playing("credits") && ClipTime() > 0.5f; }));
        // A skip by taps or the skip button also stops the clip where it was sent.
        view->SetVideoFrame(view->FrameCount() - 2);
        if (stopped) {
            view->PauseVideo();
            player->TriggerVideoFinished();
        }
        const float skipped = Time().time;
        ASSERT_TRUE(Within(1, [&] { return Playing("after"); })) << stopped;
        // Waiting for the remaining line would take until 2.5 + 1 = 3.5 s, about a second and a
        // half after the clip's end, far above this bound.
        EXPECT_LT(Time().time - skipped, 0.2f) << "no wait for the line due after the clip's end; " << stopped;
        EXPECT_TRUE(Shows(""));
    }
}

TEST_F(SubtitlesTest, APauseHoldsTheLinesBothWithTheClipAndAfterIt) {
    Play("pair");
    ASSERT_TRUE(Within(1, [&] { return Playing("pair") && ClipTime() > 0.3f; }));
    player->PauseStory();
    // Two seconds would outlast the first line, which ends at 1.2 s, if its time went on during
    // the pause.
    run->Seconds(2);
    EXPECT_TRUE(Shows("甲"));
    EXPECT_FALSE(view->IsSubtitleComplete()) << "a clip standing still has not ended";
    player->ResumeStory();
    ASSERT_TRUE(Within(1.5f, [&] { return Shows("乙"); }));

    Play("overrun");
    // Both conditions hold only between the clip's end at 0.5 s and the line's end at 0.9 s, so
    // the pause falls into the part timed by game time.
    ASSERT_TRUE(Within(1, [&] { return Shows("尾声") && !view->IsPlaying(); }));
    player->PauseStory();
    // Longer than the 0.4 s the line can have left, so it would be gone if the pause did not hold
    // game time for it.
    run->Seconds(1);
    EXPECT_TRUE(Shows("尾声")) << "the game time after the clip stands still too";
    player->ResumeStory();
    ASSERT_TRUE(Within(1, [&] { return Shows(""); }));
    EXPECT_TRUE(Within(1, [&] { return Playing("after"); }));
}

// One audio source serves the lines of a node. The first voice starts at 0.1 s and lasts 1.5 s, so
// it still plays when the second line comes at 0.5 s and that line stays silent. By 1.9 s the
// source is free again, and the third line tries to load its voice.
TEST_F(SubtitlesTest, EachLineSpeaksUnlessAVoiceStillPlaysAndTheVoiceEndsWithTheNode) {
    AudioSource* voice = subtitles->audioSource.Get();
    ASSERT_NE(voice, nullptr);
    Play("voiced");
    ASSERT_TRUE(Within(1, [&] { return Shows("你好"); }));
    EXPECT_TRUE(voice->IsPlaying());
    const auto hello = voice->Clip();
    ASSERT_TRUE(Within(1, [&] { return Shows("再见"); }));
    EXPECT_EQ(voice->Clip(), hello) << "the first voice goes on and the second line has none";

    ASSERT_TRUE(Within(2, [&] { return view->IsSubtitleComplete(); }));
    // The log entry shows that the third line did try its voice; the missing file is reported and
    // the lines still complete.
    EXPECT_TRUE(std::ranges::any_of(engineLog, [](const std::string& logged) {
        return logged.find("【字幕系统】无法加载音效：Voice/missing") != std::string::npos;
    }));

    Play("voiced");
    ASSERT_TRUE(Within(1, [&] { return Shows("你好") && voice->IsPlaying(); }));
    Play("after");  // left before its lines are done, for a node without any
    EXPECT_TRUE(Shows(""));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(view->IsSubtitleComplete());
    // The second line was due at 0.5 s, so a group left running would have shown it within this
    // second.
    run->Seconds(1);
    EXPECT_TRUE(Shows("")) << "the lines of the node left behind do not come over the next clip";
}

TEST_F(SubtitlesTest, ClearingTheScreenStopsTheGroupAndAChapterEndDoesNotHideTheNextOnesLines) {
    Play("pair");
    ASSERT_TRUE(Within(1, [&] { return Shows("甲"); }));
    view->ClearAllUIState();
    EXPECT_TRUE(Shows(""));
    // Long enough to pass 0.6 s, when the second line is due.
    run->Seconds(1);
    EXPECT_TRUE(Shows("")) << "not shown again by a group left running";

    // Hiding the container must last only until the next lines begin; starting a group has to
    // activate it again, or the following node would play with its lines unseen.
    view->HideSubtitleContainer();
    Play("overrun");
    EXPECT_TRUE(Within(1, [&] { return Shows("尾声"); }));
    EXPECT_TRUE(view->subtitleContainer->Object().ActiveSelf());
}

// Here the player, the controller and the node handler share one object, apart from the story
// player and the wired handlers of the fixture, so the handler has to find the clip and start the
// lines itself.
TEST_F(SubtitlesTest, TheStandAloneNodePlayerFindsABareClipNameAmongTheStoryVideosAndStartsItsLines) {
    GameObject& object = GameObject::Create("Standalone");
    VideoPlayer& engine = object.AddComponent<VideoPlayer>();
    SubtitleController& own = object.AddComponent<SubtitleController>();
    VideoNodeHandler& handler = object.AddComponent<VideoNodeHandler>();
    Text& text = GameObject::Create("Line", &object).AddComponent<Text>();
    own.Initialize(&object.Transform(), &engine);
    run->Frames(1);

    // A copy, so that the changed clip path does not alter the node in the loaded story.
    VideoNode node = *FindNodeRef<VideoNode>(story, "overrun");
    node.videoClipPath = "bare";
    handler.HandleVideoNode(&node);
    EXPECT_TRUE(Within(1, [&] { return engine.IsPlaying(); }));
    EXPECT_TRUE(Within(1, [&] { return text.GetText() == "尾声"; }));
    // The handler was given the address of a local node, so it is handed null before that node
    // goes out of scope.
    handler.HandleVideoNode(nullptr);
}

/// The controller's set-up on a container of its own, with no clip.
class SubtitleSetUpTest : public VariableFixture {
protected:
    SubtitleController& Controller() { return GameObject::Create("Subtitles").AddComponent<SubtitleController>(); }
};

TEST_F(SubtitleSetUpTest, WithoutAContainerTheSetUpFailsAndMayBeTriedAgain) {
    SubtitleController& controller = Controller();
    controller.Initialize({}, {});
    EXPECT_FALSE(controller.IsInitialized());
    EXPECT_TRUE(std::ranges::any_of(engineLog, [](const std::string& logged) {
        return logged.find("【字幕系统】初始化失败：字幕容器为空") != std::string::npos;
    }));
    // The controller is not set up, so this group must be ignored. If it were accepted, IsComplete
    // would stay false and a node waiting for its lines would not move on.
    controller.StartSubtitles(SubtitleGroup{{SubtitleData{.text = "无"}}});
    EXPECT_TRUE(controller.IsComplete()) << "nothing starts on a controller that is not set up";

    GameObject& area = GameObject::Create("Area");
    controller.Initialize(&area.Transform(), {});
    EXPECT_TRUE(controller.IsInitialized());
    // The voice source is added even by the call that fails for want of a container, so the failed
    // and the successful call together leave two.
    EXPECT_EQ(controller.Object().GetComponents<AudioSource>().size(), 2u) << "a voice source for each call";
}

TEST_F(SubtitleSetUpTest, TheFirstTextUnderTheContainerIsTakenElseOneIsMadeOverIt) {
    // The first text lies one level deeper than the second but under an earlier child, so the
    // search must go down into each child before it turns to the next.
    GameObject& area = GameObject::Create("Area");
    GameObject& nested = GameObject::Create("Row", &area);
    Text& first = GameObject::Create("First", &nested).AddComponent<Text>();
    GameObject::Create("Second", &area).AddComponent<Text>();
    // Old text is put in so that the empty string checked below can only come from the set-up.
    first.SetText("旧");
    SubtitleController& taking = Controller();
    taking.Initialize(&area.Transform(), {});
    EXPECT_EQ(taking.subtitleText.Get(), &first);
    EXPECT_EQ(first.GetText(), "") << "cleared at set-up";

    GameObject& empty = GameObject::Create("Empty");
    SubtitleController& making = Controller();
    // With no text under the container, the controller makes a centred one as its direct child.
    making.Initialize(&empty.Transform(), {});
    Text* made = making.subtitleText.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().Name(), "SubtitleText");
    EXPECT_EQ(made->Object().Parent(), &empty);
    EXPECT_EQ(made->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(made->FontSize(), 32);
    EXPECT_EQ(made->Object().Transform().AnchorMax(), (Vector2{1, 1}));
}

}  // namespace
}  // namespace Reelplot::Testing
