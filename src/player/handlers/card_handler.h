#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/card_node.h"
#include "story/video_node.h"

#include <functional>
#include <string>

namespace Reelplot {

class StoryPlayer;
class AdIntegrationService;
class VariableEffectHandler;
class NodePlaybackHandler;

/// Settles the card the player took: a dead-point card dies, an ad-gated card asks first, and any other card applies
/// its consequences once and moves the story to its target. It also shows the early cards of a clip.
class CardHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<AdIntegrationService> ads, Handle<VariableEffectHandler> variableEffects,
                    Handle<NodePlaybackHandler> nodePlayback);

    void OnVideoNodePlayed(NodeRef<VideoNode> node);
    void ShowCardNodes(const std::vector<NodeRef<CardNode>>& cardNodes);
    /// The screen's card event; the target is the card's first next node id, empty when it has none.
    void OnCardSelected(NodeRef<CardNode> node, std::string targetNodeId);
    void HandleCardWithAdService(const NodeRef<CardNode>& node, const std::string& targetNodeId);
    void ShowCardAdConfirmationDialog(const NodeRef<CardNode>& node, const std::string& targetNodeId,
                                      std::function<void()> onConfirm);
    void CleanupUIForCard();
    void HandleNormalCard(const NodeRef<CardNode>& node, const std::string& targetNodeId);
    /// Continues after a card: `lastCardNode` is the card's id, which finds the card whose consequences apply.
    void PlayNextNode(const std::string& nextNodeId, const std::string& lastCardNode);

    Handle<StoryPlayer> storyPlayer;
    Handle<AdIntegrationService> adService;
    Handle<VariableEffectHandler> variableEffectHandler;
    Handle<NodePlaybackHandler> nodePlaybackHandler;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    std::shared_ptr<StoryData> CurrentStoryData() const;
    void ApplyValueOverrides(const CardNode& node);
    void ApplyEffects(const CardNode& node);
    void RunCardHooks(const NodeRef<CardNode>& node);
    /// True when the target is a checkpoint clip, whose request has then been raised.
    bool RequestCheckpointTarget(const std::string& targetNodeId, const NodeRef<CardNode>& card);
    void StopRateEffectsAndResume();
    void PlayTarget(const std::string& nextNodeId);
    void RunConfirmedSteps(const NodeRef<CardNode>& node, const std::string& targetNodeId);

    Handle<StoryPlayerView> subscribedView;
};

}  // namespace Reelplot
