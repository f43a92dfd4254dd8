/*
 * Wires a SidebarRewardManager to a floating button and a panel, then checks what it refuses:
 * opening the panel, claiming without being eligible, and claiming again. The refusals are read
 * from the toasts and from a currency balance that stays at 0.
 */
#include "currency_run.h"
#include "economy/sidebar_reward.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

class SidebarRewardTest : public CurrencyRun {
protected:
    SidebarRewardManager& Manager() {
        GameObject& object = GameObject::Create("SidebarReward");
        // Kept inactive while the references are filled in, so the manager first becomes active
        // with floatUI and panelUI already set.
        object.SetActive(false);
        SidebarRewardManager& manager = object.AddComponent<SidebarRewardManager>();
        GameObject& floating = GameObject::Create("Float", &canvas->Object());
        floating.AddComponent<Button>();
        floating.AddComponent<SidebarRewardFloat>();
        manager.floatUI = &floating;
        GameObject& panel = GameObject::Create("Panel", &canvas->Object());
        SidebarRewardPanel& view = panel.AddComponent<SidebarRewardPanel>();
        view.buttonText = &GameObject::Create("Label", &panel).AddComponent<Text>();
        manager.panelUI = &panel;
        object.SetActive(true);
        run->Frames(1);
        return manager;
    }
};

TEST_F(SidebarRewardTest, OnThisPlatformTheRewardIsNeverOffered) {
    SidebarRewardManager& manager = Manager();
    EXPECT_FALSE(manager.floatUI->ActiveSelf());
    EXPECT_FALSE(manager.panelUI->ActiveSelf());
    // Both ways in, the floating button's click and a direct OpenPanel call, must leave the panel
    // closed.
    manager.floatUI->GetComponent<Button>()->onClick.Raise();
    manager.OpenPanel();
    EXPECT_FALSE(manager.panelUI->ActiveSelf());
    EXPECT_FALSE(manager.CanClaimNow());
    manager.ClaimReward();
    EXPECT_THAT(Toasts(), ElementsAre("请先进入侧边栏后返回再领取"));
    EXPECT_EQ(currency->GetCurrency(), 0);
}

TEST_F(SidebarRewardTest, AClaimStoredOnceIsRememberedForGood) {
    // Stored before the manager is created, so the claim can only be known from the preferences
    // and not from this run.
    Preferences::SetInt("SidebarReward_Claimed", 1);
    Start();
    SidebarRewardManager& manager = Manager();
    EXPECT_TRUE(manager.HasClaimedOnce());
    manager.ClaimReward();
    // The earlier claim decides the message here, although nothing in this test makes the player
    // eligible either.
    EXPECT_THAT(Toasts(), ElementsAre("已领取过该奖励"));
    EXPECT_EQ(currency->GetCurrency(), 0);
}

TEST_F(SidebarRewardTest, ThePanelSaysHowToBecomeEligible) {
    SidebarRewardManager& manager = Manager();
    SidebarRewardPanel& panel = *manager.panelUI->GetComponent<SidebarRewardPanel>();
    // The panel has not been opened here, so it is bound by hand before its label is read.
    panel.Bind(manager);
    EXPECT_EQ(panel.buttonText->GetText(), "进入侧边栏");
    manager.RequestEnterSidebar();
    EXPECT_THAT(Toasts(), ElementsAre("打开侧边栏，再进游戏即可领奖"));
}

}  // namespace
}  // namespace Reelplot::Testing
