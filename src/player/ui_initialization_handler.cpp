#include "player/ui_initialization_handler.h"

#include "foundation/log_manager.h"
#include "player/view/story_player_view.h"

namespace Reelplot {

void UIInitializationHandler::InitializeUI() {
    if (!view) {
        LogManager::LogError("StoryPlayerView未设置", LogTag::StoryPlayer);
        return;
    }
    if (!view->GetVideoPlayer())
        view->InitializeVideoPlayer();
    // The subtitles set themselves up with their controller, which this build's screen does not carry yet.
}

}  // namespace Reelplot
