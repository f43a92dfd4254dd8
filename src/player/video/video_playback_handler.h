#pragma once

#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "player/handlers/base_node_handler.h"
#include "player/video/video_render_strategy.h"
#include "story/story_data.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Reelplot {

class AdIntegrationService;
class BGMHandler;
class CardHandler;
class ChoiceHandler;
class DialogHandler;
class HackHandler;
class InputHandler;
class PreloadHandler;
class RandomTimeHandler;
class StoryPlayer;
class SubtitleController;
class VariableEffectHandler;
class VideoSpeedController;

/// Plays one video node of the running chapter on the in-play screen: announces it, clears what belonged to the
/// previous node, loads the clip (or shows the still image), prepares it with retries, binds it to a render texture,
/// starts it at the chosen speed and watches for its end. Whatever keeps a clip from playing skips its node, as if
/// the clip had ended. Every routine and monitor is bound to the node it was started for.
class VideoPlaybackHandler final : public BaseNodeHandler {
public:
    static constexpr int PreloadMaxDepth = 48;

    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> storyPlayer,
                    Handle<SubtitleController> subtitleController, std::shared_ptr<IVideoRenderStrategy> renderStrategy,
                    Handle<VariableEffectHandler> variableEffectHandler, Handle<RandomTimeHandler> randomTimeHandler,
                    Handle<ChoiceHandler> choiceHandler, Handle<CardHandler> cardHandler,
                    Handle<HackHandler> hackHandler, Handle<DialogHandler> dialogHandler, Handle<BGMHandler> bgmHandler,
                    Handle<InputHandler> inputHandler, Handle<PreloadHandler> preloadHandler,
                    Handle<VideoSpeedController> videoSpeedController, Handle<AdIntegrationService> adService);
    using BaseNodeHandler::Initialize;

    // Playing a node.
    void PlayVideoNode(NodeRef<VideoNode> node);
    /// With `fastSwitch`, the previous clip is let go of without waiting frames for it.
    Routine PlayVideoNodeRoutine(NodeRef<VideoNode> node, bool fastSwitch = false);
    Routine PlayBlackScreenNodeRoutine(NodeRef<VideoNode> node);
    /// The next node played switches from the running clip without waiting for it to let go (one use).
    void SetPendingFastVideoSwitch(bool value) { pendingFastVideoSwitch = value; }
    void ForceStopCurrentVideoPlayer(const std::string& reason, bool forceStop);
    void OnVideoError(VideoPlayer* source, const std::string& message);
    void PlayVideoError(VideoPlayer& source, const std::string& message);
    void OnVideoSpeedChanged(float speed);
    void OnUnlockTripleSpeedByAd();

    // The end of a clip.
    void OnVideoStarted(VideoPlayer* player);
    void OnVideoPrepared(VideoPlayer* player);
    void OnVideoFinished(VideoPlayer* vp);
    void TriggerVideoFinished();
    bool TryTriggerCompleteByMonitor(const std::string& nodeId);
    Routine MonitorVideoPlayback(NodeRef<VideoNode> node);
    Routine MonitorCompleteCondition(NodeRef<VideoNode> node);
    void OnSubtitlesComplete();
    bool AreSubtitlesComplete(const VideoNode& node) const;
    /// Forgets the ends still to come for the node being left by a jump: the one kept for the resume and those its
    /// watches would report, so that its successor does not play over the jump's target.
    void DiscardPendingEnd();

    // Choices during a clip.
    void CheckForEarlyOptions(NodeRef<VideoNode> currentNode);
    void CheckForStartingOptions(NodeRef<VideoNode> currentNode);
    void EnsureEarlyEffectCacheForNode(const std::string& nodeId);
    void ShowEndOfVideoChoicesForLoopNode(NodeRef<VideoNode> finishedNode, std::shared_ptr<StoryData> document);
    bool HasEligibleNextVideoForLoopNode(const VideoNode* loopNode, const StoryData* document) const;
    Routine MonitorLoopingVideoRealtimeRouting(NodeRef<VideoNode> node);

    // The lock-cracking games during a clip.
    /// Opens the game of the node's first early hack successor that may run; `skipDisplayed` passes over hack nodes
    /// whose game was already opened.
    void RunEarlyHacksOf(const VideoNode& node, const std::shared_ptr<StoryData>& document, bool skipDisplayed);

    // The next clip, loaded ahead.
    const VideoNode* FindFirstNonBlackVideoNode(const std::string& nodeId, std::set<std::string>& visited, int depth,
                                                const StoryData* data) const;
    const VideoNode* GetNextVideoNodeForPreload(const VideoNode* currentNode) const;
    void StartPreloadNextVideo(const VideoNode* currentNode);
    void RegisterPreloadedClipForNode(const std::string& nodeId, const std::string& videoClipPath);
    bool TryConsumePreloadedClip(const std::string& nodeId, VideoClipRef& clip);
    /// The screen's player takes the decoding prepared ahead when it is of its clip; the preload lets go of the rest.
    void HandOverPreparedAhead(VideoPlayer* screenPlayer);

    /// The loader's path for a node's clip path: resource prefixes cut, a bare name put in the story clips' folder,
    /// the extension removed.
    static std::string NormalizeClipPath(const std::string& videoClipPath);

    Handle<StoryPlayer> storyPlayer;
    Handle<SubtitleController> subtitleController;
    std::shared_ptr<IVideoRenderStrategy> renderStrategy;
    Handle<VariableEffectHandler> variableEffectHandler;
    Handle<RandomTimeHandler> randomTimeHandler;
    Handle<ChoiceHandler> choiceHandler;
    Handle<CardHandler> cardHandler;
    Handle<HackHandler> hackHandler;
    Handle<DialogHandler> dialogHandler;
    Handle<BGMHandler> bgmHandler;
    Handle<InputHandler> inputHandler;
    Handle<PreloadHandler> preloadHandler;
    Handle<VideoSpeedController> videoSpeedController;
    Handle<AdIntegrationService> adService;
    std::string lastPlayedNodeId;
    std::string lastOverlayClearedNodeId;
    RoutineHandle currentPlayRoutine;
    std::string lastVideoStartedNodeId;
    RoutineHandle loopingRealtimeRouteRoutine;
    float lastVideoStartedTime = 0;
    bool isHandlingVideoFinished = false;
    bool isTriggeredByCompleteMonitor = false;
    std::string earlyEffectCacheNodeId;
    std::set<std::string> displayedEarlyEffectNodeIds;
    Handle<RenderTexture> currentVideoTexture;
    Handle<RenderTexture> nextVideoTexture;
    std::string preloadedNextNodeId;
    VideoClipRef preloadedNextClip;
    /// A hidden player, made on first need, that prepares the preloaded clip: opens it and decodes its first picture
    /// while the current clip plays, so that the switch finds the clip proven playable and its file already read.
    Handle<VideoPlayer> preloadPlayer;
    /// Consumed by the next `PlayVideoNode`.
    bool pendingFastVideoSwitch = false;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    std::shared_ptr<StoryData> Document() const;
    NodeRef<VideoNode> FindVideoNode(const std::string& nodeId) const;
    void StopRandomTime();
    void MakeNodeCurrent(const VideoNode& node);
    void ClearPreviousOverlay(const VideoNode& node);
    void ResumeStillPlayingNode();
    void BeginVisit();
    void StopNodeRoutines();
    void EmptyPlayer();
    /// Stops what the node before left running: its routines, lines, clip, random time and task list.
    void LeaveEarlierNode(const VideoNode& node, bool fastSwitch);
    void AnnounceNode(NodeRef<VideoNode> node);
    void StartPlayRoutine(NodeRef<VideoNode> node, bool fastSwitch);
    Routine ReleasePreviousClip(bool fastSwitch);
    Routine LoadNodeClip(NodeRef<VideoNode> node, std::shared_ptr<bool> loaded);
    /// The preloaded clip, else one loaded now from the path or the preview folder; null when none is there.
    /// `preloaded` tells whether the preload held the node's clip, whose prepared decoding the screen then takes.
    VideoClipRef ClipAtHand(const std::string& nodeId, const std::string& path, bool& preloaded);
    /// Leaves `arrived` null when nothing could be loaded, the node then passed over or its processing ended.
    Routine LoadClipInBackground(NodeRef<VideoNode> node, std::string path, std::shared_ptr<VideoClipRef> arrived);
    Routine PrepareNodeClip(NodeRef<VideoNode> node, std::shared_ptr<bool> goOn);
    Routine ReopenForRetry();
    Routine PrepareOnce(std::shared_ptr<bool> errored);
    void LogPrepareFailure(int attempt, bool errored);
    void UnlockTripleSpeedAfterConfirm();
    void ApplyBoundOverrides(const VideoNode& node);
    void ResetStartState();
    void SkipNode(NodeRef<VideoNode> node, bool resetPlayState);
    void BindRenderTexture();
    void PlayBackgroundMusic(NodeRef<VideoNode> node);
    void StartClip(NodeRef<VideoNode> node);
    void ArmFollowUps(NodeRef<VideoNode> node);
    void UnlockMemoryOf(const VideoNode& node);
    void MarkStartedForSkip();
    void HandleFinished(VideoPlayer* vp);
    /// With no clip announced as played: whether the current node's end is its own, not a late one of the clip
    /// before.
    bool CurrentNodeCountsAsFinished(VideoPlayer* engine);
    /// False for the spurious ends some players report at a clip's start.
    bool IsGenuineEnd(VideoPlayer* vp, VideoPlayer& engine);
    /// The finished clip's start and routine are forgotten; its node id stays for the next node's clean-up.
    void ForgetFinishedPlayback();
    void MoveOnFromFinished(const std::string& finishedId);
    /// The clip of a dialogue node ended while its dialogue shows: the node goes on only when both are done.
    void MoveOnFromDialogueClip(const NodeRef<VideoNode>& node);
    /// Opens the dialogue of a dialogue node whose box did not come up by itself once the clip plays.
    Routine BackupDialogCheckAfterPlayVideo(NodeRef<VideoNode> node);
    Routine ProcessEndAfterResume(std::string nodeId);
    std::vector<NodeRef<ChoiceNode>> DrawEarlyProbabilityChoices(const std::vector<NodeRef<ChoiceNode>>& candidates);
    /// Shows the candidates that hold, or show while they do not; a probability choice only once drawn.
    void ShowEarlyChoicesOf(const VideoNode& node, const std::vector<NodeRef<ChoiceNode>>& candidates,
                            const std::string& caller);
    void ShowChoicesOf(const VideoNode& node, std::vector<NodeRef<ChoiceNode>> choices, const std::string& caller);
    /// The node's early effect nodes whose conditions hold, each once per visit of the node.
    void PlayEarlyEffects(const VideoNode& node, const std::shared_ptr<StoryData>& document);
    void LoadIntoPreloadSlot(const std::string& nodeId, const std::string& videoClipPath);
    void PrepareAhead(const VideoClip& clip);
    void ReleasePreparedAhead();

    /// Real time since start-up, in seconds.
    static float RealTime();

    /// The end handling met while the story was paused, acted on when it resumes.
    std::string endPendingWhilePausedNodeId;
    /// The early probability choices drawn in this visit of the node, and those that won: both early checks show
    /// the one draw.
    std::set<std::string> earlyDrawnIds;
    std::set<std::string> earlyDrawWinners;
};

}  // namespace Reelplot
