/*
 * Builds a played chapter in which the test, not a decoder, decides what the clip is doing.
 * StartStory writes the files, starts the game, loads the chapter and passes the arrived document
 * to Wire, which creates the story player, view and handlers and connects them by hand.
 * SteppedClip takes the place of the video player and changes only when told to. The fixture's
 * pointers stay null until Wire has run, so tests call StartStory or Wire first.
 */
#pragma once

#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/endpoint_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/node_playback_handler.h"
#include "player/jump_manager.h"
#include "player/node_processing_handler.h"
#include "player/story_player.h"
#include "player/video/i_video_player.h"
#include "player/view/story_player_view.h"
#include "progress/progress_run.h"

#include <string>
#include <string_view>

namespace Reelplot::Testing {

/// A clip as the in-play screen sees it: the test sets whether it plays and where it is.
class SteppedClip : public Component, public IVideoPlayer {
public:
    bool IsPlaying() const override { return playing; }
    // Loading and preparing do nothing and the clip reports itself as prepared from the start, so
    // Play takes effect at once.
    bool IsPrepared() const override { return true; }
    double CurrentTime() const override { return time; }
    double Duration() const override { return 10; }
    // Uses 30 frames a second, which matches 300 frames over 10 seconds. The cast drops the
    // fraction: a time of 2.5 gives frame 75, and 0.05 gives 1.5 and so frame 1.
    std::int64_t CurrentFrame() const override { return static_cast<std::int64_t>(time * 30); }
    std::int64_t FrameCount() const override { return 300; }
    bool IsLooping() const override { return looping; }
    void SetIsLooping(bool value) override { looping = value; }
    float Volume() const override { return 1; }
    void SetVolume(float) override {}
    VideoPlayer* GetVideoPlayer() const override { return nullptr; }
    // Nothing in this class raises these events, not even Play or Stop. A test that needs the end
    // of the clip raises the event itself.
    Event<VideoPlayer*>& OnVideoStarted() override { return started; }
    Event<VideoPlayer*>& OnVideoFinished() override { return finished; }
    Event<VideoPlayer*>& OnVideoPrepared() override { return prepared; }
    Event<VideoPlayer*, const std::string&>& OnVideoError() override { return failed; }
    void LoadVideoURL(const std::string&, bool, float) override {}
    void LoadVideoClip(VideoClipRef, bool, float) override {}
    void Prepare() override {}
    void Play() override { playing = true; }
    void Pause() override { playing = false; }
    // Pause also leaves the clip not playing, so the count is what tells a stop from a pause. The
    // time stays where it was.
    void Stop() override {
        playing = false;
        ++stops;
    }
    void SetTargetTexture(RenderTexture*) override {}
    void SetFrame(std::int64_t) override {}
    void SetTime(double value) override { time = value; }

    bool playing = false;
    bool looping = false;
    double time = 0;
    int stops = 0;
    Event<VideoPlayer*> started, finished, prepared;
    Event<VideoPlayer*, const std::string&> failed;
};

/// The handlers of this folder over one entered chapter: a story player that holds the document and forwards to
/// them, node processing to test a node once more before it plays, an in-play screen over a stepped clip, and the
/// game's managers over a real store.
class HandlerRun : public ProgressRun {
protected:
    /// Enters chapter "c1" with this story and wires the handlers; nothing plays yet.
    void StartStory(std::string_view storyJson, std::string_view variablesJson = "[]") {
        // Two chapters are listed, but only "c1" gets a story here. All files are written before
        // Start.
        WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2") + "]");
        WriteStory("c1", storyJson);
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json", variablesJson);
        Start();
        ASSERT_TRUE(chapters->LoadChapter("c1", true));
        run->Seconds(0.6f);  // The document arrives, and the chapter's start reaches the progress side's player.
        // A failed ASSERT returns from this method only. The calling test goes on with the handler
        // pointers still null unless it checks for the failure.
        ASSERT_TRUE(player->document);
        Wire(player->document);
    }

    // The document is shared, not copied, so a change made through `story` is also seen by the
    // progress side's player and by the handlers.
    void Wire(std::shared_ptr<StoryData> document) {
        story = document;
        GameObject& playerObject = GameObject::Create("StoryPlayer");
        playerObject.SetActive(false);  // Its own wiring stays out of the way: the test wires.
        storyPlayer = &playerObject.AddComponent<StoryPlayer>();
        storyPlayer->storyData = story;
        storyPlayer->currentChapterId = "c1";

        GameObject& viewObject = GameObject::Create("View");
        view = &viewObject.AddComponent<StoryPlayerView>();
        clip = &viewObject.AddComponent<SteppedClip>();
        // The view refers to the clip through its interface, while the handle takes its lifetime
        // from the clip object itself.
        view->currentVideoPlayer = Handle<IVideoPlayer>(clip, clip->Life());
        storyPlayer->view = view;

        GameObject& handlers = GameObject::Create("Handlers");
        // All handlers are created before the first Initialize, because they take each other as
        // arguments: playback, for one, is given the jump, choice and checkpoint handlers.
        playback = &handlers.AddComponent<NodePlaybackHandler>();
        choices = &handlers.AddComponent<ChoiceHandler>();
        checkpointHandler = &handlers.AddComponent<CheckpointHandler>();
        jumps = &handlers.AddComponent<JumpHandler>();
        endpoint = &handlers.AddComponent<EndpointHandler>();
        processing = &handlers.AddComponent<NodeProcessingHandler>();
        JumpManager& jumpManager = handlers.AddComponent<JumpManager>();

        storyPlayer->nodePlaybackHandler = playback;
        storyPlayer->choiceHandler = choices;
        storyPlayer->checkpointHandler = checkpointHandler;
        storyPlayer->jumpHandler = jumps;
        storyPlayer->endpointHandler = endpoint;
        storyPlayer->nodeProcessingHandler = processing;

        // Arguments go by position, with nullptr in the place of collaborators that this fixture
        // does not build. A handler added here has to be put in its own place in these calls and
        // also set on the story player.
        playback->Initialize(story, view, storyPlayer, jumps, nullptr, nullptr, nullptr, choices, nullptr,
                             checkpointHandler, nullptr);
        choices->Initialize(story, view, storyPlayer, nullptr, nullptr);
        checkpointHandler->Initialize(story, view, storyPlayer, "c1");
        jumps->Initialize(story, view, storyPlayer, &jumpManager, nullptr);
        endpoint->Initialize(story, view, storyPlayer, nullptr, checkpointHandler);
        processing->Initialize(story, view, storyPlayer, nullptr, nullptr, choices, nullptr, nullptr, nullptr,
                               checkpointHandler, jumps, nullptr, nullptr, nullptr, nullptr);
    }

    // Both lookups search `story`, so they are for use after Wire.
    NodeRef<ChoiceNode> Choice(std::string_view id) const { return FindNodeRef<ChoiceNode>(story, id); }
    NodeRef<VideoNode> Video(std::string_view id) const { return FindNodeRef<VideoNode>(story, id); }

    std::shared_ptr<StoryData> story;
    StoryPlayer* storyPlayer = nullptr;
    StoryPlayerView* view = nullptr;
    SteppedClip* clip = nullptr;
    NodePlaybackHandler* playback = nullptr;
    ChoiceHandler* choices = nullptr;
    CheckpointHandler* checkpointHandler = nullptr;
    JumpHandler* jumps = nullptr;
    EndpointHandler* endpoint = nullptr;
    NodeProcessingHandler* processing = nullptr;
};

}  // namespace Reelplot::Testing
