/*
 * Prepares the view for play. The video player comes first because the subtitle setup is handed
 * it, and a repeated call only fills in what is still lacking.
 */
#include "player/ui_initialization_handler.h"

#include "engine/scene/rect_transform.h"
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
    if (!view->IsSubtitleInitialized())
        view->InitializeSubtitle(&view->Object().Transform(), view->GetVideoPlayer());
}

}  // namespace Reelplot
