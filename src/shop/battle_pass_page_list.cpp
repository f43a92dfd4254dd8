/*
 * Fills and redraws the card list, the experience bar and the scroll position from allShopItems,
 * the page's own records. SyncRecordsWithManager copies the unlocked and claimed state from the
 * shop manager into them, and the drawing code then reads them through PassInOrder or RecordOf.
 * RefreshBattlePassItems rebuilds the cards from the pool, while RefreshAllBattlePassItems keeps
 * the cards and resets their marks and the experience display. Both end by starting the routine
 * that scrolls to the first card not yet done.
 */
#include "engine/base/vector2.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/text/letter_case.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "shop/battle_pass_item_view.h"
#include "shop/battle_pass_order.h"
#include "shop/battle_pass_page.h"
#include "shop/shop_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

namespace {

constexpr float ScrollDelaySeconds = 0.1f;

/// A locked item whose ad may be skipped: any ad kind but the plain rewarded one.
bool MaySkipAd(const ShopItem& item) {
    // Compared in lower case, so "Rewarded" counts as the plain kind too. An empty ad type allows
    // no skipping.
    return !item.adType.empty() && Engine::ToLower(item.adType) != "rewarded";
}

}  // namespace

// The result points into allShopItems, so it holds only until that vector is refilled or resized.
std::vector<const ShopItem*> BattlePassPage::PassInOrder() const {
    std::vector<const ShopItem*> items;
    items.reserve(allShopItems.size());
    for (const ShopItem& item : allShopItems)
        items.push_back(&item);
    return BattlePassItemsInOrder(items);
}

// Goes by the video unlock alone, whereas the cards and the bar ask IsBattlePassDone. Keep the two
// tests apart: this one picks what an ad may unlock.
std::vector<const ShopItem*> BattlePassPage::LockedItemsInOrder() const {
    std::vector<const ShopItem*> locked;
    for (const ShopItem* item : PassInOrder())
        if (!item->isVideoUnlocked)
            locked.push_back(item);
    return locked;
}

const ShopItem* BattlePassPage::RecordOf(const BattlePassItemView& card) const {
    if (!card.item)
        return nullptr;
    // Matched by id, so that callers read the synced record and not the item the card was given.
    const auto found = std::find_if(allShopItems.begin(), allShopItems.end(),
                                    [&card](const ShopItem& record) { return record.id == card.item->id; });
    return found == allShopItems.end() ? nullptr : &*found;
}

void BattlePassPage::SyncRecordsWithManager() {
    ShopManager* shop = ShopManager::Instance();
    for (ShopItem& record : allShopItems) {
        if (!record.isBattlePassItem)
            continue;
        record.isVideoUnlocked = shop->IsVideoUnlocked(record.id);
        // An item the manager no longer finds keeps the claimed state it had.
        if (const ShopItem* current = shop->FindItemById(record.id))
            record.isClaimed = current->isClaimed;
    }
}

void BattlePassPage::RefreshBattlePassItems() {
    // The old cards go back to the pool before new ones are taken, so that they can be reused in
    // the loop below. A card already destroyed is skipped.
    for (const Handle<BattlePassItemView>& card : itemViews)
        if (BattlePassItemView* view = card.Get())
            ReturnToPool(view->Object());
    itemViews.clear();

    SyncRecordsWithManager();
    bool lockedSeen = false;
    for (const ShopItem* item : PassInOrder()) {
        GameObject* object = GetPooledItem();
        BattlePassItemView* view = object ? object->GetComponent<BattlePassItemView>() : nullptr;
        if (!view)
            continue;
        const bool locked = !item->IsBattlePassDone();
        // True for a single card at most: with done, locked, locked the second card gets it, and
        // lockedSeen keeps it from the third.
        const bool isFirst = locked && !lockedSeen;
        lockedSeen = lockedSeen || locked;
        view->Initialize(*item, controller, isFirst, false);
        if (locked && MaySkipAd(*item))
            view->SetCanSkipAd(true);
        itemViews.emplace_back(view);
    }
    StartRoutine(ScrollToFirstUnlockedItem());
}

void BattlePassPage::RefreshAllBattlePassItems() {
    SyncRecordsWithManager();
    bool firstFound = false;
    for (const Handle<BattlePassItemView>& card : itemViews) {
        BattlePassItemView* view = card.Get();
        if (!view)
            continue;
        const ShopItem* record = RecordOf(*view);
        if (record && !record->IsBattlePassDone()) {
            if (MaySkipAd(*record))
                view->SetCanSkipAd(true);
            // The first card not done takes the mark and skips the reset below; later ones fall
            // through and lose a mark they may still carry from an earlier redraw.
            if (!firstFound) {
                view->SetIsFirstUnlocked(true);
                firstFound = true;
                view->SetIsNewlyUnlocked(record->id == newlyUnlockedItemId);
                continue;
            }
        }
        view->SetIsFirstUnlocked(false);
        view->SetIsNewlyUnlocked(record && record->id == newlyUnlockedItemId);
    }
    UpdateBattlePassExpUI();
    StartRoutine(ScrollToFirstUnlockedItem());
}

void BattlePassPage::UpdateBattlePassExpUI() {
    const int exp = ShopManager::Instance()->battlePassExp;
    if (Text* text = expTxt.Get())
        text->SetText(std::to_string(exp));
    const std::vector<const ShopItem*> pass = PassInOrder();
    std::string hint;
    float fill = 0;
    if (pass.empty()) {
        hint = "暂无战令商品";
    } else {
        // Searched from the end, so this is the furthest item done, even if an earlier one is
        // still open. The next item is the first open one from the start.
        const auto last =
            std::find_if(pass.rbegin(), pass.rend(), [](const ShopItem* item) { return item->IsBattlePassDone(); });
        const auto next =
            std::find_if(pass.begin(), pass.end(), [](const ShopItem* item) { return !item->IsBattlePassDone(); });
        if (next == pass.end()) {
            hint = "所有战令商品已解锁！";
            fill = 1;
        } else {
            // The bar spans the gap between two rewards, starting from 0 when none is done. With
            // rewards at 100 and 200 and 150 experience, it is (150 - 100) / (200 - 100) = 0.5
            // full and the hint says 50 are missing.
            const int from = last == pass.rend() ? 0 : (*last)->bpExp;
            const int to = (*next)->bpExp;
            const int remaining = std::max(to - exp, 0);
            hint = remaining == 0 ? std::string("可以领取下一个战令商品了！") : fmt::format("还差{}EXP解锁", remaining);
            // Equal thresholds would divide by zero, and a next one below the last would turn the
            // span negative; the bar stays empty in both cases.
            if (to > from)
                fill = std::clamp(static_cast<float>(exp - from) / static_cast<float>(to - from), 0.0f, 1.0f);
        }
    }
    if (Text* text = hintText.Get())
        text->SetText(hint);
    if (Image* bar = filledImage.Get())
        bar->SetFillAmount(fill);
}

Routine BattlePassPage::ScrollToFirstUnlockedItem() {
    if (!scrollRect || !ItemParent) {
        LogManager::LogWarning("[BattlePassPage] ScrollRect或ItemParent未设置，无法自动滚动");
        co_return;
    }
    // Cards, scroll view and content are looked up after this wait, because each may have gone or
    // changed during it.
    co_await WaitRealSeconds(ScrollDelaySeconds);
    BattlePassItemView* target = nullptr;
    for (const Handle<BattlePassItemView>& card : itemViews) {
        BattlePassItemView* view = card.Get();
        if (!view || !view->Object().ActiveSelf())
            continue;
        const ShopItem* record = RecordOf(*view);
        // Despite the routine's name, the target is the first active card whose record is not
        // done.
        if (record && !record->IsBattlePassDone()) {
            target = view;
            break;
        }
    }
    ScrollRect* scroll = scrollRect.Get();
    GameObject* content = ItemParent.Get();
    if (!target || !scroll || !content)
        co_return;

    // Aims to put the card's position in the middle of the viewport. With scrollOffset 0, y -900,
    // a viewport of 600 and content of 1600, this gives (900 - 300) / 1000 = 0.6 from the top.
    // Content no taller than the viewport stays at 0.
    const float y = target->Transform().AnchoredPosition().y;
    const float viewportHeight = scroll->Viewport().Rect().height;
    const float contentHeight = content->Transform().Rect().height;
    float normalized = 0;
    if (contentHeight > viewportHeight)
        normalized =
            std::clamp((target->scrollOffset - y - viewportHeight / 2) / (contentHeight - viewportHeight), 0.0f, 1.0f);
    const Handle<ScrollRect> scrolled(scroll);
    const float start = scroll->VerticalNormalizedPosition();
    // The scroll position counts from the bottom, 1 being the top, so 0.6 from the top becomes
    // 0.4.
    const float end = 1 - normalized;
    for (float elapsed = 0; elapsed < scrollDuration;) {
        // Unscaled time keeps the scroll moving while the game's time scale is 0.
        elapsed += Time().unscaledDeltaTime;
        const float s = std::clamp(elapsed / scrollDuration, 0.0f, 1.0f);
        // Starts and ends gently: a quarter of the time covers about 0.16 of the way, half the
        // time exactly half.
        const float eased = 3 * s * s - 2 * s * s * s;
        if (ScrollRect* current = scrolled.Get())
            current->SetVerticalNormalizedPosition(start + (end - start) * eased);
        co_await NextFrame();
    }
    // With a scrollDuration of 0 or less the loop never runs, and this line alone sets the
    // position.
    if (ScrollRect* current = scrolled.Get())
        current->SetVerticalNormalizedPosition(end);
}

}  // namespace Reelplot
