#pragma once

#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"
#include "story/video_node.h"

#include <string>

namespace Reelplot {

namespace Engine {
class VideoPlayer;
}  // namespace Engine

class StoryPlayer;

/// Ends a clip node early at a moment drawn between its random-time bounds, counted in seconds of the node's own
/// unpaused playback: pauses, buffering and stops add nothing, however often they happen.
class RandomTimeHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player);

    /// Arms the timer for a node with the event (drawing its target), disarms it for any other node.
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// Starts the watcher when the armed node's clip starts.
    void OnVideoStarted(Engine::VideoPlayer* player);
    /// Stops the watcher and disarms; never fails.
    void StopRandomTimeTimer();
    void OnPause();
    void OnResume();

    Handle<StoryPlayer> storyPlayer;
    bool randomTimerArmed = false;
    float currentRandomTargetSeconds = 0;
    /// Game time of the watcher's start or the story's last resume; 0 when disarmed.
    float randomStartRealTime = 0;
    /// Playing time of the armed node gathered before the last pause or clip restart; 0 when disarmed.
    float pausedElapsedTime = 0;

    bool IsWatching() const { return static_cast<bool>(randomTimeRoutine); }

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    Routine RandomTimeRoutine(std::string nodeId, float target);
    std::string HandlerNodeId() const;
    std::shared_ptr<StoryData> CurrentStory() const;
    void Fire();

    RoutineHandle randomTimeRoutine;
    /// Playing time the running watcher has counted so far, including what it began with.
    float watcherElapsed = 0;
    bool watcherCounting = false;
    /// The view whose clip-start event is listened to.
    Handle<StoryPlayerView> subscribedView;
};

}  // namespace Reelplot
