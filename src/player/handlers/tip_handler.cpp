#include "player/handlers/tip_handler.h"

#include <utility>

namespace Reelplot {

void TipHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                            Handle<AdIntegrationService> ads) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    adService = std::move(ads);
}

}  // namespace Reelplot
