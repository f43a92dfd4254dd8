/*
 * Tracks ad visibility through the ad manager's show and close events, and sends a card on to its
 * target node either directly or after an ad. HandleAdCard decides which; the ad service then gets
 * one callback for success and one for failure. Both the ungated path and a watched ad end in
 * ContinueWithoutAd, which prefers the card handler over the story player.
 */
#include "player/handlers/ad_handler.h"

#include "ads/ad_integration_service.h"
#include "ads/ad_manager.h"
#include "foundation/log_manager.h"
#include "player/handlers/card_handler.h"
#include "player/story_player.h"
#include "player/view/story_player_view.h"

#include <utility>

namespace Reelplot {

void AdHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView, Handle<StoryPlayer> player,
                           Handle<AdIntegrationService> ads, Handle<CardHandler> cards) {
    // The base call subscribes at once, before the three handles below are stored, so
    // SubscribeEvents must not rely on them.
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    adService = std::move(ads);
    cardHandler = std::move(cards);
}

void AdHandler::SubscribeEvents() {
    AdManager* manager = AdManager::Instance();
    if (!manager) {
        LogManager::LogError("【AdHandler】AdManager实例不存在，无法订阅广告事件", LogTag::General);
        return;
    }
    // Remembered so that the listeners are later removed from the manager they were added to,
    // whatever Instance returns by then.
    subscribedManager = manager;
    manager->onAdShow.Add(this, &AdHandler::OnAdShow);
    manager->onAdClose.Add(this, &AdHandler::OnAdClose);
}

void AdHandler::UnsubscribeEvents() {
    if (AdManager* manager = subscribedManager.Get()) {
        manager->onAdShow.Remove(this, &AdHandler::OnAdShow);
        manager->onAdClose.Remove(this, &AdHandler::OnAdClose);
    }
    // With the handle empty, a second call removes nothing.
    subscribedManager = {};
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
    AdIntegrationService* ads = adService.Get();
    if (!ads) {
        LogManager::LogError("【AdHandler】AdIntegrationService 未初始化", LogTag::General);
        if (view)
            view->ShowToast("广告系统未初始化，请重启游戏");
        return;
    }
    // The callbacks hold their own copies of the node reference and target id, so they don't
    // depend on this call's arguments still existing.
    ads->PlayChoiceAd(cardNode, targetNodeId,
                      WhileAlive(this,
                                 [this, cardNode, targetNodeId] {
                                     LogManager::Log("【AdHandler】卡牌广告观看完成: " + cardNode->nodeId,
                                                     LogTag::General);
                                     ContinueWithoutAd(*cardNode, targetNodeId);
                                 }),
                      WhileAlive(this, [this, cardNode] {
                          LogManager::LogError("【AdHandler】卡牌广告播放失败: " + cardNode->nodeId, LogTag::General);
                          if (view)
                              view->ShowToast("广告播放失败，重新播放当前节点");
                          // Replays the player's current node, which need not be the card; an
                          // empty id replays nothing.
                          if (StoryPlayer* player = storyPlayer.Get(); player && !player->currentNodeId.empty())
                              player->PlayNode(player->currentNodeId, true);
                      }));
}

void AdHandler::ContinueWithoutAd(const CardNode& cardNode, const std::string& targetNodeId) {
    if (cardHandler)
        cardHandler->PlayNextNode(targetNodeId, cardNode.nodeId);
    else if (storyPlayer)
        storyPlayer->PlayNextNode(targetNodeId, cardNode.nodeId);
}

}  // namespace Reelplot
