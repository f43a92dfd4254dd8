/*
 * Trades a watched ad for gold: a click passes the feature switch, the daily limit and the ad's
 * availability, asks for confirmation, then subscribes the panel to the ad events and starts the
 * ad. The reward event adds the gold, and the day's count rises only after the currency manager
 * reports success. A close, an error or disabling the panel ends the subscription. The count sits
 * in the preferences beside the day it belongs to.
 */
#include "ads/ad_manager.h"
#include "economy/currency_manager.h"
#include "economy/currency_recharge_panel_controller.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config.h"
#include "foundation/single_instance.h"
#include "ui/common/common_dialog.h"
#include "ui/common/toast_manager.h"
#include "ui/common/ui_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {
namespace {

/// The player's calendar day as "yyyyMMdd": the ad gold count turns at local midnight.
std::string LocalDayKey() {
    const LocalTime now = ToLocalTime(Now());
    // The padding keeps days apart: without it, month 1 day 11 and month 11 day 1 would both end
    // in "111".
    return fmt::format("{:04}{:02}{:02}", now.year, now.month, now.day);
}

}  // namespace

void CurrencyRechargePanelController::OnEnable() {
    // Inactive children are searched too, because an earlier refresh may have hidden the
    // container.
    if (!adButton && adContainer)
        adButton = adContainer->GetComponentInChildren<Button>(true);
    if (adButton) {
        // Removed before it is added, so that repeated enabling leaves one listener and a click
        // asks once.
        adButton->onClick.Remove(this, &CurrencyRechargePanelController::OnAdButtonClicked);
        adButton->onClick.Add(this, &CurrencyRechargePanelController::OnAdButtonClicked);
    }
    RefreshAdEntryState();
}

void CurrencyRechargePanelController::OnDisable() {
    if (adButton)
        adButton->onClick.Remove(this, &CurrencyRechargePanelController::OnAdButtonClicked);
    // From here on a reward event no longer reaches this panel.
    UnsubscribeAdEvents();
    ClearRechargeItems();
}

int CurrencyRechargePanelController::GetAdRewardAmount() const {
    // The fallback of 5 goes with `CanUseAdRewardNow`, which lets the ad through while the
    // settings are not initialized.
    return GameGlobalConfig::IsInitialized() ? GameGlobalConfig::CurrencyAdRewardAmount() : 5;
}

// Reading can write: on the first call of a new day the stored day is replaced and the count saved
// as 0. A negative stored count reads as 0.
int CurrencyRechargePanelController::GetTodayAdRewardCount() {
    const std::string today = LocalDayKey();
    if (Preferences::GetString(CurrencyAdRewardDayKey, "") == today)
        return std::max(Preferences::GetInt(CurrencyAdRewardCountKey, 0), 0);
    Preferences::SetString(CurrencyAdRewardDayKey, today);
    Preferences::SetInt(CurrencyAdRewardCountKey, 0);
    Preferences::Save();
    return 0;
}

void CurrencyRechargePanelController::IncrementTodayAdRewardCount() {
    // The getter runs first and turns the day if needed, so an ad started before midnight and
    // rewarded after it counts as 1 on the new day.
    Preferences::SetInt(CurrencyAdRewardCountKey, GetTodayAdRewardCount() + 1);
    Preferences::Save();
}

bool CurrencyRechargePanelController::CanUseAdRewardNow(bool showToastWhenBlocked) {
    if (!GameGlobalConfig::IsInitialized())
        return true;
    if (!GameGlobalConfig::IsCurrencyAdRewardEnabled()) {
        if (showToastWhenBlocked)
            ToastManager::Show("该功能已禁用");
        return false;
    }
    const int dailyMax = GameGlobalConfig::CurrencyAdDailyMaxCount();
    // A negative limit means no limit and 0 blocks every ad. With a limit of 3, counts 0, 1 and 2
    // pass and 3 is refused.
    if (dailyMax < 0 || GetTodayAdRewardCount() < dailyMax)
        return true;
    if (showToastWhenBlocked)
        ToastManager::Show("今日奖励次数已达上限");
    return false;
}

void CurrencyRechargePanelController::RefreshAdEntryState() {
    // Asked silently, since this also runs when the panel is enabled and not only after a click.
    const bool allowed = CanUseAdRewardNow(false);
    if (adContainer)
        adContainer->SetActive(allowed);
    else if (adButton)
        adButton->Object().SetActive(allowed);
    if (adRewardAmountText)
        adRewardAmountText->SetText(fmt::format("x{}", std::max(GetAdRewardAmount(), 0)));
}

void CurrencyRechargePanelController::OnAdButtonClicked() {
    // Checked again on the click, because the day's count or the settings may have changed since
    // the entry was last refreshed.
    if (!CanUseAdRewardNow(true))
        return;
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        ToastManager::Show("广告系统未初始化");
        return;
    }
    if (!ads->IsRewardAdUiClickable()) {
        ToastManager::Show("广告暂不可用，请稍后再试");
        return;
    }
    ShowAdConfirmDialog(GetAdRewardAmount());
}

void CurrencyRechargePanelController::ShowAdConfirmDialog(int amount) {
    CommonDialog* dialog = nullptr;
    if (UIManager* ui = UIManager::Instance())
        dialog = ui->ShowDialog();
    else if (commonDialogTemplate)
        dialog = Instantiate(commonDialogTemplate, &Object().Root()).GetComponent<CommonDialog>();
    // Without any dialog to ask with, the click itself counts as consent and the ad starts.
    if (!dialog) {
        PlayAd();
        return;
    }
    dialog->ShowOnce(WhileAlive(this, [this] { PlayAd(); }), nullptr,
                     fmt::format("观看广告可获得 {} 金币，是否继续？", amount), "观看广告获得金币", true);
}

void CurrencyRechargePanelController::PlayAd() {
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return;
    // Clearing the old subscription first keeps one reward from being paid twice. Subscribing
    // comes before the ad starts, so that an event raised during the call is not missed.
    UnsubscribeAdEvents();
    SubscribeAdEvents();
    ads->ShowRewardAd();
}

void CurrencyRechargePanelController::SubscribeAdEvents() {
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return;
    ads->onRewardedVideo.Add(this, &CurrencyRechargePanelController::OnAdRewarded);
    ads->onAdError.Add(this, &CurrencyRechargePanelController::OnAdFailed);
    ads->onRewardVideoClose.Add(this, &CurrencyRechargePanelController::OnAdClosed);
    subscribedToAd = true;
}

void CurrencyRechargePanelController::UnsubscribeAdEvents() {
    if (!subscribedToAd)
        return;
    subscribedToAd = false;
    // Only looks the manager up: if none is registered, there is nothing to remove the listeners
    // from.
    AdManager* ads = SingleInstance<AdManager>::Registered();
    if (!ads)
        return;
    ads->onRewardedVideo.Remove(this, &CurrencyRechargePanelController::OnAdRewarded);
    ads->onAdError.Remove(this, &CurrencyRechargePanelController::OnAdFailed);
    ads->onRewardVideoClose.Remove(this, &CurrencyRechargePanelController::OnAdClosed);
}

void CurrencyRechargePanelController::OnAdRewarded() {
    const int amount = GetAdRewardAmount();
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency) {
        ToastManager::Show("货币系统错误");
        return;
    }
    // `AddCurrency` refuses an amount of 0 or less, so such a setting ends in the failure message
    // and uses up none of the day's ads.
    currency->AddCurrency(amount, "gold", WhileAlive(this, [this, amount](bool success, int /*balance*/) {
                              if (!success) {
                                  ToastManager::Show("奖励发放失败");
                                  return;
                              }
                              IncrementTodayAdRewardCount();
                              // Follows the increment, so that the day's last permitted reward
                              // hides the entry at once.
                              RefreshAdEntryState();
                              ToastManager::Show(fmt::format("获得 {} 金币！", amount));
                          }));
}

void CurrencyRechargePanelController::OnAdFailed(std::string /*message*/) {
    ToastManager::Show("广告播放失败，请稍后再试");
    // A refused ad raises no close: staying subscribed would pay this panel's gold for the next rewarded ad
    // watched for anything else.
    UnsubscribeAdEvents();
}

void CurrencyRechargePanelController::OnAdClosed() {
    UnsubscribeAdEvents();
}

}  // namespace Reelplot
