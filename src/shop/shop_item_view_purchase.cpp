#include "economy/currency_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "shop/shop_data.h"
#include "shop/shop_item_view.h"
#include "shop/shop_item_view_texts.h"
#include "shop/shop_manager.h"
#include "shop/view_visibility.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <exception>

namespace Reelplot {

namespace {

void ToastFailure(const std::string& reason) {
    ToastManager::Show(reason.empty() ? "购买失败，请重试" : reason);
}

}  // namespace

bool ShopItemView::PassesPurchaseConditions(const ShopItem& record) {
    ShopManager* shop = ShopManager::Instance();
    std::string reason;
    if (!shop || shop->CanPurchase(&record, reason))
        return true;
    ToastManager::Show(reason);
    return false;
}

// An ad-gated purchase is only under way when the shop answers: the item is bought when its ad closes, and that is
// when the success toast is due. Announced before the request, since a stand-in ad may close inside it.
bool ShopItemView::Purchase(ShopItem& record, const std::string& successToast, std::string& failReason) {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) {
        failReason.clear();
        return false;
    }
    const bool adGated = ShopItemTexts::IsAdGated(record);
    if (adGated)
        pendingAdSuccessToast = successToast;
    const std::string id = record.id;
    if (!shop->PurchaseItem(&record, failReason)) {
        pendingAdSuccessToast.reset();
        return false;
    }
    if (!adGated)
        ToastManager::Show(successToast);
    return true;
}

// The shop gives up a purchase whose ad is refused and says nothing to the card: once it holds none for the item,
// the success toast is no longer this card's to give, even when someone else buys the item later.
void ShopItemView::DropRefusedAdToast() {
    if (!pendingAdSuccessToast)
        return;
    ShopManager* shop = ShopManager::Instance();
    if (!shop || ItemId().empty() || !shop->IsAdPurchasePending(ItemId()))
        pendingAdSuccessToast.reset();
}

bool ShopItemView::AdPurchaseUnderWay(const ShopItem& record) const {
    ShopManager* shop = ShopManager::Instance();
    return shop && ShopItemTexts::IsAdGated(record) && !record.id.empty() && shop->IsAdPurchasePending(record.id);
}

void ShopItemView::OnCardPurchaseClicked() {
    ShopItem* record = Bound();
    if (!record || AdPurchaseUnderWay(*record) || !PassesPurchaseConditions(*record))
        return;
    const bool adGated = ShopItemTexts::IsAdGated(*record);
    const std::string adText = ShopItemTexts::AdTypeText(record->adType);
    if (adGated)
        ToastManager::Show("即将播放" + adText + "，请稍候...");
    std::string failReason;
    if (!Purchase(*record, adGated ? adText + "播放完成，购买成功！" : "购买成功！", failReason)) {
        ToastFailure(failReason);
        return;
    }
    if (isShowingDetail) {
        ShowUnlockedPanel();
        ShowDetailByType();
    }
    UpdateView();
}

void ShopItemView::OnLockedPurchaseButtonClicked() {
    ShopItem* record = Bound();
    if (!record) {
        LogManager::LogError("[ShopItemView] 商品为空");
        return;
    }
    // The locked panel sells under the same conditions as the card's own button.
    if (AdPurchaseUnderWay(*record) || !PassesPurchaseConditions(*record))
        return;
    CurrencyManager* currency = CurrencyManager::Instance();
    if (currency && !currency->HasEnoughCurrency(record->price, "gold")) {
        ToastManager::Show("金币不足");
        return;
    }
    std::string failReason;
    if (!Purchase(*record, "购买成功！", failReason)) {
        ToastFailure(failReason);
        return;
    }
    UpdateView();
}

void ShopItemView::OnDetailPurchaseClicked() {
    ShopItem* record = Bound();
    if (!record || AdPurchaseUnderWay(*record) || !PassesPurchaseConditions(*record))
        return;
    std::string failReason;
    if (!Purchase(*record, "购买成功！", failReason)) {
        ToastFailure(failReason);
        return;
    }
    UpdateView();
    if (const ShopItem* shown = Bound())
        WriteDetailCounts(*shown);
    if (isShowingDetail)
        ShowUnlockedPanel();
}

void ShopItemView::WriteDetailCounts(const ShopItem& shown) {
    const bool usable = shown.canUse && shown.count > 0;
    if (detailCountText)
        detailCountText->SetText(ShopItemTexts::CountText(shown));
    if (detailRemainingCountText) {
        const bool limited = shown.isRepeatablePurchase && shown.maxPurchaseCount >= 1;
        detailRemainingCountText->SetText(ShopItemTexts::StockText(shown));
        detailRemainingCountText->Object().SetActive(limited);
    }
    if (detailUseButton)
        detailUseButton->SetInteractable(usable);
}

void ShopItemView::OnDetailUseClicked() {
    UpdateView();
    ShopItem* record = Bound();
    if (!record)
        return;
    if (record->count <= 0) {
        ToastManager::Show("库存不足，无法使用");
        return;
    }
    ShopManager* shop = ShopManager::Instance();
    if (!shop || !shop->UseItem(record)) {
        ToastManager::Show("使用失败，请重试");
        return;
    }
    const std::string id = ItemId();
    try {
        if (const ShopItem* shown = Bound()) {
            if (countText)
                countText->SetText(ShopItemTexts::CountText(*shown));
            WriteDetailCounts(*shown);
            if (useButton)
                useButton->SetInteractable(shown->canUse && shown->count > 0);
        }
        UpdateView();
        ForceSyncRepeatableQuantityLabelsAfterDataChange();
        StartRoutine(SyncCountsNextFrame());
    } catch (const std::exception& error) {
        LogManager::LogError(fmt::format("[ShopItemView] 使用成功后刷新UI失败 itemId={} ex={}", id, error.what()));
    }
    ToastManager::Show("使用成功！");
}

Routine ShopItemView::SyncCountsNextFrame() {
    co_await NextFrame();
    Rebind();
    ForceSyncRepeatableQuantityLabelsAfterDataChange();
}

void ShopItemView::ForceSyncRepeatableQuantityLabelsAfterDataChange() {
    const ShopItem* shown = Bound();
    if (!shown || !shown->isRepeatablePurchase)
        return;
    const std::string label = ShopItemTexts::CountText(*shown);
    const bool usable = shown->canUse && shown->count > 0;
    for (const Handle<Text>& text : {countText, detailCountText})
        if (Text* target = text.Get()) {
            target->SetText(label);
            target->Object().SetActive(true);
            LayoutRebuilder::MarkLayoutForRebuild(target->Object().Transform());
        }
    for (const Handle<Button>& button : {detailUseButton, useButton})
        if (Button* target = button.Get())
            target->SetInteractable(usable);
}

}  // namespace Reelplot
