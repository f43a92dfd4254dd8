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

// What a node asks of the bar (show it, collapse it, or leave it as it is) is carried out on the currency bar, which
// comes with the currency system that this game does not have yet; without a bar there is nothing to show or collapse.

void CurrencyViewVisibilityHandler::OnVideoNodePlayed(NodeRef<VideoNode> /*node*/) {}

void CurrencyViewVisibilityHandler::ResetForStoryClear() {}

}  // namespace Reelplot
