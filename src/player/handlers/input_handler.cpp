#include "player/handlers/input_handler.h"

#include "player/story_player.h"
#include "player/view/story_player_view.h"

#include <utility>

namespace Reelplot {

void InputHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                              Handle<StoryPlayer> player, Handle<Engine::VideoPlayer> clipPlayer) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    videoPlayer = std::move(clipPlayer);
    if (!videoPlayer && view)
        videoPlayer = view->GetVideoPlayer();
}

void InputHandler::CheckInput() {}

void InputHandler::HandleScreenTap() {}

bool InputHandler::IsPointerOverUIButton() const {
    return false;
}

void InputHandler::ResetDoubleClickState() {
    doubleClickCount = 0;
    lastDoubleClickTime = 0;
    lastDoubleClickSuccessTime = 0;
}

}  // namespace Reelplot
