/*
 * Slides the battle-pass page in and out, keeps a pool of cards and has them redrawn when the shop
 * reports a change. Enabling the page starts the full loading routine until that has once run to
 * its end, and a shorter one afterwards; both slide in, draw the cards and subscribe to the shop
 * last. Closing slides out and then deactivates the object, which leads to OnDisable and the end
 * of the subscriptions. homePosition and moveOffsetY, taken in Awake before any slide, fix both
 * ends of the movement.
 */
#include "shop/battle_pass_page.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "shop/battle_pass_item_view.h"
#include "shop/shop_manager.h"
#include "ui/common/red_dot_event_manager.h"

#include <algorithm>

namespace Reelplot {

namespace {

constexpr int ShopManagerWaitFrames = 30;
constexpr const char* ActivatedRedDot = "战令成功激活";

}  // namespace

// ---- Life ----

void BattlePassPage::Awake() {
    canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &Object().AddComponent<CanvasGroup>();
    homePosition = Transform().AnchoredPosition();
    moveOffsetY = -static_cast<float>(Screen().height);
    if (Button* button = WatchAdButton.Get())
        button->onClick.Add(this, &BattlePassPage::OnWatchAdButtonClicked);
    controller.shopManager = ShopManager::Instance();
    InitializePool();
}

void BattlePassPage::OnEnable() {
    if (RedDotEventManager* redDots = RedDotEventManager::Instance())
        redDots->CompleteEvent(ActivatedRedDot);
    // isInitialized is set only near the end of InitializeAsync, so a page hidden during its first
    // load starts that load afresh next time.
    StartRoutine(isInitialized ? ShowPageAsync() : InitializeAsync());
}

void BattlePassPage::OnDisable() {
    CleanupAdCallbacks();
    UnsubscribeShopEvents();
    // Its redraw stopped with the page: the card must not play its unlock again when the page is next shown.
    newlyUnlockedItemId.clear();
}

void BattlePassPage::Close() {
    StartRoutine(PlayExitAnimation());
}

Routine BattlePassPage::InitializeAsync() {
    co_await PreloadDataAsync();
    co_await EnsureShopManagerReady();
    PlaceBelowScreen();
    co_await PlayEnterAnimation();
    RefreshBattlePassItems();
    UpdateBattlePassExpUI();
    isInitialized = true;
    SubscribeShopEvents();
}

Routine BattlePassPage::ShowPageAsync() {
    PlaceBelowScreen();
    co_await PlayEnterAnimation();
    co_await EnsureShopManagerReady();
    RefreshAllBattlePassItems();
    UpdateBattlePassExpUI();
    SubscribeShopEvents();
}

void BattlePassPage::SubscribeShopEvents() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop)
        return;
    // Clears an earlier subscription so that each handler is held once; otherwise one event would
    // redraw the cards twice.
    UnsubscribeShopEvents();
    shop->OnBattlePassItemUnlocked.Add(this, &BattlePassPage::OnBattlePassItemUnlocked);
    shop->OnBattlePassAdCountChanged.Add(this, &BattlePassPage::OnBattlePassAdCountChanged);
    shop->OnBattlePassExpChanged.Add(this, &BattlePassPage::OnBattlePassExpChanged);
    subscribedToShop = true;
}

void BattlePassPage::UnsubscribeShopEvents() {
    if (!subscribedToShop)
        return;
    subscribedToShop = false;
    ShopManager* shop = SingleInstance<ShopManager>::Registered();
    if (!shop)
        return;
    shop->OnBattlePassItemUnlocked.Remove(this, &BattlePassPage::OnBattlePassItemUnlocked);
    shop->OnBattlePassAdCountChanged.Remove(this, &BattlePassPage::OnBattlePassAdCountChanged);
    shop->OnBattlePassExpChanged.Remove(this, &BattlePassPage::OnBattlePassExpChanged);
}

// All cards are redrawn, not just one, because a card's claim buttons also depend on the item
// before it being done.
void BattlePassPage::OnBattlePassItemUnlocked(const ShopItem& /*unlockedItem*/) {
    RefreshAllBattlePassItems();
}

void BattlePassPage::OnBattlePassAdCountChanged(int /*newCount*/) {
    RefreshAllBattlePassItems();
}

void BattlePassPage::OnBattlePassExpChanged(int /*newExp*/) {
    RefreshAllBattlePassItems();
    UpdateBattlePassExpUI();
}

// ---- Data ----

Routine BattlePassPage::PreloadDataAsync() {
    // Collected in a local list and moved at the end, so allShopItems never holds part of a shop
    // while frames pass.
    std::vector<ShopItem> items;
    // Gathered one category a frame, so that a large shop does not stall the slide.
    const int categoryCount = static_cast<int>(ShopManager::Instance()->categories.size());
    for (int index = 0; index < categoryCount; ++index) {
        ShopManager* shop = ShopManager::Instance();
        // The routine may have paused since the count was taken, so the index is checked again
        // against the current list.
        if (index >= static_cast<int>(shop->categories.size()))
            break;
        const std::vector<ShopItem>& categoryItems = shop->categories[index].items;
        items.insert(items.end(), categoryItems.begin(), categoryItems.end());
        co_await NextFrame();
    }
    allShopItems = std::move(items);
}

// Waits up to ShopManagerWaitFrames for the shop, then brings only the video unlock state into
// allShopItems, whose records are copies and do not follow the shop by themselves.
Routine BattlePassPage::EnsureShopManagerReady() {
    for (int frame = 0; frame < ShopManagerWaitFrames && !SingleInstance<ShopManager>::Find(); ++frame)
        co_await NextFrame();
    if (!SingleInstance<ShopManager>::Find()) {
        LogManager::LogError("【生成战令】ShopManager实例不存在，无法继续初始化");
        co_return;
    }
    // The page's records are brought in step one category a frame.
    const int categoryCount = static_cast<int>(ShopManager::Instance()->categories.size());
    for (int index = 0; index < categoryCount; ++index) {
        ShopManager* shop = ShopManager::Instance();
        if (index >= static_cast<int>(shop->categories.size()))
            break;
        for (const ShopItem& categoryItem : shop->categories[index].items) {
            if (!categoryItem.isBattlePassItem)
                continue;
            const bool unlocked = shop->IsVideoUnlocked(categoryItem.id);
            for (ShopItem& record : allShopItems)
                if (record.id == categoryItem.id)
                    record.isVideoUnlocked = unlocked;
        }
        co_await NextFrame();
    }
}

// ---- Cards ----

void BattlePassPage::InitializePool() {
    if (!cardTemplate)
        return;
    for (int index = 0; index < INITIAL_POOL_SIZE; ++index) {
        GameObject& card = Instantiate(cardTemplate, ItemParent.Get());
        card.SetActive(false);
        itemPool.emplace_back(&card);
    }
}

// Handles whose card has been destroyed are dropped on the way. With the pool drained a new card
// is made, or null is returned without a template. A reused card still has its former contents
// until it is initialized again.
GameObject* BattlePassPage::GetPooledItem() {
    while (!itemPool.empty()) {
        GameObject* card = itemPool.front().Get();
        itemPool.pop_front();
        if (card) {
            card->SetActive(true);
            return card;
        }
    }
    if (!cardTemplate)
        return nullptr;
    return &Instantiate(cardTemplate, ItemParent.Get());
}

// Return a card once only: queued twice, it would be handed out for two items.
void BattlePassPage::ReturnToPool(GameObject& card) {
    card.SetActive(false);
    itemPool.emplace_back(&card);
}

// ---- Slides ----

void BattlePassPage::PlaceBelowScreen() {
    Transform().SetAnchoredPosition(homePosition + Vector2{0, moveOffsetY});
    // The exit slide leaves alpha at 0, so the group must be made visible again before the page
    // enters.
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(1);
}

// Starts from wherever the page is, so PlaceBelowScreen must come first. From y -1920 to 0, an
// eased value of 0.25 gives -1440. Without a curve the value is 1 and the page stands at its end
// from the first frame; a zero duration skips the loop and its division.
Routine BattlePassPage::PlayEnterAnimation() {
    const Vector2 start = Transform().AnchoredPosition();
    const Vector2 end = homePosition;
    for (float elapsed = 0; elapsed < AnimationDuration; elapsed += Time().deltaTime) {
        const float eased = std::clamp(EnterCurve ? EnterCurve(elapsed / AnimationDuration) : 1.0f, 0.0f, 1.0f);
        Transform().SetAnchoredPosition(start + (end - start) * eased);
        co_await NextFrame();
    }
    Transform().SetAnchoredPosition(end);
}

Routine BattlePassPage::PlayExitAnimation() {
    const Vector2 start = Transform().AnchoredPosition();
    const Vector2 end = homePosition + Vector2{0, moveOffsetY};
    for (float elapsed = 0; elapsed < AnimationDuration; elapsed += Time().deltaTime) {
        const float eased = std::clamp(EnterCurve ? EnterCurve(elapsed / AnimationDuration) : 1.0f, 0.0f, 1.0f);
        Transform().SetAnchoredPosition(start + (end - start) * eased);
        // The fade is linear in time while the movement follows the curve: halfway through the
        // duration alpha is 0.5 whatever the curve gives.
        if (CanvasGroup* group = canvasGroup.Get())
            group->SetAlpha(1 - elapsed / AnimationDuration);
        co_await NextFrame();
    }
    Transform().SetAnchoredPosition(end);
    if (CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    // Must stay last: deactivating the object runs OnDisable, so position and alpha have to be
    // final by then.
    Object().SetActive(false);
}

}  // namespace Reelplot
