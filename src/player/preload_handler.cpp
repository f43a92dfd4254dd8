/*
 * Connects the handler to the event for played video nodes and keeps the loader it is given; the
 * two methods that take a node do nothing.
 */
#include "player/preload_handler.h"

#include "loading/load_manager.h"
#include "player/story_player_event_bus.h"

namespace Reelplot {

void PreloadHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView, LoadManager* loader) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    loadManager = loader;
}

void PreloadHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &PreloadHandler::OnVideoNodePlayed);
}

// Names the same object and method as the Add above, which is what identifies the subscription.
void PreloadHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &PreloadHandler::OnVideoNodePlayed);
}

void PreloadHandler::OnVideoNodePlayed(NodeRef<VideoNode>) {}

void PreloadHandler::StartLayeredPreload(NodeRef<VideoNode>) {}

}  // namespace Reelplot
