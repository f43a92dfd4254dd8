#include "economy/currency_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "shop/shop_manager.h"
#include "ui/common/red_dot_event_manager.h"
#include "ui/common/toast_manager.h"
#include "ui/common/variable_change_notification_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {
namespace {

std::string ClaimedKey(const std::string& itemId) {
    return "BattlePassItem_" + itemId + "_Claimed";
}

}  // namespace

void ShopManager::AddBattlePassExp(int amount) {
    if (amount <= 0)
        return;
    battlePassExp = WrappingAdd(battlePassExp, amount);
    StorageManager::SetInt(BATTLE_PASS_EXP_KEY, battlePassExp);
    StorageManager::Save();
    OnBattlePassExpChanged.Raise(battlePassExp);
    CheckAndTriggerBattlePassUnlockEvent();
}

void ShopManager::SetBattlePassExp(int amount) {
    battlePassExp = std::max(amount, 0);
    StorageManager::SetInt(BATTLE_PASS_EXP_KEY, battlePassExp);
    StorageManager::Save();
    OnBattlePassExpChanged.Raise(battlePassExp);
    // A story that sets the experience may bring a reward within reach as an addition does.
    CheckAndTriggerBattlePassUnlockEvent();
}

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
    if (item->isVideoUnlocked)
        return;
    unlockedItems.Set(itemId, true);
    StoreUnlockedItems();
    item->isVideoUnlocked = true;
    MirrorShopItemRuntimeFields(item);
    VariableChangeNotificationManager::EnableNotifications();
    GrantBattlePassEffects(*item);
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
    ShopItem* item = FindItemById(itemId);
    item->isClaimed = true;
    item->isVideoUnlocked = true;
    SaveClaimedStatus(itemId);
    unlockedItems.Set(itemId, true);
    StoreUnlockedItems();
    MirrorShopItemRuntimeFields(item);
    VariableChangeNotificationManager::EnableNotifications();
    GrantBattlePassEffects(*item);
    OnBattlePassItemUnlocked.Raise(*item);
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

void ShopManager::GrantBattlePassEffects(ShopItem& item) {
    for (VariableEffect& effect : item.effects) {
        effect.persistenceType = VariablePersistenceType::Shop;
        if (ToLower(effect.variableName) == "coin")
            GrantGold(effect);
        else
            ApplyShopEffect(effect);
    }
}

void ShopManager::GrantGold(const VariableEffect& effect) {
    const std::optional<int> amount = ParseInt(effect.value);
    if (!amount)
        return;  // Gold comes in whole coins only.
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency)
        return;
    const int granted = *amount;
    currency->AddCurrency(granted, "gold", [granted](bool success, int) {
        if (success)
            ToastManager::Show(fmt::format("获得 {0} 金币！", granted));
        else
            LogManager::LogError("[商店系统-战令] 增加金币失败");
    });
}

std::vector<std::string> ShopManager::OwnedItemEffectVariableNames() {
    std::vector<std::string> names;
    for (const ShopCategory& category : categories)
        for (const ShopItem& item : category.items) {
            if (!item.isPurchased && item.count < 1)
                continue;
            for (const VariableEffect& effect : item.effects)
                if (!effect.variableName.empty() &&
                    std::find(names.begin(), names.end(), effect.variableName) == names.end())
                    names.push_back(effect.variableName);
        }
    return names;
}

}  // namespace Reelplot
