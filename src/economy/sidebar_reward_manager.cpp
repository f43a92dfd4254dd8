/*
 * Runs a one-time gold reward: whether its floating button shows, when its panel opens and closes,
 * and how the claim is paid and remembered. The claimed mark is read from the preferences in Awake
 * and kept in hasClaimed, which the button, the panel and the claim all consult. ClaimReward
 * stores gold and mark together, and only then updates the flag, hides the button and closes the
 * panel.
 */
#include "economy/currency_manager.h"
#include "economy/sidebar_reward.h"
#include "engine/platform/preferences.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "foundation/log_manager.h"
#include "foundation/platform_switch_helper.h"
#include "foundation/single_instance.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

// How long the panel stays active after the Close trigger; a longer closing animation would be cut
// off.
constexpr float PanelCloseSeconds = 0.35f;

}  // namespace

SidebarRewardManager* SidebarRewardManager::Instance() {
    return SingleInstance<SidebarRewardManager>::FindOrCreate("SidebarRewardManager");
}

void SidebarRewardManager::Awake() {
    if (!SingleInstance<SidebarRewardManager>::Register(*this)) {
        // OnDestroy reads this flag, so a surplus instance going away does not unregister the one
        // in use.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    // Only a stored 1 counts as claimed; a missing entry reads as 0.
    hasClaimed = Preferences::GetInt(PlayerPrefsKeyClaimed, 0) == 1;
    eligibleToClaim = false;
    if (panelUI)
        panelUI->SetActive(false);
}

void SidebarRewardManager::Start() {
    UpdateFloatVisibility();
}

void SidebarRewardManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<SidebarRewardManager>::Unregister(*this);
}

void SidebarRewardManager::UpdateFloatVisibility() {
    if (floatUI)
        floatUI->SetActive(PlatformSwitchHelper::IsDouyin() && !hasClaimed);
}

void SidebarRewardManager::OpenPanel() {
    if (!PlatformSwitchHelper::IsDouyin())
        return;
    if (!panelUI) {
        LogManager::LogWarning("[SidebarReward] Panel UI not assigned");
        return;
    }
    if (panelUI->ActiveSelf())
        return;
    if (hasClaimed) {
        ToastManager::Show("已领取过该奖励");
        return;
    }
    panelUI->SetActive(true);
    if (SidebarRewardPanel* panel = panelUI->GetComponent<SidebarRewardPanel>())
        panel->Bind(*this);
}

void SidebarRewardManager::ClosePanelSmooth() {
    if (!panelUI || !panelUI->ActiveSelf())
        return;
    if (Animator* animator = panelUI->GetComponent<Animator>()) {
        animator->SetTrigger("Close");
        // The panel remains active during the wait, so OpenPanel returns early until it is over.
        StartRoutine(DeactivatePanelAfter(PanelCloseSeconds));
        return;
    }
    panelUI->SetActive(false);
}

Routine SidebarRewardManager::DeactivatePanelAfter(float seconds) {
    co_await WaitSeconds(seconds);
    // The panel may have been destroyed during the wait, so the handle is tested again.
    if (panelUI)
        panelUI->SetActive(false);
}

void SidebarRewardManager::RequestEnterSidebar() {
    ToastManager::Show("打开侧边栏，再进游戏即可领奖");
}

void SidebarRewardManager::ClaimReward() {
    if (hasClaimed) {
        ToastManager::Show("已领取过该奖励");
        return;
    }
    if (!eligibleToClaim) {
        ToastManager::Show("请先进入侧边栏后返回再领取");
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    if (!currency)
        return;
    // The gold and the claim are stored as one: a kill or a full disk between them must neither lose the gold nor
    // let the reward pay a second time.
    const int goldBefore = currency->GetCurrency(currencyType);
    Preferences::BeginGroup();
    bool added = false;
    // The result is read right after this call, so the callback has to run before AddCurrency
    // returns.
    currency->AddCurrency(rewardGold, currencyType, [&added](bool success, int /*balance*/) { added = success; });
    if (added)
        Preferences::SetInt(PlayerPrefsKeyClaimed, 1);
    // The group is closed before the result is examined, so that a refused payment does not leave
    // it open.
    if (!Preferences::EndGroup()) {
        LogManager::LogError("[SidebarReward] the claim was not stored and is undone");
        // Puts the balance in memory back to what it was: with 120 gold and a reward of 50, the
        // 170 returns to 120. The claimed flag is still false here, so the player can try again.
        currency->SetCurrency(goldBefore, currencyType);
        ToastManager::Show("存储空间不足，领取未完成");
        return;
    }
    if (!added) {
        LogManager::LogWarning("[SidebarReward] Claim failed via CurrencyManager");
        ToastManager::Show("领取失败，请重试");
        return;
    }
    Preferences::Save();
    // Set only after storing succeeded, and before UpdateFloatVisibility, which reads it to hide
    // the button.
    hasClaimed = true;
    eligibleToClaim = false;
    ToastManager::Show(fmt::format("领取成功 +{}", rewardGold));
    UpdateFloatVisibility();
    ClosePanelSmooth();
}

void SidebarRewardFloat::Awake() {
    if (!openButton)
        openButton = GetComponentInChildren<Button>(true);
    if (!openButton)
        return;
    // Drops every listener bound before, so a tap does nothing but open the panel.
    openButton->onClick.RemoveAll();
    // The manager is looked up at each tap, so no pointer to it is kept between taps.
    openButton->onClick.Add(this, [] {
        if (SidebarRewardManager* manager = SidebarRewardManager::Instance())
            manager->OpenPanel();
    });
}

}  // namespace Reelplot
