#pragma once

#include "economy/shop_effect_port.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "shop/shop_data.h"
#include "story/ordered_map.h"
#include "story/variable_effect.h"
#include "story/variable_ports.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class AdManager;
class ConfigManager;
class DynamicConfig;
struct HeldBeforeGrant;

/// The shop's owner: it reads "ShopData", keeps each item's state, the watched-ad counts, the battle-pass
/// experience and the battle-pass items unlocked, in storage; sells items for gold, optionally after an ad; applies
/// their effects to the shop layer of the story variables; and keeps the shop's red dots up to date.
///
/// One persistent instance, made on first use of `Instance` when the scene has none. A reload of the document
/// replaces every record: a screen keeps an item's id across frames, never the record, and finds it again with
/// `FindItemById`.
class ShopManager : public Component, public ShopEffectApplier, public BattlePassOwner {
public:
    static constexpr std::string_view UNLOCKED_ITEMS_KEY = "UnlockedItems";
    static constexpr std::string_view BATTLE_PASS_EXP_KEY = "BattlePassExp";
    static constexpr std::string_view TotalAdCountKey = "TotalAdCount";
    static constexpr std::string_view BattlePassAdCountKey = "BattlePassAdCount";
    static constexpr std::string_view ShopDataConfigName = "ShopData";
    static constexpr std::string_view ShopDataResourcePath = "GameProduceFiles/Configs/ShopData";
    static constexpr std::string_view PurchasableRedDot = "商店道具可购买";
    static constexpr std::string_view BattlePassUnlockRedDot = "战令商品解锁";
    static constexpr std::string_view PurchasableGoodsRedDot = "有可购买商品";

    // Read by the screens; only the manager changes them.
    std::vector<ShopCategory> categories;
    /// Battle-pass items unlocked by an ad or by a claim, in the order they were unlocked.
    OrderedMap<bool> unlockedItems;
    /// Ads watched for free items.
    int totalAdCount = 0;
    /// Ads watched for the battle pass.
    int battlePassAdCount = 0;
    int battlePassExp = 0;

    /// A completed purchase raises these three in this order. A use raises the second and the third.
    Event<const ShopItem&> OnItemPurchased;
    Event<const ShopItem&> OnItemCountChanged;
    Event<const ShopItem&> OnItemUpdated;
    /// The new total ad count.
    Event<int> OnAdCountChanged;
    Event<int> OnBattlePassAdCountChanged;
    Event<const ShopItem&> OnBattlePassItemUnlocked;
    /// The new experience.
    Event<int> OnBattlePassExpChanged;

    /// The registered manager, else the one in the scene, else a new persistent "ShopManager".
    static ShopManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // ---- the document ----
    /// True from the first load attempt on, whatever its outcome.
    bool IsShopDataLoaded() const { return isShopDataLoaded; }
    /// (Re)reads the document: from the configuration when there is one, else, or when that fails, the built-in
    /// copy; an empty shop as the last resort. The stored item state is applied to the new records.
    void LoadShopData();
    std::vector<ShopCategory>& GetCategories() { return categories; }
    /// The first category whose id is `key`, else the first whose name is; null when none.
    ShopCategory* GetCategory(const std::string& key);
    /// The first item with this id, in category order; null when none.
    ShopItem* FindItemById(const std::string& id);
    /// Every item of every category, in order; an id in several categories is listed each time.
    std::vector<ShopItem*> GetAllItems();
    void SetCategories(std::vector<ShopCategory> newCategories);

    // ---- item state ----
    /// The item's logic count; 0 for an unknown id.
    int GetItemCount(const std::string& id);
    /// Any count, unchecked; stores it and raises `OnItemCountChanged`.
    void SetItemCount(const std::string& id, int count);
    /// Stores the item's state and raises `OnItemUpdated`.
    void NotifyItemUpdated(ShopItem* item);
    void SaveItemCount(const ShopItem* item);
    /// Copies the player's state of `source` to the other records with its id.
    void MirrorShopItemRuntimeFields(const ShopItem* source);
    /// Forgets every purchase, in storage too; the experience, the ad counts and the claims stay.
    void ClearAllItemCounts();
    /// Forgets every purchase in memory only.
    void ResetPurchaseStatus();

    // ---- watched ads and unlocking ----
    int GetTotalAdCount() const { return totalAdCount; }
    void AddAdCount();
    void SaveAdCount();
    /// The unlock rule, from the current values; false for an unknown id.
    bool IsVideoUnlocked(const std::string& id);
    /// Counts one ad watched for a free video reward, and unlocks it when the count is reached.
    void WatchAdForItem(const std::string& id);
    /// Between 0 and 1; 0 for an unknown id or an item that is not a video reward.
    float GetVideoUnlockProgress(const std::string& id);
    void UpdateVideoUnlockStatus();
    void UpdateBattlePassItemsUnlockStatus();
    void UnlockItem(const std::string& id);

    // ---- gold ----
    void AddCurrency(int amount);
    void SetCurrency(int amount);
    /// "商店道具可购买": on while any item outside the battle pass can be bought now.
    void CheckAndTriggerShopItemPurchasableEvent();

    // ---- purchases ----
    /// The purchase checks, then the purchase. True when bought, or when the item's ad was started and the purchase
    /// completes when it closes. On refusal `failReason` tells why; it stays empty when an unknown ad kind makes
    /// the purchase impossible (the caller then asks to try again).
    bool PurchaseItem(ShopItem* item, std::string& failReason);
    bool PurchaseItem(const std::string& itemId, std::string& failReason);
    bool PurchaseItem(const std::string& itemId);
    /// Starts the item's ad; the purchase completes when that ad closes, and is dropped when it is refused. An item
    /// waits for one ad at a time.
    void PlayAdForPurchase(ShopItem* item);
    /// Completes an ad purchase, checking again that the item can still be bought.
    void OnAdCompleteForPurchase(ShopItem* item);
    /// Pays the price and applies the item; false when the payment failed.
    /// Charges the gold and stores the item, both or neither; `failReason` says which went wrong.
    bool ExecutePurchase(ShopItem* item, std::string& failReason);
    /// The effect as a purchase applies it: a repeatable item's Set on its own stock variable becomes an Add.
    static VariableEffect PreparePurchaseShopEffectForApply(const ShopItem* item, const VariableEffect& effect);
    /// Applies one effect to a shop-layer variable, in single-precision arithmetic; a subtraction stops at 0 and a
    /// division by 0 changes nothing. The effect's expression is not evaluated.
    void ApplyShopEffect(const VariableEffect& effect) override;
    /// The item's purchase conditions; `failReason` describes the one that decided a refusal.
    bool CanPurchase(const ShopItem* item, std::string& failReason);
    /// Spends one of the item, applying its effects when they wait for use.
    bool UseItem(ShopItem* item);
    bool UseItem(const std::string& itemId);
    /// Whether an ad purchase of the item waits for its ad.
    bool IsAdPurchasePending(const std::string& itemId) const;

    // ---- the battle pass ----
    int GetBattlePassExp() override { return battlePassExp; }
    /// Ignores an amount of 0 or less.
    void AddBattlePassExp(int amount) override;
    /// A negative amount is taken as 0.
    void SetBattlePassExp(int amount) override;
    int GetBattlePassAdCount() const { return battlePassAdCount; }
    void AddBattlePassAdCount();
    /// Unlocks the item by a watched ad and grants its effects, once.
    void UnlockBattlePassItem(const std::string& itemId);
    /// A battle-pass item whose experience is reached, neither claimed nor unlocked.
    bool CanClaimBattlePassItem(const std::string& itemId);
    /// Claims the item by experience and grants its effects, once.
    void ClaimBattlePassItem(const std::string& itemId);
    void SaveClaimedStatus(const std::string& itemId);
    /// "战令商品解锁": on while a battle-pass item can be claimed.
    void CheckAndTriggerBattlePassUnlockEvent();
    /// The variables named by the effects of the items bought or held.
    std::vector<std::string> OwnedItemEffectVariableNames() override;

private:
    struct PendingAdPurchase {
        std::string itemId;
        Event<> AdManager::*closeEvent = nullptr;
        /// Set once an ad showed after the request: a refusal comes before that, an early close after it.
        bool adShown = false;
    };

    // Life and loading.
    void ReadStoredCounters();
    void SubscribeToConfigManager();
    void HandleConfigLoaded(const DynamicConfig& config);
    void ApplyDocumentAnswer(const std::string& text);
    void LoadBuiltInCopy();
    void LoadItemCounts();
    void WarnDuplicateShopItemIds() const;
    void StoreUnlockedItems();
    bool UnlockRule(const ShopItem& item) const;

    // Ad purchases.
    void SubscribeAdOutcomes(AdManager& ads);
    void UnsubscribeAdOutcomes();
    void HandleAdShown();
    void HandleAdRefused(std::string message);
    void HandleRewardVideoClosed();
    void HandleSkipableRewardVideoClosed();
    void HandleSplashClosed();
    void CompleteAdPurchases(Event<> AdManager::*closeEvent);
    bool CanStillBuy(const ShopItem& item, std::string& failReason);
    void ApplyPurchaseEffects(const ShopItem& item);

    // The battle pass.
    /// The gold of each coin effect granted, for its toast once the grant is stored.
    std::vector<int> GrantBattlePassEffects(ShopItem& item);
    /// After the store refused an unlock or a claim: the item, the map, the gold and the shop layer as before it.
    void UndoRefusedGrant(ShopItem& item, const HeldBeforeGrant& held);
    /// Counters wrap past the largest value, as the game's integers do, never overflowing.
    static int WrappingAdd(int value, int amount) {
        return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(amount));
    }
    /// The gold added, or nothing when none was.
    std::optional<int> GrantGold(const VariableEffect& effect);

    Handle<ConfigManager> configManager;
    Handle<AdManager> adOutcomes;
    std::vector<PendingAdPurchase> pendingAdPurchases;
    /// The item whose ad is being asked for, during that call.
    std::optional<std::string> requestingAdFor;
    bool isShopDataLoaded = false;
    bool duplicate = false;
};

}  // namespace Reelplot
