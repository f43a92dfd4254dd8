#include "player/handlers/ad_handler.h"

#include "foundation/log_manager.h"
#include "player/story_player.h"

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

}  // namespace Reelplot
