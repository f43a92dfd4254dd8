/*
 * Keeps the battle-pass experience and ad count and hands out the rewards of battle-pass items. An
 * item is obtained through UnlockBattlePassItem or ClaimBattlePassItem, and both follow one path:
 * copy the present state, open a storage group, set the marks, grant the effects, close the group.
 * When EndGroup reports failure, UndoRefusedGrant restores the copy; toasts and events wait until
 * it has succeeded. A change of experience is stored and announced before the red dot is worked
 * out from it.
 */
#include "economy/currency_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "shop/shop_manager.h"
#include "story/held_in_play.h"
#include "ui/common/red_dot_event_manager.h"
#include "ui/common/toast_manager.h"
#include "ui/common/variable_change_notification_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

/// What a battle-pass grant changes in play, taken before it, to put back when the store refuses the grant.
struct HeldBeforeGrant {
    // A full copy, since the grant edits the record in place, down to the persistence type of its
    // effects.
    ShopItem item;
    OrderedMap<bool> unlockedItems;
    HeldInPlay rest;
};

namespace {

// LoadItemCounts spells out the same key when it reads the claim back, so the two must stay
// identical: item bp1 uses BattlePassItem_bp1_Claimed.
std::string ClaimedKey(const std::string& itemId) {
    return "BattlePassItem_" + itemId + "_Claimed";
}

// Called after the group has been stored, so a refused grant never announces gold that was taken
// back.
void ShowGoldGranted(const std::vector<int>& amounts) {
    for (const int amount : amounts)
        ToastManager::Show(fmt::format("获得 {0} 金币！", amount));
}

}  // namespace

void ShopManager::AddBattlePassExp(int amount) {
    if (amount <= 0)
        return;
    // The sum wraps: 2147483647 plus 1 becomes -2147483648.
    battlePassExp = WrappingAdd(battlePassExp, amount);
    StorageManager::SetInt(BATTLE_PASS_EXP_KEY, battlePassExp);
    StorageManager::Save();
    OnBattlePassExpChanged.Raise(battlePassExp);
    CheckAndTriggerBattlePassUnlockEvent();
}

void ShopManager::SetBattlePassExp(int amount) {
    // The experience may also go down, in which case the check at the end can switch the red dot
    // off.
    battlePassExp = std::max(amount, 0);
    StorageManager::SetInt(BATTLE_PASS_EXP_KEY, battlePassExp);
    StorageManager::Save();
    OnBattlePassExpChanged.Raise(battlePassExp);
    // A story that sets the experience may bring a reward within reach as an addition does.
    CheckAndTriggerBattlePassUnlockEvent();
}

// No red-dot check is needed, because the ad count plays no part in whether an item can be
// claimed.
void ShopManager::AddBattlePassAdCount() {
    battlePassAdCount = WrappingAdd(battlePassAdCount, 1);
    StorageManager::SetInt(BattlePassAdCountKey, battlePassAdCount);
    StorageManager::Save();
    OnBattlePassAdCountChanged.Raise(battlePassAdCount);
}

void ShopManager::UnlockBattlePassItem(const std::string& itemId) {
    ShopItem* item = FindItemById(itemId);
    if (!item) {
        LogManager::LogError("[ShopManager] 找不到战令商品: " + itemId);
        return;
    }
    // This flag is what makes the grant happen once: a claim sets it too, so an item already
    // claimed returns here. The experience is not consulted on this path.
    if (item->isVideoUnlocked)
        return;
    // The unlock and its rewards are stored as one, as a claim's are.
    const HeldBeforeGrant held{*item, unlockedItems, HeldInPlay::Now()};
    StorageManager::BeginGroup();
    unlockedItems.Set(itemId, true);
    StoreUnlockedItems();
    item->isVideoUnlocked = true;
    // Duplicates of the id must show the unlock as well, or a screen listing the other record
    // would still offer it.
    MirrorShopItemRuntimeFields(item);
    VariableChangeNotificationManager::EnableNotifications();
    const std::vector<int> gold = GrantBattlePassEffects(*item);
    if (!StorageManager::EndGroup()) {
        UndoRefusedGrant(*item, held);
        return;
    }
    ShowGoldGranted(gold);
    OnBattlePassItemUnlocked.Raise(*item);
    if (RedDotEventManager* redDots = SingleInstance<RedDotEventManager>::Find())
        redDots->TriggerEvent(std::string(PurchasableGoodsRedDot));
}

bool ShopManager::CanClaimBattlePassItem(const std::string& itemId) {
    const ShopItem* item = FindItemById(itemId);
    return item && item->isBattlePassItem && battlePassExp >= item->bpExp && !item->isClaimed && !item->isVideoUnlocked;
}

void ShopManager::ClaimBattlePassItem(const std::string& itemId) {
    if (!CanClaimBattlePassItem(itemId))
        return;
    // Cannot be null: CanClaimBattlePassItem has just found the same id and nothing has changed
    // the categories since.
    ShopItem* item = FindItemById(itemId);
    // The level's marks and its rewards are stored as one: a kill or a full disk between them must neither lose a
    // reward the player was shown nor leave the level to be claimed and paid again.
    const HeldBeforeGrant held{*item, unlockedItems, HeldInPlay::Now()};
    StorageManager::BeginGroup();
    // The claim mark and the unlock mark are both set, and either one alone blocks a second claim.
    // After a reload the first comes back from its own key and the second from unlockedItems.
    item->isClaimed = true;
    item->isVideoUnlocked = true;
    SaveClaimedStatus(itemId);
    unlockedItems.Set(itemId, true);
    StoreUnlockedItems();
    MirrorShopItemRuntimeFields(item);
    VariableChangeNotificationManager::EnableNotifications();
    const std::vector<int> gold = GrantBattlePassEffects(*item);
    if (!StorageManager::EndGroup()) {
        UndoRefusedGrant(*item, held);
        return;
    }
    ShowGoldGranted(gold);
    OnBattlePassItemUnlocked.Raise(*item);
}

void ShopManager::UndoRefusedGrant(ShopItem& item, const HeldBeforeGrant& held) {
    LogManager::LogError("[ShopManager] 战令奖励未能保存，已撤销，商品: " + item.id);
    // Assigns into the existing record, so pointers to it stay valid. The mirroring has to follow,
    // to carry the restored flags to duplicates that were marked during the grant.
    item = held.item;
    unlockedItems = held.unlockedItems;
    MirrorShopItemRuntimeFields(&item);
    held.rest.PutBack();
    ToastManager::Show("存储空间不足，领取未完成");
}

void ShopManager::SaveClaimedStatus(const std::string& itemId) {
    StorageManager::SetInt(ClaimedKey(itemId), 1);
    StorageManager::Save();
}

void ShopManager::CheckAndTriggerBattlePassUnlockEvent() {
    RedDotEventManager* redDots = SingleInstance<RedDotEventManager>::Find();
    if (!redDots)
        return;
    const std::string eventId(BattlePassUnlockRedDot);
    bool claimable = false;
    try {
        // Applies the conditions of CanClaimBattlePassItem to each record. With 120 experience, an
        // untouched item at 100 turns the dot on, while one at 150 does not.
        for (const ShopCategory& category : categories)
            for (const ShopItem& item : category.items)
                claimable = claimable || (item.isBattlePassItem && item.bpExp <= battlePassExp && !item.isClaimed &&
                                          !item.isVideoUnlocked);
    } catch (const std::exception&) {
        claimable = false;
    }
    if (claimable)
        redDots->TriggerEvent(eventId);
    else
        redDots->CompleteEvent(eventId);
}

// Effects named "coin", in any letter case, go to the gold balance; the others go to the shop
// layer, whose type is written into the item's own effects first. A coin effect that paid nothing
// adds no amount and so gets no toast.
std::vector<int> ShopManager::GrantBattlePassEffects(ShopItem& item) {
    std::vector<int> gold;
    for (VariableEffect& effect : item.effects) {
        effect.persistenceType = VariablePersistenceType::Shop;
        if (ToLower(effect.variableName) != "coin")
            ApplyShopEffect(effect);
        else if (const std::optional<int> granted = GrantGold(effect))
            gold.push_back(*granted);
    }
    return gold;
}

std::optional<int> ShopManager::GrantGold(const VariableEffect& effect) {
    const std::optional<int> amount = ParseInt(effect.value);
    if (!amount)
        return std::nullopt;  // Gold comes in whole coins only.
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency)
        return std::nullopt;
    bool added = false;
    // The result is read right after the call through a captured local, so this relies on
    // AddCurrency answering before it returns. No answer counts as a failure.
    currency->AddCurrency(*amount, "gold", [&added](bool success, int) { added = success; });
    if (!added) {
        LogManager::LogError("[商店系统-战令] 增加金币失败");
        return std::nullopt;
    }
    return amount;
}

std::vector<std::string> ShopManager::OwnedItemEffectVariableNames() {
    std::vector<std::string> names;
    for (const ShopCategory& category : categories)
        for (const ShopItem& item : category.items) {
            // An item counts as owned when it was bought, even if its count is now 0, or when at
            // least one is held.
            if (!item.isPurchased && item.count < 1)
                continue;
            // Names keep the order in which they first appear, and an effect shared by several
            // items is listed once.
            for (const VariableEffect& effect : item.effects)
                if (!effect.variableName.empty() &&
                    std::find(names.begin(), names.end(), effect.variableName) == names.end())
                    names.push_back(effect.variableName);
        }
    return names;
}

}  // namespace Reelplot
