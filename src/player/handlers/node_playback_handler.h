#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/variable_effect.h"

#include <string>
#include <vector>

namespace Reelplot {

class StoryPlayer;
class JumpHandler;
class DialogHandler;
class VideoPlaybackHandler;
class BGMHandler;
class ChoiceHandler;
class VariableEffectHandler;
class CheckpointHandler;
class AdIntegrationService;

/// The one place where a node is played by id: it resolves a jump, makes the node current everywhere, cleans the
/// previous node's screen, saves a checkpoint, applies the node's effects and hands the node to its kind's path.
class NodePlaybackHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<JumpHandler> jump, Handle<DialogHandler> dialog, Handle<VideoPlaybackHandler> videoPlayback,
                    Handle<BGMHandler> bgm, Handle<ChoiceHandler> choice, Handle<VariableEffectHandler> variableEffect,
                    Handle<CheckpointHandler> checkpoint, Handle<AdIntegrationService> ads);

    /// Plays a video, choice or background-music node; `applyEffects` says whether the node's own variable effects
    /// are applied. The story player's ad-button and node-playing notices reach their listeners of the moment first.
    void PlayNode(const std::string& nodeId, bool applyEffects);
    /// The story player's fallback for an id that names no playable node; false when it found none.
    bool HandleNodeNotFound(const std::string& nodeId, bool applyEffects, const std::string& context);
    void ForceStopCurrentVideoPlayer(const std::string& reason, bool forceStop);
    /// Clears what the previous node left on screen; a selective clean-up keeps the choice buttons and the
    /// displayed set, and a preserved display keeps everything.
    void CleanupUIForNewNode(bool preserveDisplay, bool useSelectiveChoiceCleanup);
    std::string GetLastCheckpointBeforeCurrent() const;
    /// Hand the node to the story player's achievement, system switch and panel handlers, when it holds them.
    void TryUnlockAchievement(const NodeRef<BaseNode>& node);
    void TryActivateDeactivateSystems(const NodeRef<BaseNode>& node);
    void TryOpenPanels(const NodeRef<BaseNode>& node);
    /// Which effects a trace line lists: those without a variable, and those of chapter-constant variables.
    static bool ShouldLogSingleEffectTrace(const VariableEffect& effect);

    Handle<StoryPlayer> storyPlayer;
    Handle<JumpHandler> jumpHandler;
    Handle<DialogHandler> dialogHandler;
    Handle<VideoPlaybackHandler> videoPlaybackHandler;
    Handle<BGMHandler> bgmHandler;
    Handle<ChoiceHandler> choiceHandler;
    Handle<VariableEffectHandler> variableEffectHandler;
    Handle<CheckpointHandler> checkpointHandler;
    Handle<AdIntegrationService> adService;

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}

private:
    void RaiseNotices();
    /// An ad-gated video node starts its ad, then plays at once.
    void PlayVideoNodeAfterItsAd(const NodeRef<VideoNode>& video);
    void MakeCurrent(const std::string& id);
    /// Tells the video playback whether the next clip may replace the running one without stopping it first.
    void PrepareVideoSwitch(const StoryData& story, const std::string& previousId, const std::string& id,
                            const NodeRef<VideoNode>& video);
    void CleanUpForNode(const std::string& previousId, const std::string& id, const NodeRef<VideoNode>& video,
                        const StoryData& story);
    void UpdateResidentVariables(const NodeRef<VideoNode>& video);
    void SaveCheckpoint(const std::string& id);
    /// While a memory replays, the chapter's saved progress is not written.
    static bool IsReplayingMemory();
    void ApplyNodeEffects(const std::vector<VariableEffect>& effects);
};

}  // namespace Reelplot
