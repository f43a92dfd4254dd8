/*
 * Looks up shop items, stores and resets their state, and decides which are unlocked. Lookups by
 * id return the first match, so methods that change one record copy its state to the duplicates
 * with MirrorShopItemRuntimeFields, while the storage keys, built from the id, are shared by them.
 * UnlockRule is the single source for unlocking; isVideoUnlocked on a record holds its last result
 * or a direct unlock and has to be refreshed when the inputs change. Gold changes end in a check
 * of the purchasable red dot.
 */
#include "economy/currency_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "shop/shop_manager.h"
#include "ui/common/red_dot_event_manager.h"

#include <algorithm>

namespace Reelplot {
namespace {

// LoadItemCounts builds the same text when reading, so a change on one side alone would lose the
// stored counts. Item rose uses ShopItem_rose_Count.
std::string CountKey(const std::string& id) {
    return "ShopItem_" + id + "_Count";
}

std::string PurchasedKey(const std::string& id) {
    return "ShopItem_" + id + "_Purchased";
}

/// Stores the item's count and bought flag, without saving.
void StoreItemState(const ShopItem& item) {
    StorageManager::SetInt(CountKey(item.id), item.count);
    StorageManager::SetInt(PurchasedKey(item.id), item.isPurchased ? 1 : 0);
}

}  // namespace

// Two passes, so that an id in a later category beats a name in an earlier one: for "gift", a
// second category with that id is chosen over a first one with that name.
ShopCategory* ShopManager::GetCategory(const std::string& key) {
    for (ShopCategory& category : categories)
        if (category.id == key)
            return &category;
    for (ShopCategory& category : categories)
        if (category.name == key)
            return &category;
    return nullptr;
}

// The pointer leads into categories and is valid only until the list is replaced.
ShopItem* ShopManager::FindItemById(const std::string& id) {
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items)
            if (item.id == id)
                return &item;
    return nullptr;
}

std::vector<ShopItem*> ShopManager::GetAllItems() {
    std::vector<ShopItem*> items;
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items)
            items.push_back(&item);
    return items;
}

void ShopManager::SetCategories(std::vector<ShopCategory> newCategories) {
    categories = std::move(newCategories);
    // Only the battle-pass unlock flags are refreshed. Counts, bought flags and claims stay as the
    // caller supplied them, since storage is not read here.
    UpdateBattlePassItemsUnlockStatus();
}

int ShopManager::GetItemCount(const std::string& id) {
    const ShopItem* item = FindItemById(id);
    return item ? item->GetShopLogicCount() : 0;
}

void ShopManager::SetItemCount(const std::string& id, int count) {
    ShopItem* item = FindItemById(id);
    if (!item)
        return;
    item->count = count;
    SaveItemCount(item);
    // Runs before the event, so a listener that walks the categories sees the same count on each
    // record with this id.
    MirrorShopItemRuntimeFields(item);
    OnItemCountChanged.Raise(*item);
}

void ShopManager::NotifyItemUpdated(ShopItem* item) {
    if (!item)
        return;
    SaveItemCount(item);
    OnItemUpdated.Raise(*item);
}

void ShopManager::SaveItemCount(const ShopItem* item) {
    if (!item)
        return;
    StoreItemState(*item);
    StorageManager::Save();
}

void ShopManager::MirrorShopItemRuntimeFields(const ShopItem* source) {
    // Without the test for an empty id, unrelated items that lack one would take over each other's
    // state.
    if (!source || source->id.empty())
        return;
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items)
            if (&item != source && item.id == source->id) {
                item.count = source->count;
                item.isPurchased = source->isPurchased;
                item.isVideoUnlocked = source->isVideoUnlocked;
                item.isClaimed = source->isClaimed;
            }
}

void ShopManager::ClearAllItemCounts() {
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items) {
            // With the keys gone, the next load starts again from initialCount: an item with an
            // initial 2 shows 0 now and 2 after a reload.
            StorageManager::DeleteKey(CountKey(item.id));
            StorageManager::DeleteKey(PurchasedKey(item.id));
            item.count = 0;
            item.isPurchased = false;
            // Worked out after the reset because the rule reads the count and the bought flag. A
            // free item stays unlocked if the ad total still reaches its requirement, and a
            // battle-pass item if its id is in unlockedItems.
            item.isVideoUnlocked = UnlockRule(item);
        }
    StorageManager::Save();
}

// Unlock flags are left alone, and the next load brings back the stored counts and bought flags.
void ShopManager::ResetPurchaseStatus() {
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items) {
            item.isPurchased = false;
            item.count = 0;
        }
}

// The kind of item decides, in this order: battle-pass items go by unlockedItems whatever their
// price, priced items by being bought or held, free ones by the ad total. That total is shared by
// the free items: with 3 ads required, a total of 2 keeps an item locked and 3 opens it, whichever
// item the ads were watched for.
bool ShopManager::UnlockRule(const ShopItem& item) const {
    if (item.isBattlePassItem) {
        const bool* unlocked = unlockedItems.Find(item.id);
        return unlocked && *unlocked;
    }
    if (item.price > 0)
        return item.isPurchased || item.GetShopLogicCount() > 0;
    return totalAdCount >= item.requiredAdCount;
}

void ShopManager::AddAdCount() {
    totalAdCount = WrappingAdd(totalAdCount, 1);
    SaveAdCount();
    OnAdCountChanged.Raise(totalAdCount);
}

void ShopManager::SaveAdCount() {
    StorageManager::SetInt(TotalAdCountKey, totalAdCount);
    StorageManager::Save();
}

bool ShopManager::IsVideoUnlocked(const std::string& id) {
    const ShopItem* item = FindItemById(id);
    return item && UnlockRule(*item);
}

void ShopManager::WatchAdForItem(const std::string& id) {
    ShopItem* item = FindItemById(id);
    if (!item) {
        LogManager::LogError("[ShopManager] 找不到商品: " + id);
        return;
    }
    if (!item->isVideoReward) {
        LogManager::LogError("[ShopManager] 商品 " + item->name + " 不是视频奖励商品");
        return;
    }
    if (item->price > 0) {
        LogManager::LogError("[ShopManager] 商品 " + item->name + " 有价格，不能通过广告解锁");
        return;
    }
    // Tested before counting, so an ad for an item that is already open does not raise the total.
    if (item->isVideoUnlocked) {
        LogManager::LogWarning("[ShopManager] 商品 " + item->name + " 已经解锁");
        return;
    }
    // The ad counts even when it does not yet unlock the item. With 3 required, the first two
    // calls end at the next check and the third goes on to unlock, provided the total began at 0.
    AddAdCount();
    if (totalAdCount < item->requiredAdCount)
        return;
    item->isVideoUnlocked = true;
    MirrorShopItemRuntimeFields(item);
    SaveItemCount(item);
    OnItemUpdated.Raise(*item);
}

float ShopManager::GetVideoUnlockProgress(const std::string& id) {
    const ShopItem* item = FindItemById(id);
    if (!item || !item->isVideoReward)
        return 0;
    // Also keeps the division below away from zero and negative requirements.
    if (item->requiredAdCount <= 0)
        return 1;  // Nothing to watch: the item is as unlocked as it gets.
    const float progress = static_cast<float>(totalAdCount) / static_cast<float>(item->requiredAdCount);
    // The total can exceed the requirement: 2 of 4 gives 0.5, while 5 of 4 gives 1.25 and is cut
    // to 1.
    return std::clamp(progress, 0.0f, 1.0f);
}

void ShopManager::UpdateVideoUnlockStatus() {
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items) {
            if (!item.isVideoReward)
                continue;
            const bool unlocked = UnlockRule(item);
            // Only a changed flag is saved and announced, so repeated calls cost no writes.
            // Listeners run inside this loop over categories and must not replace the list.
            if (unlocked == item.isVideoUnlocked)
                continue;
            item.isVideoUnlocked = unlocked;
            SaveItemCount(&item);
            OnItemUpdated.Raise(item);
        }
}

void ShopManager::UpdateBattlePassItemsUnlockStatus() {
    for (ShopCategory& category : categories)
        for (ShopItem& item : category.items)
            if (item.isBattlePassItem)
                item.isVideoUnlocked = IsVideoUnlocked(item.id);
}

// Records and stores the unlock without granting effects or raising an event, unlike
// UnlockBattlePassItem.
void ShopManager::UnlockItem(const std::string& id) {
    if (unlockedItems.Contains(id))
        return;
    unlockedItems.Set(id, true);
    StoreUnlockedItems();
    UpdateBattlePassItemsUnlockStatus();
}

void ShopManager::AddCurrency(int amount) {
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency)
        return;
    // The red dot depends on the gold held, so it is checked only once the addition is reported as
    // successful.
    currency->AddCurrency(amount, "gold", WhileAlive(this, [this](bool success, int) {
                              if (success)
                                  CheckAndTriggerShopItemPurchasableEvent();
                          }));
}

void ShopManager::SetCurrency(int amount) {
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->SetCurrency(amount, "gold");
    CheckAndTriggerShopItemPurchasableEvent();
}

void ShopManager::CheckAndTriggerShopItemPurchasableEvent() {
    RedDotEventManager* redDots = SingleInstance<RedDotEventManager>::Find();
    if (!redDots)
        return;
    const std::string eventId(PurchasableRedDot);
    bool purchasable = false;
    try {
        CurrencyManager* currency = SingleInstance<CurrencyManager>::Find();
        // Without a currency manager the gold counts as 0, which leaves only items with a price of
        // 0 or less in the running.
        const int gold = currency ? currency->GetCurrency("gold") : 0;
        for (const ShopCategory& category : categories)
            for (const ShopItem& item : category.items) {
                // Leaves the inner loop only; each later category then stops at its first item, so
                // CanPurchase is not called again once one item qualifies.
                if (purchasable)
                    break;
                // These cheap tests come before CanPurchase, whose refusal text is of no use here
                // and is dropped.
                if (item.isBattlePassItem || item.isPurchased || item.isVideoUnlocked || gold < item.price)
                    continue;
                std::string reason;
                purchasable = CanPurchase(&item, reason);
            }
    } catch (const std::exception&) {
        // A failed check switches the dot off instead of leaving it on for something that may not
        // be for sale.
        purchasable = false;
    }
    if (purchasable)
        redDots->TriggerEvent(eventId);
    else
        redDots->CompleteEvent(eventId);
}

}  // namespace Reelplot
