#include "player/handlers/ad_handler.h"

#include "foundation/log_manager.h"
#include "player/handlers/card_handler.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"

#include <utility>

namespace Reelplot {

void AdHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView, Handle<StoryPlayer> player,
                           Handle<AdIntegrationService> ads, Handle<CardHandler> cards) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    adService = std::move(ads);
    cardHandler = std::move(cards);
}

void AdHandler::SubscribeEvents() {
    // The ad manager whose show and close events the flag follows is not part of this game.
    LogManager::LogError("【AdHandler】AdManager实例不存在，无法订阅广告事件", LogTag::General);
}

void AdHandler::HandleAdCard(NodeRef<CardNode> cardNode, const std::string& targetNodeId) {
    if (!cardNode) {
        LogManager::LogError("【AdHandler】HandleAdCard: 卡牌节点为空", LogTag::General);
        return;
    }
    if (!cardNode->requireAd) {
        ContinueWithoutAd(*cardNode, targetNodeId);
        return;
    }
    // The ad service that would play the card's ad comes with the advertising system, which this game does not
    // have yet.
    LogManager::LogError("【AdHandler】AdIntegrationService 未初始化", LogTag::General);
    if (view)
        view->ShowToast("广告系统未初始化，请重启游戏");
}

void AdHandler::ContinueWithoutAd(const CardNode& cardNode, const std::string& targetNodeId) {
    if (cardHandler)
        cardHandler->PlayNextNode(targetNodeId, cardNode.nodeId);
    else if (storyPlayer)
        storyPlayer->PlayNextNode(targetNodeId, cardNode.nodeId);
}

}  // namespace Reelplot
