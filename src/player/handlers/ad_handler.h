#pragma once

#include "player/handlers/base_node_handler.h"
#include "story/card_node.h"
#include "story/story_data.h"

#include <string>

namespace Reelplot {

class StoryPlayer;
class AdIntegrationService;
class AdManager;
class CardHandler;

/// Follows whether an ad is on screen, and carries a card that the story player hands it through its ad step.
class AdHandler : public BaseNodeHandler {
public:
    using BaseNodeHandler::Initialize;
    void Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> view, Handle<StoryPlayer> player,
                    Handle<AdIntegrationService> ads, Handle<CardHandler> cards);

    void OnAdShow() { isAdShowing = true; }
    void OnAdClose() { isAdShowing = false; }
    bool IsAdShowing() const { return isAdShowing; }

    /// An ad-gated card continues once its ad was watched; a failed ad replays the current node.
    void HandleAdCard(NodeRef<CardNode> cardNode, const std::string& targetNodeId);

    Handle<StoryPlayer> storyPlayer;
    Handle<AdIntegrationService> adService;
    /// Missing after the first wiring, which comes before the card handler's; the next wiring sets it.
    Handle<CardHandler> cardHandler;

protected:
    void SubscribeEvents() override;
    void UnsubscribeEvents() override;

private:
    void ContinueWithoutAd(const CardNode& cardNode, const std::string& targetNodeId);

    bool isAdShowing = false;
    Handle<AdManager> subscribedManager;
};

}  // namespace Reelplot
