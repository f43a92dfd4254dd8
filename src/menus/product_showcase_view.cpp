/*
 * Builds a row of shop cards for a story node, fades the panel in over it and moves the row
 * sideways until the panel is hidden. Showing runs in a fixed order: cards, opacity, fade, visible
 * flag, scroll. Both fades share one routine handle, and the running one is stopped before another
 * starts, so that two never write the opacity together. The visible flag drops when a fade-out
 * begins, not when it ends; the scroll loops test it on each pass, and a second hide returns
 * because of it.
 */
#include "menus/product_showcase_view.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/log_manager.h"
#include "menus/product_showcase_controller.h"
#include "shop/shop_controller.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Reelplot {

void ProductShowcaseView::Awake() {
    if (GameObject* panel = showcaseContainer.Get())
        panel->SetActive(false);
    // Closing here hides only the panel and does not tell the controller. When the controller
    // later calls HideShowcase, the visible flag is already false and the call does nothing.
    if (Button* close = closeButton.Get())
        close->onClick.Add(this, &ProductShowcaseView::HideShowcase);
}

// ---- Showing and hiding ----

void ProductShowcaseView::ShowShowcase(NodeRef<VideoNode> showcaseNode) {
    if (!showcaseNode) {
        LogManager::LogWarning("【带货视图】showcaseNode为空，无法显示带货展示", LogTag::ProductShowcase);
        return;
    }
    if (!Object().ActiveSelf()) {
        LogManager::LogWarning("【带货视图】带货视图对象未激活，正在激活", LogTag::ProductShowcase);
        // The fade and the scroll are routines of this object, and an inactive object runs none:
        // the panel would stay at opacity 0.
        Object().SetActive(true);
    }
    currentShowcaseNode = showcaseNode;
    // A fade-out left running would keep lowering the opacity and at its end switch off the panel
    // of the new showcase.
    StopRoutine(fadeRoutine);

    BuildCards(*showcaseNode);

    if (GameObject* panel = showcaseContainer.Get()) {
        // Set to 0 before the panel is switched on, so that it does not appear at its former
        // opacity before the fade starts.
        ContainerGroup(true)->SetAlpha(0);
        panel->SetActive(true);
        fadeRoutine = StartRoutine(FadeIn());
    } else {
        LogManager::LogError(
            "【带货视图】showcaseContainer为空，无法显示带货展示！请在ProductShowcaseView中配置showcaseContainer引用",
            LogTag::ProductShowcase);
    }
    // The scroll runs only while the panel counts as shown, so it is marked shown first.
    isVisible = true;
    // A showcase that replaces a scrolling one takes over its panel: its own node says whether the row moves.
    StopRoutine(scrollRoutine);
    if (showcaseNode->showcaseEnableScrollAnimation)
        scrollRoutine = StartRoutine(Scroll());
}

void ProductShowcaseView::HideShowcase() {
    // Without this test a second call would restart the fade-out from full opacity.
    if (!isVisible)
        return;
    StopRoutine(scrollRoutine);
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeOut());
    isVisible = false;
}

// Does not test the visible flag, so it also cuts short a fade-out in progress, during which the
// flag is already false. The opacity group is looked up but not added, as switching the panel off
// hides it without one.
void ProductShowcaseView::ForceHideImmediate() {
    StopRoutine(scrollRoutine);
    StopRoutine(fadeRoutine);
    if (CanvasGroup* group = ContainerGroup(false))
        group->SetAlpha(0);
    if (GameObject* panel = showcaseContainer.Get())
        panel->SetActive(false);
    isVisible = false;
}

CanvasGroup* ProductShowcaseView::ContainerGroup(bool addWhenMissing) {
    GameObject* panel = showcaseContainer.Get();
    if (!panel)
        return nullptr;
    CanvasGroup* group = panel->GetComponent<CanvasGroup>();
    if (!group && addWhenMissing)
        group = &panel->AddComponent<CanvasGroup>();
    return group;
}

// ---- Cards ----

std::vector<std::string> ProductShowcaseView::GetFilteredProductIds(const VideoNode& node) const {
    ShopManager* shop = ShopManager::Instance();
    std::vector<std::string> ids;
    for (const std::string& id : node.showcaseProductIds) {
        if (!node.showcaseOnlyShowUnpurchased) {
            ids.push_back(id);
        } else if (!shop) {
            LogManager::LogWarning("【带货视图】ShopManager.Instance为空，无法检查商品 " + id + " 的购买状态",
                                   LogTag::ProductShowcase);
            // With no shop the ownership is unknown, and the item is kept rather than hidden.
            ids.push_back(id);
        } else if (!ProductShowcaseController::IsOwned(*shop, id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

void ProductShowcaseView::ClearCards() {
    for (const Handle<ShopItemView>& card : productItems)
        if (card) {
            // Off at once: it goes only at the end of the frame, and the new cards come now.
            card->Object().SetActive(false);
            Destroy(&card->Object());
        }
    productItems.clear();
}

// An item that cannot be shown costs only its own card: it is logged and the loop goes on. The
// list therefore holds initialised cards in the node's order, and CardStep relies on its first two
// being neighbours in the row.
void ProductShowcaseView::BuildCards(const VideoNode& node) {
    ClearCards();
    ShopManager* shop = ShopManager::Instance();
    if (!shop)
        return;
    RectTransform* content = productContent.Get();
    // Found while the shop is closed too: its controller stays on an active object and only its panel hides.
    ShopController* shopController = FindObjectOfType<ShopController>();
    for (const std::string& id : GetFilteredProductIds(node)) {
        const ShopItem* item = shop->FindItemById(id);
        if (!item) {
            LogManager::LogWarning("【带货视图】未找到商品: " + id, LogTag::ProductShowcase);
            continue;
        }
        if (!shopItemTemplate || !content) {
            LogManager::LogError(!shopItemTemplate ? "【带货视图】商品项预制体为空，无法创建商品项"
                                                   : "【带货视图】productContent为空，无法创建商品项",
                                 LogTag::ProductShowcase);
            continue;
        }
        GameObject& cardObject = Instantiate(shopItemTemplate, &content->Object());
        ShopItemView* card = cardObject.GetComponent<ShopItemView>();
        if (!card) {
            LogManager::LogError("【带货视图】商品项预制体缺少ShopItemView组件: " + item->name,
                                 LogTag::ProductShowcase);
            Destroy(&cardObject);
            continue;
        }
        if (!shopController) {
            LogManager::LogError("【带货视图】未找到ShopController，无法初始化商品项: " + item->name,
                                 LogTag::ProductShowcase);
            Destroy(&cardObject);
            continue;
        }
        card->Initialize(*item, Handle<ShopController>(shopController));
        productItems.emplace_back(card);
    }
}

// ---- Animations ----

Routine ProductShowcaseView::FadeIn() {
    float elapsed = 0;
    while (elapsed < fadeInDuration) {
        elapsed += Time().deltaTime;
        // The time is added first, so the first pass already shows something: with a duration of
        // 0.5 and frames of 0.25 seconds the opacity goes 0.5, then 1. The clamp holds a long last
        // frame at 1.
        if (CanvasGroup* group = ContainerGroup(true))
            group->SetAlpha(std::clamp(elapsed / std::max(fadeInDuration, 1e-6f), 0.0f, 1.0f));
        co_await NextFrame();
    }
    // With a duration of 0 the loop is skipped, and this line alone makes the panel visible.
    if (CanvasGroup* group = ContainerGroup(true))
        group->SetAlpha(1);
}

Routine ProductShowcaseView::FadeOut() {
    float elapsed = 0;
    while (elapsed < fadeOutDuration) {
        elapsed += Time().deltaTime;
        if (CanvasGroup* group = ContainerGroup(true))
            group->SetAlpha(std::clamp(1 - elapsed / std::max(fadeOutDuration, 1e-6f), 0.0f, 1.0f));
        co_await NextFrame();
    }
    if (CanvasGroup* group = ContainerGroup(true))
        group->SetAlpha(0);
    // Reached only when the fade runs to its end; a fade-out that is stopped leaves the panel
    // active.
    if (GameObject* panel = showcaseContainer.Get())
        panel->SetActive(false);
}

// The row steps one card and its gap at a time to its right end, the last step only as far as that end, and then
// goes back to the left end: a row at rest shows as many cards as its view holds, never a card and an empty slot.
Routine ProductShowcaseView::Scroll() {
    if (!productScrollView)
        co_return;
    while (isVisible && productScrollView) {
        // Measured anew for each step, since the cards and their layout can change between steps.
        const float step = CardStep();
        if (step <= 0) {
            // Nothing to scroll yet: look again after the pause, so that the row starts to move
            // once it outgrows its view.
            co_await WaitSeconds(ScrollPause);
            continue;
        }
        float from = productScrollView->HorizontalNormalizedPosition();
        if (!std::isfinite(from))
            from = 0;
        // With a step of 0.3 the row goes 0, 0.3, 0.6, 0.9, 1 and back to 0. The 0.01 absorbs
        // rounding: a position of 0.2999 counts as card 1 and moves on to 0.6, where a plain floor
        // would aim at 0.3 again. A row dragged to 0.4 also continues to 0.6.
        const float at = std::floor(from / step + 0.01f);
        const float to = from >= 0.999f ? 0.0f : std::min((at + 1) * step, 1.0f);
        co_await MoveRow(from, to);
        co_await WaitSeconds(ScrollPause);
    }
}

float ProductShowcaseView::CardStep() const {
    RectTransform* content = productContent.Get();
    if (!content || !productScrollView || productItems.size() < 2 || !productItems[0] || !productItems[1])
        return 0;
    // Cards made in this frame have no final positions or row width until the layout runs, and
    // both are read below.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    const float overflow = content->Rect().width - productScrollView->Viewport().Rect().width;
    if (overflow < 1)
        return 0;  // Every card is in view.
    // The scroll position runs from 0 to 1 over the overflow, not over the row's width. A row of
    // 1800 in a view of 800 overflows by 1000, so cards 300 apart give a step of 0.3. Should both
    // cards lie at the same place, the step is 1: a single move to the end.
    const float pitch =
        std::abs(productItems[1]->Transform().AnchoredPosition().x - productItems[0]->Transform().AnchoredPosition().x);
    return pitch > 0 ? pitch / overflow : 1.0f;
}

Routine ProductShowcaseView::MoveRow(float from, float to) {
    float elapsed = 0;
    // Tests the flag on each frame, so a hide ends the move midway and leaves the row where it is.
    // The progress stops at 1, so a completed move lands on its target however long the last frame
    // was.
    while (elapsed < ScrollStepDuration && isVisible && productScrollView) {
        elapsed += Time().deltaTime;
        const float progress = std::min(elapsed / ScrollStepDuration, 1.0f);
        productScrollView->SetHorizontalNormalizedPosition(from + (to - from) * progress);
        co_await NextFrame();
    }
}

}  // namespace Reelplot
