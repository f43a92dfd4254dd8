#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/base_node.h"
#include "story/video_node.h"

#include <string>
#include <vector>

namespace Reelplot {

class StoryPlayer;

/// Gives clip nodes their per-second variable changes and their variable bars, and applies a node's overrides of
/// variables' bounds when a choice or card is carried out.
class VariableEffectHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player);

    /// The announced node's bars, then its rate effects.
    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    void StartVariableRateEffects(NodeRef<VideoNode> node);
    /// Stops the running rate effects; callers name themselves for the trace.
    void StopVariableRateEffects(const std::string& caller);
    /// Applies each running effect once, its change scaled by `steps`.
    void ApplyVariableRateSteps(int steps);
    /// Stores the node's maximum, then minimum overrides of variables' bounds.
    void ApplyNodeValueOverrides(const BaseNode* node);
    void CreateAndShowVariableBar(NodeRef<VideoNode> node);
    void ClearVariableBar();

    void Update() override;
    void OnDisable() override;

    Handle<StoryPlayer> storyPlayer;
    std::vector<VariableRateEffect> activeRateEffects;
    bool isRateEffectActive = false;
    std::string activeRateEffectNodeId;
    /// Game time gathered towards the next step, in seconds.
    float rateEffectTimer = 0;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void UpdateVariableBars(const VideoNode& node);
    void UpdateRateEffects(const NodeRef<VideoNode>& node);
};

}  // namespace Reelplot
