/*
 * Pauses the running story and opens the shop over it; a missing shop controller ends the call
 * before the pause, so the story is not left paused without a shop to resume it.
 */
#include "player/shop_handler.h"

#include "foundation/log_manager.h"
#include "player/pause_handler.h"
#include "shop/shop_controller.h"

namespace Reelplot {

void ShopHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                             Handle<StoryPlayer> player, Handle<ShopController> shop, Handle<PauseHandler> pause) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    shopController = std::move(shop);
    pauseHandler = std::move(pause);
}

void ShopHandler::OpenShop() {
    if (!shopController) {
        LogManager::LogError("商店控制器未设置，无法打开商店", LogTag::StoryPlayer);
        return;
    }
    // Without a pause handler the shop still opens.
    if (pauseHandler)
        pauseHandler->PauseStory();
    // The shop resumes the story when it closes.
    shopController->OpenShop();
}

}  // namespace Reelplot
