#pragma once

#include "engine/scene/routine.h"
#include "player/handlers/base_node_handler.h"
#include "story/story_data.h"
#include "story/video_node.h"

#include <cstdint>
#include <string>

namespace Reelplot {

class StoryPlayer;
class DialogHandler;
class SubtitleController;
class RandomTimeHandler;
class VideoPlaybackHandler;

enum class ImagePhase { Idle = 0, Start = 1, Mid = 2, End = 3 };

/// Gives a still-picture node its course, as nothing ends it by itself: a short sequence counted in frames once the
/// node is announced, then the node is completed: its starting options come up and the next node is requested.
class ImageNodeHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<DialogHandler> dialog, Handle<SubtitleController> subtitles,
                    Handle<RandomTimeHandler> randomTime, Handle<VideoPlaybackHandler> videoPlayback);

    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    /// Restarts the sequence for the node.
    void StartImagePhaseFlow(NodeRef<VideoNode> node);
    /// Stops the sequence without completing its node.
    void StopImagePhaseFlow();
    void OnImageNodeComplete(NodeRef<VideoNode> node);
    /// The story resumed: a node completed during the pause that is still current now asks for its successor.
    void OnStoryResumed();

    ImagePhase CurrentImagePhase() const { return currentImagePhase; }

    Handle<StoryPlayer> storyPlayer;
    Handle<DialogHandler> dialogHandler;
    Handle<SubtitleController> subtitleController;
    Handle<RandomTimeHandler> randomTimeHandler;
    Handle<VideoPlaybackHandler> videoPlaybackHandler;
    int32_t imagePhaseStartFrameCount = 1;
    int32_t imagePhaseMidFrameCount = 4;

    static constexpr const char* ProcessNextPlayingGuardLogPrefix = "【ProcessNext-PlayingGuard】";

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    Routine ImagePhaseRoutine(NodeRef<VideoNode> node);
    NodeRef<VideoNode> ResolveNode(const NodeRef<VideoNode>& node) const;
    void LogCompletion(const VideoNode& node, const NodeRef<VideoNode>& resolved) const;
    void RequestNextNode(const NodeRef<VideoNode>& resolved);
    /// Brings up the dialogue of a dialogue node and waits, a few frames at most, for its box.
    Routine AwaitDialogue();
    bool IsDialogueUp() const;
    /// The node waits for its dialogue: its end is left to the dialogue, or to the tap on the finished box.
    bool LeaveToDialogue(const NodeRef<VideoNode>& resolved);

    ImagePhase currentImagePhase = ImagePhase::Idle;
    RoutineHandle imagePhaseRoutine;
    /// The node of the running sequence.
    std::string imagePhaseNodeId;
    /// A node completed while the story was paused, whose successor is still to be requested.
    NodeRef<VideoNode> completedDuringPause;
};

}  // namespace Reelplot
