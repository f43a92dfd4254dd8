/*
 * Ties a card to one shop item and keeps its face in step with the game. Initialize copies the
 * item, puts the detail away, draws the card and wires its buttons; from then on events of the
 * shop, currency and variable managers lead to UpdateView or to a narrower refresh. Reads go
 * through Bound, which prefers the shop's record to the card's copy. Shop and currency
 * subscriptions last from OnEnable to OnDisable, but the variable one lasts from Initialize to
 * OnDestroy, so a disabled card still follows its stack.
 */
#include "shop/shop_item_view.h"

#include "economy/currency_manager.h"
#include "economy/currency_show_event_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "shop/shop_data.h"
#include "shop/shop_item_view_texts.h"
#include "shop/shop_manager.h"
#include "shop/view_visibility.h"
#include "story/variable_manager.h"
#include "ui/common/toast_manager.h"

#include <algorithm>

namespace Reelplot {

// The card's copy supplies the id for the lookup and is itself the answer when the id is empty,
// the shop is absent or the shop has no such record.
ShopItem* ShopItemView::Bound() const {
    if (!item)
        return nullptr;
    if (!item->id.empty())
        if (ShopManager* shop = ShopManager::Instance())
            if (ShopItem* record = shop->FindItemById(item->id))
                return record;
    return item.get();
}

const ShopItem* ShopItemView::Item() const {
    return Bound();
}

std::string ShopItemView::ItemId() const {
    return item ? item->id : std::string();
}

void ShopItemView::RebindTo(const ShopItem& record) {
    // Bound may have returned the card's own copy; the address test avoids cloning it onto itself.
    if (item.get() != &record)
        item = std::make_shared<ShopItem>(record);
}

void ShopItemView::Rebind() {
    if (ShopItem* record = Bound(); record && record != item.get())
        RebindTo(*record);
}

// ---- binding ----

void ShopItemView::Initialize(const ShopItem& given, Handle<ShopController> shopController) {
    ShopItem* record = nullptr;
    if (!given.id.empty())
        if (ShopManager* shop = ShopManager::Instance())
            record = shop->FindItemById(given.id);
    // The warning is for a shop that is present but lacks the id; without a shop or an id, falling
    // back to the given data passes silently.
    if (!record && ShopManager::Instance() && !given.id.empty())
        LogManager::LogWarning("[卡牌自动显示] Initialize 无法从ShopManager获取商品，使用传入的数据: " + given.name);
    // Copied in both cases, so the binding does not depend on how long the caller's item or the
    // shop's record lives.
    item = std::make_shared<ShopItem>(record ? *record : given);

    controller = std::move(shopController);
    // Bound again while open, the card first goes back to its list: its detail was about the old binding.
    if (hasRecordedOriginalState)
        CloseAtOnce();
    Show(detailPanel, false);
    Show(lockedDetailPanel, false);
    Show(blackBackground, false);
    // Cleared before UpdateView, because UpdateCountLabels reads it to decide whether to fill the
    // detail's labels.
    isShowingDetail = false;
    UpdateView();

    // The card's own taps go to the current record of its id (see `Bound`), never to a copy passed in here.
    if (Button* expand = expandButton.Get()) {
        // Initialize can run again on the same card; without the clearing, one tap would then call
        // ShowDetail twice. Listeners added by others go too.
        expand->onClick.RemoveAll();
        expand->onClick.Add(this, &ShopItemView::ShowDetail);
    }
    if (Button* purchase = purchaseButton.Get()) {
        purchase->onClick.RemoveAll();
        purchase->onClick.Add(this, &ShopItemView::OnCardPurchaseClicked);
    }
    // Stops a second Initialize from subscribing twice. If no VariableManager exists yet, the flag
    // stays false and the next Initialize tries again.
    if (!variableSubscribed)
        if (VariableManager* variables = VariableManager::Instance()) {
            variables->OnVariableChanged.Add(this, &ShopItemView::OnVariableChanged);
            subscribedVariables = variables;
            variableSubscribed = true;
        }
}

// ---- refresh ----

void ShopItemView::UpdateView() {
    const ShopItem* shown = Bound();
    if (!shown) {
        LogManager::LogError("[卡牌自动显示] UpdateView 商品数据为空，无法更新UI");
        return;
    }
    if (nameText)
        nameText->SetText(shown->name);
    if (priceText)
        priceText->SetText(std::to_string(shown->price));
    if (descriptionText)
        descriptionText->SetText(shown->description);
    UpdateCountLabels(*shown);
    if (iconImage && !shown->iconPath.empty()) {
        // A routine needs an active object to run on, so a hidden card loads its icon directly.
        if (Object().ActiveInHierarchy())
            StartRoutine(LoadIcon(shown->iconPath));
        else
            LoadIconImmediate(shown->iconPath);
    }
    UpdateAdStatus();
    UpdateButtonState();
    Show(cardPackIcon, shown->isCardPack);
    // Comes last, so the layout measures the final texts and the final set of visible parts.
    RefreshLayout();
}

void ShopItemView::UpdateCountLabels(const ShopItem& shown) {
    const int held = shown.count;
    const std::string countLabel = ShopItemTexts::CountText(shown);
    const bool inDetail = isExpanded || isShowingDetail;
    if (countText) {
        countText->SetText(countLabel);
        ShowOwner(countText, shown.isRepeatablePurchase);
    }
    if (remainingCountText) {
        // A maximum below 1 means no limit: a repeatable item with maximum 5 shows its stock, one
        // with 0 hides the label.
        const bool limited = shown.isRepeatablePurchase && shown.maxPurchaseCount >= 1;
        if (limited)
            remainingCountText->SetText(ShopItemTexts::StockText(shown));
        ShowOwner(remainingCountText, limited);
    }
    if (detailCountText) {
        detailCountText->SetText(countLabel);
        ShowOwner(detailCountText, shown.isRepeatablePurchase);
    }
    // The stock label and use button of the detail are touched only while it is open, whereas
    // detailCountText above is kept current even when closed.
    if (inDetail) {
        if (detailRemainingCountText) {
            const bool limited = shown.isRepeatablePurchase && shown.maxPurchaseCount >= 1;
            if (limited)
                detailRemainingCountText->SetText(ShopItemTexts::StockText(shown));
            ShowOwner(detailRemainingCountText, limited);
        }
        if (detailUseButton) {
            ShowOwner(detailUseButton, true);
            detailUseButton->SetInteractable(shown.canUse && held > 0);
        }
    }
    // Shown here for every kind of item. UpdateButtonState, which UpdateView calls later, hides it
    // again for battle pass and one-time items, so the order of those calls matters.
    if (useButton) {
        ShowOwner(useButton, true);
        useButton->SetInteractable(shown.canUse && held > 0);
    }
}

void ShopItemView::UpdateButtonState() {
    if (expandButton) {
        // The face may carry the button: shown under the open detail, it would show through the panel.
        if (!faceCovered)
            ShowOwner(expandButton, true);
        expandButton->SetInteractable(true);
    }
    const ShopItem* shown = Bound();
    if (purchaseButton && shown) {
        std::string reason;
        ShopManager* shop = ShopManager::Instance();
        // With no ShopManager there is nothing to refuse the purchase, so the button stays
        // enabled.
        const bool ok = !shop || shop->CanPurchase(shown, reason);
        // Three cases: a battle pass item offers neither button, a repeatable item keeps both, and
        // a one-time item trades its purchase button for purchasedLabel once bought.
        if (shown->isBattlePassItem) {
            ShowOwner(purchaseButton, false);
            ShowOwner(useButton, false);
        } else if (shown->isRepeatablePurchase) {
            ShowOwner(purchaseButton, true);
            purchaseButton->SetInteractable(ok);
            SetPurchaseLabel(*shown);
            if (useButton) {
                ShowOwner(useButton, true);
                useButton->SetInteractable(shown->canUse && shown->count > 0);
            }
            Show(purchasedLabel, false);
        } else {
            ShowOwner(purchaseButton, !shown->isPurchased);
            purchaseButton->SetInteractable(ok);
            SetPurchaseLabel(*shown);
            ShowOwner(useButton, false);
            Show(purchasedLabel, shown->isPurchased);
        }
        // Follows CanPurchase alone, whatever the reason for the refusal.
        Show(soldOutLabel, !ok);
    }
    UpdateRedDotDisplay();
}

// Needs purchaseButton to be set, which UpdateButtonState has checked before calling.
void ShopItemView::SetPurchaseLabel(const ShopItem& shown) {
    if (Text* label = purchaseButton->Object().GetComponentInChildren<Text>(true))
        label->SetText(ShopItemTexts::PurchaseLabel(shown));
}

void ShopItemView::UpdateAdStatus() {
    const ShopItem* shown = Bound();
    if (!shown) {
        LogManager::LogError("[排查shopitemview解锁] 商品数据为空，无法更新广告状态");
        return;
    }
    if (shown->isBattlePassItem) {
        ShopManager* shop = ShopManager::Instance();
        // One counter serves the whole battle pass; each card measures it against its own
        // requiredAdCount.
        const int watched = shop ? shop->battlePassAdCount : 0;
        if (requiredAdCountText) {
            requiredAdCountText->SetText(ShopItemTexts::AdProgressText(watched, shown->requiredAdCount));
            ShowOwner(requiredAdCountText, true);
        }
        if (progressBar) {
            // Nothing to watch counts as done.
            const float progress = shown->requiredAdCount > 0
                                       ? static_cast<float>(watched) / static_cast<float>(shown->requiredAdCount)
                                       : 1.0f;
            // With 4 ads required, 3 watched give 0.75, and 6 watched give 1.5, clamped to 1. The
            // casts above matter: whole-number division would turn 3 / 4 into 0.
            progressBar->SetValue(std::clamp(progress, 0.0f, 1.0f));
            ShowOwner(progressBar, true);
        }
    } else {
        ShowOwner(requiredAdCountText, false);
        ShowOwner(progressBar, false);
    }
    const bool unlocked = shown->isVideoUnlocked;
    // A locked repeatable item shows the overlay only while expanded; other locked items show it
    // on the closed card as well.
    Show(lockedOverlay, !unlocked && (!shown->isRepeatablePurchase || isExpanded));
    Show(unlockedOverlay, unlocked);
    if (unlocked && isExpanded)
        ShowUnlockedPanel();
}

void ShopItemView::UpdateRedDotDisplay() {
    const ShopItem* shown = Bound();
    if (!redDot || !shown) {
        LogManager::Log("[ShopItemView] 红点或商品为空，跳过红点刷新", LogTag::General, LogLevel::Warning);
        return;
    }
    if (shown->isBattlePassItem) {
        Show(redDot, false);
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    const int gold = currency ? currency->GetCurrency("gold") : 0;
    std::string reason;
    ShopManager* shop = ShopManager::Instance();
    const bool conditions = !shop || shop->CanPurchase(shown, reason);
    // The tests must all hold: at price 80, a balance of 100 can show the dot and 79 cannot. A
    // missing CurrencyManager counts as 0 gold, which leaves the dot to items priced 0 or less.
    Show(redDot, gold >= shown->price && conditions && !shown->isPurchased && !shown->isVideoUnlocked);
}

void ShopItemView::RefreshLayout() {
    if (!Object().ActiveInHierarchy())
        return;
    // Laid out now and marked again a frame later, to take in sizes that settle only after this
    // call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(Transform());
    StartRoutine(RebuildLayoutNextFrame());
}

Routine ShopItemView::RebuildLayoutNextFrame() {
    co_await NextFrame();
    // The card may have been hidden during the frame waited.
    if (Object().ActiveInHierarchy())
        LayoutRebuilder::MarkLayoutForRebuild(Transform());
}

// ---- lifecycle ----

void ShopItemView::SubscribeShop() {
    if (shopSubscribed)
        return;
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->OnAdCountChanged.Add(this, &ShopItemView::OnAdCountChanged);
        shop->OnItemUpdated.Add(this, &ShopItemView::OnItemUpdated);
        shop->OnItemPurchased.Add(this, &ShopItemView::OnItemPurchased);
        subscribedShop = shop;
    }
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->OnCurrencyChanged.Add(this, &ShopItemView::OnCurrencyChanged);
        subscribedCurrency = currency;
    }
    shopSubscribed = true;
}

void ShopItemView::UnsubscribeShop() {
    // The saved handles point to the managers actually subscribed to, so the handlers come off
    // those and not off whatever Instance() would return by now.
    if (ShopManager* shop = subscribedShop.Get()) {
        shop->OnAdCountChanged.Remove(this, &ShopItemView::OnAdCountChanged);
        shop->OnItemUpdated.Remove(this, &ShopItemView::OnItemUpdated);
        shop->OnItemPurchased.Remove(this, &ShopItemView::OnItemPurchased);
    }
    if (CurrencyManager* currency = subscribedCurrency.Get())
        currency->OnCurrencyChanged.Remove(this, &ShopItemView::OnCurrencyChanged);
    subscribedShop = nullptr;
    subscribedCurrency = nullptr;
    shopSubscribed = false;
}

void ShopItemView::SettleCurrencyDisplay() {
    if (!shopDetailRequestedCurrencyDisplay)
        return;
    // Cleared before the hide is sent, so OnDisable followed by OnDestroy sends one hide for one
    // request, not two.
    shopDetailRequestedCurrencyDisplay = false;
    if (CurrencyShowEventManager* bar = CurrencyShowEventManager::Instance())
        bar->TriggerHideCurrency();
}

void ShopItemView::OnEnable() {
    SubscribeShop();
    // A card enabled before Initialize has nothing to draw yet and only subscribes.
    if (!item)
        return;
    // The shop's record may have changed while the card was disabled and deaf to its events, so
    // the copy is renewed first.
    Rebind();
    if (hasRecordedOriginalState)
        CloseAtOnce();
    // An enabled card always starts closed; the flags are reset before UpdateView, which reads
    // them.
    ResetDetailState();
    UpdateView();
}

void ShopItemView::ResetDetailState() {
    Show(detailPanel, false);
    Show(lockedDetailPanel, false);
    Show(blackBackground, false);
    isShowingDetail = false;
    isExpanded = false;
    SettleCurrencyDisplay();
}

void ShopItemView::OnDisable() {
    UnsubscribeShop();
    UnwireMediaScroll();
    // The shop's report can no longer reach this card. A message kept past this point would appear
    // at some later purchase of the item.
    pendingAdSuccessToast.reset();
    SettleCurrencyDisplay();
}

void ShopItemView::OnDestroy() {
    UnsubscribeShop();
    if (VariableManager* variables = subscribedVariables.Get())
        variables->OnVariableChanged.Remove(this, &ShopItemView::OnVariableChanged);
    variableSubscribed = false;
    ReleaseDetailVideoTexture();
    SettleCurrencyDisplay();
}

// ---- event reactions ----

void ShopItemView::OnAdCountChanged(int /*count*/) {
    UpdateAdStatus();
}

void ShopItemView::OnItemUpdated(const ShopItem& updated) {
    // The event carries whichever item changed, so each card picks out its own by id.
    if (!item || updated.id != item->id)
        return;
    RebindTo(updated);
    if (updated.isVideoUnlocked) {
        // Only an open detail switches panels: a closed card has none on show.
        if (isShowingDetail) {
            ShowUnlockedPanel();
            ShowDetailByType();
        }
    }
    UpdateView();
    UpdateRedDotDisplay();
}

void ShopItemView::OnItemPurchased(const ShopItem& purchased) {
    if (!item || purchased.id != item->id)
        return;
    RebindTo(purchased);
    UpdateRedDotDisplay();
    if (pendingAdSuccessToast) {
        const std::string message = *pendingAdSuccessToast;
        // Emptied before the toast is shown, so one ad purchase gives one message.
        pendingAdSuccessToast.reset();
        ToastManager::Show(message);
    }
}

void ShopItemView::OnCurrencyChanged(std::string /*type*/, int /*oldAmount*/, int /*newAmount*/, int /*change*/) {
    // A balance change affects only whether the item is affordable, and on the face only the red
    // dot shows that. Any currency type leads here, since the redraw reads the gold balance
    // itself.
    UpdateRedDotDisplay();
}

void ShopItemView::OnVariableChanged(std::string name, VariableValue /*oldValue*/, VariableValue /*newValue*/,
                                     std::optional<VariableEffectOperation> /*operation*/,
                                     std::optional<bool> /*shopLayer*/) {
    const ShopItem* shown = Bound();
    if (!shown)
        return;
    // Only the variable that holds this item's stack matters; an item without one ignores every
    // change.
    if (std::optional<std::string> stack = shown->GetPrimaryStackVariableName(); stack && *stack == name)
        UpdateView();
}

}  // namespace Reelplot
