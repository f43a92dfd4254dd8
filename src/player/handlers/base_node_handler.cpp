/*
 * Ties a handler's event subscriptions to initialising, enabling, disabling and destroying it.
 */
#include "player/handlers/base_node_handler.h"

namespace Reelplot {

void BaseNodeHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView) {
    if (storyData || view)
        UnsubscribeEvents();
    storyData = std::move(data);
    view = std::move(newView);
    SubscribeEvents();
}

void BaseNodeHandler::OnDestroy() {
    UnsubscribeEvents();
}

void BaseNodeHandler::OnDisable() {
    UnsubscribeEvents();
}

void BaseNodeHandler::OnEnable() {
    // Enabled before Initialize has supplied both, it stays unsubscribed; Initialize subscribes
    // later.
    if (!storyData || !view)
        return;
    UnsubscribeEvents();
    SubscribeEvents();
}

}  // namespace Reelplot
