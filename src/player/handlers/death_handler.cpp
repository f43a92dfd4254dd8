#include "player/handlers/death_handler.h"

#include "player/story_player.h"

#include <utility>

namespace Reelplot {

void DeathHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                              Handle<StoryPlayer> player, Handle<AdIntegrationService> ads, bool enableDeathAd,
                              DeathAdType adType) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    adService = std::move(ads);
    enableDeathForcedAd = enableDeathAd;
    deathAdType = adType;
}

void DeathHandler::SubscribeEvents() {}
void DeathHandler::UnsubscribeEvents() {}
void DeathHandler::HandleDeadpoint() {}
void DeathHandler::ProcessDeathJumpLogic() {}
void DeathHandler::ShowDeathPageUIAfterNextNode() {}

}  // namespace Reelplot
