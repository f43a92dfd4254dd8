/*
 * Fills and opens the recharge panel: the offer rows are rebuilt from the game settings at each
 * opening, and a click on a row opens that offer's link without touching a balance. A row with a
 * `CurrencyRechargeItemView` is filled through it, a plain one by the order of its texts.
 */
#include "economy/currency_recharge_panel_controller.h"

#include "engine/platform/device.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

namespace Reelplot {

void CurrencyRechargePanelController::OpenRechargePanel() {
    if (!GameGlobalConfig::IsInitialized() || !GameGlobalConfig::IsCurrencyRechargeEnabled()) {
        ToastManager::Show("充值入口未开启");
        return;
    }
    if (!rechargePanelRoot) {
        ToastManager::Show("充值面板未配置");
        return;
    }
    BuildRechargeItems();
    RefreshAdEntryState();
    // Activated last, so that the panel appears with its rows and ad entry already up to date.
    rechargePanelRoot->SetActive(true);
}

void CurrencyRechargePanelController::ClearRechargeItems() {
    if (!rechargeItemsContainer)
        return;
    GameObject& container = rechargeItemsContainer->Object();
    // Counting down keeps the remaining indices valid, whether a destroyed child leaves the
    // container at once or later.
    for (int index = container.ChildCount() - 1; index >= 0; --index)
        Destroy(&container.Child(index));
}

void CurrencyRechargePanelController::BuildRechargeItems() {
    if (!rechargeItemsContainer || !rechargeItemTemplate)
        return;
    ClearRechargeItems();
    for (const GameGlobalConfig::CurrencyRechargeItemConfig& offer : GameGlobalConfig::CurrencyRechargeItems()) {
        GameObject& row = Instantiate(rechargeItemTemplate, &rechargeItemsContainer->Object());
        // The link is copied into the callback, which outlives this loop's reference to the offer.
        std::function<void()> click = WhileAlive(this, [this, link = offer.linkUrl] { OnRechargeItemClicked(link); });
        if (CurrencyRechargeItemView* view = row.GetComponent<CurrencyRechargeItemView>()) {
            view->Bind(offer.priceAmount, offer.goldAmount, std::move(click));
            continue;
        }
        if (Button* button = row.GetComponentInChildren<Button>(true)) {
            // Drops listeners the template brought along, so that a click does nothing but open
            // this offer.
            button->onClick.RemoveAll();
            button->onClick.Add(this, std::move(click));
        }
        // Order matters in a template without the view: the first text takes the price, the second
        // the gold, and further ones stay untouched.
        const std::vector<Text*> texts = row.GetComponentsInChildren<Text>(true);
        if (!texts.empty())
            texts[0]->SetText(fmt::format("￥{}", offer.priceAmount));
        if (texts.size() > 1)
            texts[1]->SetText(fmt::format("x{}", offer.goldAmount));
    }
}

void CurrencyRechargePanelController::OnRechargeItemClicked(const std::string& linkUrl) {
    // Audit mode comes first, so no link opens in it, configured or not.
    if (GameGlobalConfig::IsCurrencyRechargeAuditMode()) {
        ToastManager::Show("当前充值接口未开放，敬请期待~");
        return;
    }
    if (IsEmptyOrWhiteSpace(linkUrl)) {
        ToastManager::Show("未配置充值链接");
        return;
    }
    Device::OpenLink(linkUrl);
}

void CurrencyRechargeItemView::Bind(int priceAmount, int goldAmount, std::function<void()> onClick) {
    if (priceText)
        priceText->SetText(fmt::format("￥{}", priceAmount));
    if (goldText)
        goldText->SetText(fmt::format("x{}", goldAmount));
    if (clickButton) {
        clickButton->onClick.RemoveAll();
        clickButton->onClick.Add(this, std::move(onClick));
    }
}

}  // namespace Reelplot
