#pragma once

#include "engine/media/video_player.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/node_playback_handler.h"
#include "player/jump_manager.h"
#include "player/node_processing_handler.h"
#include "player/node_routing_handler.h"
#include "player/pause_handler.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "story/story_data.h"
#include "support/engine_run.h"

#include <functional>
#include <memory>
#include <string>

namespace Reelplot::Testing {

/// The handlers a clip needs to play, end and be routed on, wired by hand on a stage of their own.
struct MainRoadHandlers {
    NodeRoutingHandler* routing = nullptr;
    NodeProcessingHandler* processing = nullptr;
    NodePlaybackHandler* playback = nullptr;
    ChoiceHandler* choices = nullptr;
    JumpHandler* jumps = nullptr;
    CheckpointHandler* checkpoint = nullptr;
    /// Only when a subtitle controller is given.
    PauseHandler* pause = nullptr;
    VideoPlaybackHandler* video = nullptr;
};

/// A story player whose object stays inactive, so that its own wiring leaves the stage's handlers alone.
inline StoryPlayer* MakeIdleStoryPlayer() {
    GameObject& playerObject = GameObject::Create("StoryPlayer");
    playerObject.SetActive(false);
    return &playerObject.AddComponent<StoryPlayer>();
}

/// An in-play screen reduced to what a clip and its choices need: a video surface and a choices container with a
/// plain button template. Its video player is made; the caller adds what else it needs before wiring.
inline StoryPlayerView* BuildClipStage(GameObject& stage) {
    GameObject& surface = GameObject::Create("Video", &stage);
    GameObject& container = GameObject::Create("Choices", &stage);
    StoryPlayerView* view = &stage.AddComponent<StoryPlayerView>();
    view->videoContainer = &surface.AddComponent<CanvasGroup>();
    view->videoDisplay = &GameObject::Create("Display", &surface).AddComponent<RawImage>();
    view->videoPlayer = &stage.AddComponent<VideoPlayer>();
    view->choicesContainer = &container.Transform();
    view->choiceButtonPrefab = ObjectTemplate{"Choice", [](GameObject& root) {
                                                  root.AddComponent<Button>();
                                                  GameObject::Create("Label", &root).AddComponent<Text>();
                                              }};
    view->InitializeVideoPlayer();
    return view;
}

/// Adds those handlers to `stage`, hands them to `player` (whose own object should stay inactive, so that its wiring
/// leaves them alone) and wires them to each other for chapter "ch1", as the story player does. With `subtitles`, a
/// pause handler holds them and video playback plays them.
inline MainRoadHandlers WireMainRoadHandlers(GameObject& stage, StoryPlayer* player, StoryPlayerView* view,
                                             const std::shared_ptr<StoryData>& story,
                                             SubtitleController* subtitles = nullptr) {
    MainRoadHandlers h;
    h.routing = &stage.AddComponent<NodeRoutingHandler>();
    h.processing = &stage.AddComponent<NodeProcessingHandler>();
    h.playback = &stage.AddComponent<NodePlaybackHandler>();
    h.choices = &stage.AddComponent<ChoiceHandler>();
    h.jumps = &stage.AddComponent<JumpHandler>();
    h.checkpoint = &stage.AddComponent<CheckpointHandler>();
    if (subtitles)
        h.pause = &stage.AddComponent<PauseHandler>();
    h.video = &stage.AddComponent<VideoPlaybackHandler>();

    player->storyData = story;
    player->currentChapterId = "ch1";
    player->view = view;
    player->nodeRoutingHandler = h.routing;
    player->nodeProcessingHandler = h.processing;
    player->nodePlaybackHandler = h.playback;
    player->choiceHandler = h.choices;
    player->jumpHandler = h.jumps;
    player->checkpointHandler = h.checkpoint;
    player->pauseHandler = h.pause;
    player->videoPlaybackHandler = h.video;

    JumpManager* jumpManager = JumpManager::Instance();
    h.jumps->Initialize(story, view, player, jumpManager, {});
    h.choices->Initialize(story, view, player, {}, {});
    h.checkpoint->Initialize(story, view, player, "ch1");
    if (h.pause)
        h.pause->Initialize(story, view, player, subtitles, {}, {});
    h.playback->Initialize(story, view, player, h.jumps, {}, h.video, {}, h.choices, {}, h.checkpoint, {});
    h.processing->Initialize(story, view, player, {}, {}, h.choices, {}, {}, {}, h.checkpoint, h.jumps, {}, {}, {},
                             h.routing);
    h.routing->Initialize(story, view, player, h.choices, {}, {}, {}, h.jumps, jumpManager);
    h.video->Initialize(story, view, player, subtitles, nullptr, {}, {}, h.choices, {}, {}, {}, {}, {}, {}, {}, {});
    return h;
}

/// Runs frames until `done` holds, at most `seconds`; whether it came to hold.
inline bool Within(EngineRun& run, float seconds, const std::function<bool()>& done) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (done())
            return true;
        run.Frames(1);
    }
    return done();
}

}  // namespace Reelplot::Testing
