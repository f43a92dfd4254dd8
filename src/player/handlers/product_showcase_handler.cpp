/*
 * Keeps the showcase controller in step with the video nodes announced on the story player's event
 * bus: a showcase node starts it, and another video node ends a showcase still active. The bus is
 * reached without a handle and the controller is looked up per event, so Initialize can assign the
 * controller after the base call.
 */
#include "player/handlers/product_showcase_handler.h"

#include "foundation/log_manager.h"
#include "player/story_player_event_bus.h"

#include <utility>

namespace Reelplot {

void ProductShowcaseHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                                        Handle<ProductShowcase> controller) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    productShowcaseController = std::move(controller);
}

void ProductShowcaseHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &ProductShowcaseHandler::OnVideoNodePlayed);
}

void ProductShowcaseHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &ProductShowcaseHandler::OnVideoNodePlayed);
}

void ProductShowcaseHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    if (!node)
        return;
    if (!node->isProductShowcase) {
        // Asking first spares the controller a stop request for each plain video in a row.
        if (productShowcaseController && productShowcaseController->IsShowcaseActive())
            productShowcaseController->StopShowcase();
        return;
    }
    if (productShowcaseController)
        StartProductShowcase(std::move(node));
    else
        LogManager::LogWarning("[ProductShowcaseHandler] 带货控制器为空，无法启动带货展示: " + node->nodeId,
                               LogTag::ProductShowcase);
}

void ProductShowcaseHandler::StartProductShowcase(NodeRef<VideoNode> node) {
    // Both checks are repeated here because this method is public and can be called without
    // passing through OnVideoNodePlayed.
    if (!node) {
        LogManager::LogError("[ProductShowcaseHandler] StartProductShowcase: node为null", LogTag::ProductShowcase);
        return;
    }
    if (!productShowcaseController) {
        LogManager::LogError("[ProductShowcaseHandler] 带货控制器未设置，无法启动展示", LogTag::ProductShowcase);
        return;
    }
    productShowcaseController->StartShowcase(std::move(node));
}

void ProductShowcaseHandler::StopProductShowcase() {
    if (productShowcaseController)
        productShowcaseController->StopShowcase();
}

}  // namespace Reelplot
