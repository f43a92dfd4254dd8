/*
 * Takes a shop item from request to ownership and later to use. A purchase first passes
 * CanStillBuy; it then either runs ExecutePurchase at once or, for an item that needs an ad, waits
 * in pendingAdPurchases until the matching close event sends it through the same check and the
 * same ExecutePurchase. ExecutePurchase takes the gold, applies effects and saves the count inside
 * one storage group, and raises its events only after that group has been stored. Waiting entries
 * hold item ids instead of pointers, because the shop document can be reloaded in the meantime.
 */
#include "ads/ad_manager.h"
#include "economy/currency_manager.h"
#include "economy/stamina_manager.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_parse.h"
#include "engine/text/number_rounding.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "shop/shop_manager.h"
#include "story/held_in_play.h"
#include "story/variable_manager.h"
#include "ui/common/variable_change_notification_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {
namespace {

// Works out a variable's new number. Subtract stops at zero, so 3 minus 5 gives 0, while Add has
// no floor. Dividing by zero leaves the current number as it is.
float Combine(VariableEffectOperation operation, float current, float operand) {
    switch (operation) {
    case VariableEffectOperation::Set: return operand;
    case VariableEffectOperation::Add: return current + operand;
    case VariableEffectOperation::Subtract: return std::max(current - operand, 0.0f);
    case VariableEffectOperation::Multiply: return current * operand;
    case VariableEffectOperation::Divide: return operand == 0 ? current : current / operand;
    }
    return 0;
}

/// The ad that an item's `adType` plays, and the close event that completes its purchase.
struct PurchaseAd {
    Event<> AdManager::*closeEvent = nullptr;
    void (AdManager::*show)() = nullptr;
};

// Matches without regard to letter case. The close event chosen here is stored with the waiting
// purchase and later decides which closing ad completes it; "fullscreen" and "rewarded" share one
// event. An unknown type gives nullopt, which PurchaseItem turns into a failure.
std::optional<PurchaseAd> PurchaseAdFor(const std::string& adType) {
    const std::string kind = ToLower(adType);
    if (kind == "splash")
        return PurchaseAd{&AdManager::onSplashClose, &AdManager::LoadAndShowSplashAd};
    if (kind == "fullscreen" || kind == "rewarded")
        return PurchaseAd{&AdManager::onRewardVideoClose, &AdManager::ShowRewardAd};
    if (kind == "skipable_rewarded")
        return PurchaseAd{&AdManager::onSkipableRewardVideoClose, &AdManager::ShowSkipableRewardAd};
    return std::nullopt;
}

// A value that is neither an int nor a float gives false.
bool ShopValueIsNonZeroNumber(const VariableValue& value) {
    return (value.IsInt() && value.AsInt() != 0) || (value.IsFloat() && value.AsFloat() != 0);
}

}  // namespace

bool ShopManager::PurchaseItem(const std::string& itemId, std::string& failReason) {
    ShopItem* item = FindItemById(itemId);
    if (!item) {
        LogManager::LogError("[ShopManager] 找不到商品: " + itemId);
        failReason = "商品不存在";
        return false;
    }
    return PurchaseItem(item, failReason);
}

bool ShopManager::PurchaseItem(const std::string& itemId) {
    std::string failReason;
    return PurchaseItem(itemId, failReason);
}

bool ShopManager::PurchaseItem(ShopItem* item, std::string& failReason) {
    failReason.clear();
    if (!item) {
        failReason = "商品不存在";
        return false;
    }
    // Without this check ahead of the ad, a player could sit through one for an item that is sold
    // out or too dear.
    if (!CanStillBuy(*item, failReason))
        return false;
    if (item->requireAd && !item->adType.empty()) {
        if (!PurchaseAdFor(item->adType)) {
            // Nothing can be played, so nothing will be bought: the caller must not report a success.
            LogManager::LogError("[ShopManager] 未知的广告类型：" + item->adType);
            return false;
        }
        // True here means that the purchase was handed to the ad route, not that the item was
        // bought; gold is taken only after the close event.
        PlayAdForPurchase(item);
        return true;
    }
    return ExecutePurchase(item, failReason);
}

// Runs before a purchase and again after its ad. The order of the tests picks the reason shown:
// the purchase limit comes before missing gold, and missing gold before an item already owned. A
// maxPurchaseCount of 0 or less means no limit; with a limit of 3, a count of 3 is refused because
// 3 >= 3. Without a currency manager the gold counts as insufficient.
bool ShopManager::CanStillBuy(const ShopItem& item, std::string& failReason) {
    CurrencyManager* currency = CurrencyManager::Instance();
    const bool enough = currency && currency->HasEnoughCurrency(item.price, "gold");
    if (item.isRepeatablePurchase && item.maxPurchaseCount > 0 && item.GetShopLogicCount() >= item.maxPurchaseCount) {
        failReason = "已达购买上限";
        return false;
    }
    if (!enough) {
        failReason = "金币不足";
        return false;
    }
    if (!item.isRepeatablePurchase && item.isPurchased) {
        failReason = "商品已购买";
        return false;
    }
    return true;
}

bool ShopManager::IsAdPurchasePending(const std::string& itemId) const {
    return std::any_of(pendingAdPurchases.begin(), pendingAdPurchases.end(),
                       [&itemId](const PendingAdPurchase& pending) { return pending.itemId == itemId; });
}

// Registers the purchase as waiting and requests its ad. The item is bought later, in
// CompleteAdPurchases, so a return from here says nothing about the outcome.
void ShopManager::PlayAdForPurchase(ShopItem* item) {
    if (!item)
        return;
    const std::optional<PurchaseAd> ad = PurchaseAdFor(item->adType);
    if (!ad) {
        LogManager::LogError("[ShopManager] 未知的广告类型：" + item->adType);
        return;
    }
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        LogManager::LogError("[ShopManager] AdManager实例不存在");
        return;
    }
    if (IsAdPurchasePending(item->id))
        return;  // Its ad is already on the way: another tap buys nothing more.
    // Listeners and the waiting entry must both be in place before the show call, since the ad
    // manager may report a refusal while that call is still running.
    SubscribeAdOutcomes(*ads);
    pendingAdPurchases.push_back({item->id, ad->closeEvent, false});
    // Set only around the show call, so that HandleAdRefused can tell a refusal of this request
    // from one that concerns earlier requests.
    requestingAdFor = item->id;
    (ads->*ad->show)();
    requestingAdFor.reset();
}

void ShopManager::SubscribeAdOutcomes(AdManager& ads) {
    // The ad manager keeps its listeners: one subscription serves every waiting purchase until the last is settled.
    if (adOutcomes.Get() == &ads)
        return;
    // Reached with a different ad manager than before, or with none: the listeners leave the old
    // one before they are added to the new one.
    UnsubscribeAdOutcomes();
    adOutcomes = Handle<AdManager>(&ads);
    ads.onAdShow.Add(this, &ShopManager::HandleAdShown);
    ads.onAdError.Add(this, &ShopManager::HandleAdRefused);
    ads.onRewardVideoClose.Add(this, &ShopManager::HandleRewardVideoClosed);
    ads.onSkipableRewardVideoClose.Add(this, &ShopManager::HandleSkipableRewardVideoClosed);
    ads.onSplashClose.Add(this, &ShopManager::HandleSplashClosed);
}

// Mirrors SubscribeAdOutcomes, so a listener added there needs its removal here. It can run from
// inside one of these very events, because the handlers call it once the last waiting purchase is
// gone.
void ShopManager::UnsubscribeAdOutcomes() {
    AdManager* ads = adOutcomes.Get();
    adOutcomes = {};
    if (!ads)
        return;
    ads->onAdShow.Remove(this, &ShopManager::HandleAdShown);
    ads->onAdError.Remove(this, &ShopManager::HandleAdRefused);
    ads->onRewardVideoClose.Remove(this, &ShopManager::HandleRewardVideoClosed);
    ads->onSkipableRewardVideoClose.Remove(this, &ShopManager::HandleSkipableRewardVideoClosed);
    ads->onSplashClose.Remove(this, &ShopManager::HandleSplashClosed);
}

// The event names no item, so each purchase waiting at this moment is marked as shown.
void ShopManager::HandleAdShown() {
    for (PendingAdPurchase& pending : pendingAdPurchases)
        pending.adShown = true;
}

void ShopManager::HandleAdRefused(std::string) {
    // An error after the ad showed is an early close, which still completes the purchase with its close event. One
    // before it is a refusal: of the request being made when it comes during that call, else of every request still
    // waiting for its ad.
    std::erase_if(pendingAdPurchases, [this](const PendingAdPurchase& pending) {
        if (pending.adShown)
            return false;
        // With A waiting and B being requested, a refusal during B's show call drops only B. A
        // refusal after that call drops both, if neither ad has shown.
        return !requestingAdFor || *requestingAdFor == pending.itemId;
    });
    if (pendingAdPurchases.empty())
        UnsubscribeAdOutcomes();
}

void ShopManager::HandleRewardVideoClosed() {
    CompleteAdPurchases(&AdManager::onRewardVideoClose);
}

void ShopManager::HandleSkipableRewardVideoClosed() {
    CompleteAdPurchases(&AdManager::onSkipableRewardVideoClose);
}

void ShopManager::HandleSplashClosed() {
    CompleteAdPurchases(&AdManager::onSplashClose);
}

// One close event completes each purchase waiting for that event, and leaves those tied to another
// event in the list. The ids are moved out and the listeners settled before anything is bought,
// because a purchase raises events whose listeners may start a new ad purchase and change
// pendingAdPurchases.
void ShopManager::CompleteAdPurchases(Event<> AdManager::*closeEvent) {
    std::vector<std::string> completed;
    std::erase_if(pendingAdPurchases, [&completed, closeEvent](const PendingAdPurchase& pending) {
        if (pending.closeEvent != closeEvent)
            return false;
        completed.push_back(pending.itemId);
        return true;
    });
    if (pendingAdPurchases.empty())
        UnsubscribeAdOutcomes();
    // Looked up by id on each turn, as the purchase before it may have led to a reload that leaves
    // older item pointers dangling.
    for (const std::string& itemId : completed)
        OnAdCompleteForPurchase(FindItemById(itemId));
}

void ShopManager::OnAdCompleteForPurchase(ShopItem* item) {
    if (!item)
        return;  // The document was reloaded without it.
    std::string failReason;
    // Gold, count or ownership may have changed while the ad was playing, so the earlier answer no
    // longer counts.
    if (!CanStillBuy(*item, failReason)) {
        LogManager::LogWarning("[ShopManager] 广告结束后无法完成购买，商品: " + item->name + "，原因: " + failReason);
        return;
    }
    if (!ExecutePurchase(item, failReason))
        LogManager::LogWarning("[ShopManager] 广告结束后无法完成购买，商品: " + item->name + "，原因: " + failReason);
}

// Charges the price and grants the item as one stored step, then tells the listeners. On failure
// the reason is filled in for a missing currency manager, an unpaid price and a failed save.
bool ShopManager::ExecutePurchase(ShopItem* item, std::string& failReason) {
    if (!item)
        return false;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) {
        LogManager::LogError("[ShopManager] CurrencyManager.Purchase失败，商品: " + item->name);
        failReason = "金币不足";
        return false;
    }
    // The price and the item are stored as one: a kill or a full disk between them must neither take the gold for
    // nothing nor give the item for free.
    const ShopItem before = *item;
    // Both snapshots have to be taken before the payment, or the undo below would restore a state
    // with the gold already spent.
    const HeldInPlay held = HeldInPlay::Now();
    StorageManager::BeginGroup();
    bool paid = false;
    // The result is read right after this call, so a payment counts only if the callback runs
    // before Purchase returns.
    currency->Purchase(item->price, item->id, "gold",
                       [&paid](bool success, int, const std::string&) { paid = success; });
    if (paid) {
        item->isPurchased = true;
        item->isVideoUnlocked = true;
        // Effects land at purchase unless the item applies them on use; in that case UseItem
        // applies them later.
        if (!item->AppliesEffectsOnUse() && !item->effects.empty())
            ApplyPurchaseEffects(*item);
        // The count grows for repeatable items and for usable items whose effects wait for use.
        // Others are tracked by isPurchased alone.
        if (item->isRepeatablePurchase || (item->canUse && item->AppliesEffectsOnUse()))
            item->count = WrappingAdd(item->count, 1);
        SaveItemCount(item);
    }
    // The group is closed whether or not the price was paid, so no early return may be placed
    // between BeginGroup and this line.
    if (!StorageManager::EndGroup()) {
        LogManager::LogError("[ShopManager] 购买未能保存，已撤销，商品: " + item->name);
        *item = before;
        // The price and the effects were applied in memory too: what the player holds goes back to what the store
        // holds.
        held.PutBack();
        failReason = "存储空间不足，购买未完成";
        return false;
    }
    if (!paid) {
        LogManager::LogError("[ShopManager] CurrencyManager.Purchase失败，商品: " + item->name);
        failReason = "金币不足";
        return false;
    }
    MirrorShopItemRuntimeFields(item);
    // The id is copied before the first event, since a listener may reload the document and leave
    // `item` dangling. From here on the record is found by id.
    const std::string itemId = item->id;
    OnItemPurchased.Raise(*item);
    // A listener may have reloaded the document: raise the rest for the current record.
    if (ShopItem* current = FindItemById(itemId)) {
        OnItemCountChanged.Raise(*current);
        // Looked up once more, because the count listeners could have reloaded the document too.
        if ((current = FindItemById(itemId)))
            OnItemUpdated.Raise(*current);
    }
    CheckAndTriggerShopItemPurchasableEvent();
    return true;
}

void ShopManager::ApplyPurchaseEffects(const ShopItem& item) {
    VariableChangeNotificationManager::EnableNotifications();
    // Each effect is a copy, so forcing it into the shop layer doesn't alter the item's own
    // record.
    for (VariableEffect effect : item.effects) {
        effect.persistenceType = VariablePersistenceType::Shop;
        VariableManager* variables = VariableManager::Instance();
        if (!variables) {
            LogManager::LogError("[商店系统-购买] VariableManager.Instance为null，无法应用效果");
            continue;
        }
        const VariableValue current = variables->GetShopVariable(effect.variableName);
        // Only a warning: the effect is still applied on top of the value found.
        if (ShopValueIsNonZeroNumber(current))
            LogManager::LogWarning(fmt::format("[商店系统-购买] 警告：商店变量{0}初始值不是0，而是: {1}",
                                               effect.variableName, current.Text()));
        VariableEffect applied = PreparePurchaseShopEffectForApply(&item, effect);
        applied.persistenceType = VariablePersistenceType::Shop;
        ApplyShopEffect(applied);
    }
}

// Lets repeated purchases of a stackable item add up. If its stack variable holds 2 and the effect
// says Set 1, the operation becomes Add and the result is 3, where Set would have put it back to
// 1. Effects on other variables, other operations and values that aren't numbers pass through
// unchanged.
VariableEffect ShopManager::PreparePurchaseShopEffectForApply(const ShopItem* item, const VariableEffect& effect) {
    if (!item || !item->isRepeatablePurchase || effect.operation != VariableEffectOperation::Set ||
        !ParseFloat(effect.value))
        return effect;
    const std::optional<std::string> stack = item->GetPrimaryStackVariableName();
    if (!stack || effect.variableName != *stack)
        return effect;
    VariableEffect added = effect;
    added.operation = VariableEffectOperation::Add;
    return added;
}

// Reads the variable from the shop layer, combines it with the effect's number and writes it back:
// 5 with Multiply "2" becomes 10. A value that can't be parsed is logged and leaves the variable
// untouched.
void ShopManager::ApplyShopEffect(const VariableEffect& effect) {
    if (effect.variableName.empty()) {
        LogManager::LogError("[ShopManager] 商店效果为空或变量名为空");
        return;
    }
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    const float current = ShopLayerNumber(variables->GetShopVariable(effect.variableName));
    const std::optional<float> operand = ParseFloat(effect.value);
    if (!operand) {
        LogManager::LogError("[ShopManager] 无法解析效果值: " + effect.value);
        return;
    }
    variables->SetShopVariable(effect.variableName, Combine(effect.operation, current, *operand));
}

// Tests only the item's own conditions; gold, limits and ownership belong to CanStillBuy. Any
// logic text other than "or", even an empty one, requires every condition to hold. On failure "or"
// reports its first condition, and the other mode the first one not met.
bool ShopManager::CanPurchase(const ShopItem* item, std::string& failReason) {
    failReason.clear();
    if (!item || item->purchaseConditions.empty())
        return true;
    const std::string logic = ToLower(item->purchaseConditionLogic);
    const std::vector<PurchaseConditionData>& conditions = item->purchaseConditions;
    if (logic == "or") {
        if (std::any_of(conditions.begin(), conditions.end(),
                        [](const PurchaseConditionData& condition) { return condition.IsSatisfied(); }))
            return true;
        failReason = conditions.front().GetDescription();
        return false;
    }
    for (const PurchaseConditionData& condition : conditions)
        if (!condition.IsSatisfied()) {
            failReason = condition.GetDescription();
            return false;
        }
    return true;
}

bool ShopManager::UseItem(const std::string& itemId) {
    ShopItem* item = FindItemById(itemId);
    if (!item) {
        LogManager::LogError("[ShopManager] 找不到商品: " + itemId);
        return false;
    }
    return UseItem(item);
}

bool ShopManager::UseItem(ShopItem* item) {
    if (!item) {
        LogManager::LogError("[ShopManager] UseItem: item 为 null");
        return false;
    }
    // Nothing left to use, so neither effects nor events follow.
    if (item->GetShopLogicCount() == 0)
        return false;
    VariableChangeNotificationManager::EnableNotifications();
    if (item->AppliesEffectsOnUse())
        for (VariableEffect& effect : item->effects) {
            // The effect is a reference here, unlike in ApplyPurchaseEffects, so the item's record
            // keeps this persistence type.
            effect.persistenceType = VariablePersistenceType::Shop;
            // A stamina effect with a readable number goes to the stamina manager instead of a
            // shop variable. One whose number can't be parsed falls through to ApplyShopEffect,
            // which logs it.
            const std::optional<float> stamina =
                ToLower(effect.variableName) == "stamina" ? ParseFloat(effect.value) : std::nullopt;
            if (!stamina) {
                ApplyShopEffect(effect);
                continue;
            }
            if (StaminaManager* manager = SingleInstance<StaminaManager>::Registered())
                manager->AddStamina(Engine::ToInt32(*stamina));
            else
                LogManager::LogError("[ShopManager] StaminaManager 实例不存在，无法应用体力效果");
        }
    // One use costs one count, even for items with no effects on use, and the count never drops
    // below 0.
    item->count = std::max(item->count - 1, 0);
    SaveItemCount(item);
    MirrorShopItemRuntimeFields(item);
    // Copied before the event, for the same reason as in ExecutePurchase: a listener may replace
    // the record.
    const std::string itemId = item->id;
    OnItemCountChanged.Raise(*item);
    if (ShopItem* current = FindItemById(itemId))
        OnItemUpdated.Raise(*current);
    return true;
}

}  // namespace Reelplot
