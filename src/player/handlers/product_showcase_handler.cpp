#include "player/handlers/product_showcase_handler.h"

#include "player/story_player_event_bus.h"

#include <utility>

namespace Reelplot {

void ProductShowcaseHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                        Handle<ProductShowcaseController> controller) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    productShowcaseController = std::move(controller);
}

void ProductShowcaseHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &ProductShowcaseHandler::OnVideoNodePlayed);
}

void ProductShowcaseHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &ProductShowcaseHandler::OnVideoNodePlayed);
}

}  // namespace Reelplot
