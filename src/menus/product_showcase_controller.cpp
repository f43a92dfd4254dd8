#include "menus/product_showcase_controller.h"

#include "engine/base/run_state.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "menus/product_showcase_view.h"
#include "shop/shop_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace Reelplot {

namespace {

struct ShowcaseEvents {
    Event<NodeRef<VideoNode>> started;
    Event<NodeRef<VideoNode>> ended;
    Event<std::string> productClicked;
    Event<std::string> productPurchased;
};

ShowcaseEvents& Events() {
    return RunState<ShowcaseEvents>();
}

const char* TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

void SwitchOn(GameObject& object) {
    if (!object.ActiveSelf())
        object.SetActive(true);
}

/// Waits out the node's time, then ends the showcase when the node says it ends by itself.
Routine ShowcaseTimer(Handle<ProductShowcaseController> controller, NodeRef<VideoNode> node) {
    co_await WaitSeconds(node->showcaseDisplayDuration);
    if (controller && node->showcaseAutoHide)
        controller->StopShowcase();
}

}  // namespace

Event<NodeRef<VideoNode>>& ProductShowcaseController::OnShowcaseStarted() {
    return Events().started;
}
Event<NodeRef<VideoNode>>& ProductShowcaseController::OnShowcaseEnded() {
    return Events().ended;
}
Event<std::string>& ProductShowcaseController::OnProductClicked() {
    return Events().productClicked;
}
Event<std::string>& ProductShowcaseController::OnProductPurchased() {
    return Events().productPurchased;
}

// ---- Lifetime ----

void ProductShowcaseController::Awake() {
    SubscribeShop();
}

void ProductShowcaseController::OnEnable() {
    SubscribeShop();
}

void ProductShowcaseController::OnDisable() {
    UnsubscribeShop();
    if (isShowcaseActive)
        EndWithoutHiding();
    // A panel left up would cover whatever plays after; the view may be going down with this object, so at once.
    if (ProductShowcaseView* view = showcaseView.Get())
        view->ForceHideImmediate();
}

void ProductShowcaseController::OnDestroy() {
    UnsubscribeShop();
}

void ProductShowcaseController::SubscribeShop() {
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->OnItemPurchased.Remove(this, &ProductShowcaseController::OnItemPurchased);
        shop->OnItemPurchased.Add(this, &ProductShowcaseController::OnItemPurchased);
    }
}

void ProductShowcaseController::UnsubscribeShop() {
    // Not through `Instance`, which would make a shop manager while the scene is being torn down.
    if (ShopManager* shop = SingleInstance<ShopManager>::Registered())
        shop->OnItemPurchased.Remove(this, &ProductShowcaseController::OnItemPurchased);
}

// ---- Starting and stopping ----

void ProductShowcaseController::StartShowcase(NodeRef<VideoNode> showcaseNode) {
    if (!showcaseNode || !enableShowcase) {
        LogManager::LogWarning(fmt::format("【带货系统】StartShowcase被跳过: enableShowcase={}, showcaseNode={}",
                                           TrueOrFalse(enableShowcase), TrueOrFalse(showcaseNode != nullptr)),
                               LogTag::ProductShowcase);
        return;
    }
    SwitchOn(Object());
    if (ProductShowcaseView* view = showcaseView.Get())
        SwitchOn(view->Object());

    const bool wasRunning = isShowcaseActive;
    if (isShowcaseActive) {
        StopRoutine(showcaseRoutine);
        isShowcaseActive = false;
    }
    if (!ShouldShowShowcase(*showcaseNode)) {
        // The panel of the showcase cut short would otherwise stay over the nodes that follow, as nothing runs to
        // stop it.
        if (ProductShowcaseView* view = showcaseView.Get(); wasRunning && view)
            view->HideShowcase();
        currentShowcaseNode = nullptr;
        return;
    }

    currentShowcaseNode = showcaseNode;
    isShowcaseActive = true;
    ProductShowcaseView* view = showcaseView.Get();
    if (!view) {
        LogManager::LogError("【带货系统】showcaseView为空！无法启动带货展示。请在ProductShowcaseController的Inspector"
                             "中设置showcaseView引用",
                             LogTag::ProductShowcase);
        isShowcaseActive = false;
        currentShowcaseNode = nullptr;
        return;
    }

    showcaseRoutine = StartRoutine(ShowcaseRoutine(showcaseNode));
    if (showcaseRoutine || !isShowcaseActive) {
        // Running, or already over: a node with no time shows and ends inside the start.
        OnShowcaseStarted().Raise(showcaseNode);
        return;
    }
    // An object switched on under an inactive parent runs no routine: the panel shows, and the view keeps the time.
    LogManager::LogError("【带货系统】启动协程失败: 带货控制器所在对象未激活，改为直接显示", LogTag::ProductShowcase);
    view->ShowShowcase(showcaseNode);
    showcaseRoutine = view->StartRoutine(ShowcaseTimer(Handle<ProductShowcaseController>(this), showcaseNode));
}

Routine ProductShowcaseController::ShowcaseRoutine(NodeRef<VideoNode> node) {
    if (ProductShowcaseView* view = showcaseView.Get())
        view->ShowShowcase(node);
    co_await ShowcaseTimer(Handle<ProductShowcaseController>(this), node);
}

void ProductShowcaseController::StopShowcase() {
    ProductShowcaseView* view = showcaseView.Get();
    if (isShowcaseActive) {
        NodeRef<VideoNode> node = currentShowcaseNode;
        isShowcaseActive = false;
        StopRoutine(showcaseRoutine);
        if (view)
            view->HideShowcase();
        currentShowcaseNode = nullptr;
        OnShowcaseEnded().Raise(node);
        return;
    }
    if (view && view->IsVisible())
        view->HideShowcase();
    currentShowcaseNode = nullptr;
}

void ProductShowcaseController::ForceHideShowcase() {
    StopRoutine(showcaseRoutine);
    currentShowcaseNode = nullptr;
    isShowcaseActive = false;
    if (ProductShowcaseView* view = showcaseView.Get())
        view->ForceHideImmediate();
}

void ProductShowcaseController::EndWithoutHiding() {
    StopRoutine(showcaseRoutine);
    isShowcaseActive = false;
    currentShowcaseNode = nullptr;
}

// ---- What is shown ----

bool ProductShowcaseController::ShouldShowShowcase(const VideoNode& node) const {
    return !node.showcaseHideIfAllPurchased || !GetFilteredProductIds(node).empty();
}

std::vector<std::string> ProductShowcaseController::GetFilteredProductIds(const VideoNode& node) {
    ShopManager* shop = ShopManager::Instance();
    std::vector<std::string> ids;
    for (const std::string& id : node.showcaseProductIds)
        if (!node.showcaseOnlyShowUnpurchased || !shop || !IsOwned(*shop, id))
            ids.push_back(id);
    return ids;
}

bool ProductShowcaseController::IsOwned(ShopManager& shop, const std::string& productId) {
    if (shop.GetItemCount(productId) > 0)
        return true;
    const ShopItem* item = shop.FindItemById(productId);
    return item && !item->isRepeatablePurchase && item->isPurchased;
}

void ProductShowcaseController::HandleProductClick(const std::string& productId) {
    OnProductClicked().Raise(productId);
}

void ProductShowcaseController::OnItemPurchased(const ShopItem& item) {
    if (!isShowcaseActive || !currentShowcaseNode)
        return;
    const std::vector<std::string>& ids = currentShowcaseNode->showcaseProductIds;
    if (std::find(ids.begin(), ids.end(), item.id) == ids.end())
        return;
    // The node may go with the listeners of the event: keep it for the test after.
    const NodeRef<VideoNode> node = currentShowcaseNode;
    OnProductPurchased().Raise(item.id);
    if (node->showcaseHideIfAllPurchased && GetFilteredProductIds(*node).empty() && isShowcaseActive)
        StopShowcase();
}

}  // namespace Reelplot
