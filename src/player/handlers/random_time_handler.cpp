#include "player/handlers/random_time_handler.h"

#include "player/story_player.h"

#include <utility>

namespace Reelplot {

void RandomTimeHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                   Handle<StoryPlayer> player) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
}

void RandomTimeHandler::SubscribeEvents() {}
void RandomTimeHandler::UnsubscribeEvents() {}
void RandomTimeHandler::OnVideoNodePlayed(NodeRef<VideoNode>) {}
void RandomTimeHandler::OnVideoStarted(Engine::VideoPlayer*) {}
void RandomTimeHandler::StopRandomTimeTimer() {}
void RandomTimeHandler::OnPause() {}
void RandomTimeHandler::OnResume() {}

}  // namespace Reelplot
