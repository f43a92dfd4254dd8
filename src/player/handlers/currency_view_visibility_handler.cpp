#include "player/handlers/currency_view_visibility_handler.h"

#include "player/story_player_event_bus.h"

namespace Reelplot {

void CurrencyViewVisibilityHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &CurrencyViewVisibilityHandler::OnVideoNodePlayed);
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &CurrencyViewVisibilityHandler::OnVideoNodePlayed);
}

void CurrencyViewVisibilityHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &CurrencyViewVisibilityHandler::OnVideoNodePlayed);
}

}  // namespace Reelplot
