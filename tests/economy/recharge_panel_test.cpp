/*
 * Checks the recharge panel against a configuration entry: which offers become rows, what tapping
 * a row does, and when the advertisement reward may be used. Recharge builds the entry, Start
 * begins a run with it, and Panel assembles the controller with its rows and ad entry, so these
 * are called in that order. Results are read from row texts, toasts, the last opened link and the
 * stored daily count.
 */
#include "currency_run.h"
#include "economy/currency_recharge_panel_controller.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// "enabled, offers, audit mode, ad gold on, daily cap, ad gold".
CurrencyRun::FuncEntry Recharge(std::string offers, std::string audit = "否", std::string dailyMax = "-1") {
    // Offers are separated by semicolons and their fields by bars: price, gold, link. In
    // "6|60|link" the row reads ￥6 and x60. The fourth value is fixed to on here, so a test that
    // needs the reward off writes its entry out in full.
    return {"金币充值面板配置", {"是", std::move(offers), std::move(audit), "是", std::move(dailyMax), "8"}};
}

class RechargePanelTest : public CurrencyRun {
protected:
    // Assembled on an inactive object, so the controller does not wake until its fields are filled
    // in. With rowsWithView false, the row template lacks the item view.
    CurrencyRechargePanelController& Panel(bool rowsWithView = true) {
        GameObject& object = GameObject::Create("Recharge", &canvas->Object());
        object.SetActive(false);
        CurrencyRechargePanelController& panel = object.AddComponent<CurrencyRechargePanelController>();
        GameObject& root = GameObject::Create("Panel", &object);
        // The root starts closed, so a test can tell from it whether OpenRechargePanel really
        // opened the panel.
        root.SetActive(false);
        panel.rechargePanelRoot = &root;
        panel.rechargeItemsContainer = &GameObject::Create("Offers", &root).Transform();
        if (rowsWithView)
            panel.rechargeItemTemplate = {"Offer", [](GameObject& row) {
                                              CurrencyRechargeItemView& view =
                                                  row.AddComponent<CurrencyRechargeItemView>();
                                              view.clickButton = &row.AddComponent<Button>();
                                              view.priceText = &GameObject::Create("Price", &row).AddComponent<Text>();
                                              view.goldText = &GameObject::Create("Gold", &row).AddComponent<Text>();
                                          }};
        else
            panel.rechargeItemTemplate = {"Offer", [](GameObject& row) {
                                              // A button and a single text without a view: there
                                              // is room for the price but none for the gold.
                                              row.AddComponent<Button>();
                                              GameObject::Create("Price", &row).AddComponent<Text>();
                                          }};
        GameObject& ad = GameObject::Create("AdEntry", &root);
        GameObject::Create("Watch", &ad).AddComponent<Button>();
        panel.adContainer = &ad;
        panel.adRewardAmountText = &GameObject::Create("AdGold", &ad).AddComponent<Text>();
        // Switched on last: the controller starts with its root, template and ad entry already
        // assigned.
        object.SetActive(true);
        return panel;
    }

    // Inactive texts are included. Price is created before Gold in the template, so each full row
    // contributes its price first and then its gold.
    std::vector<std::string> RowTexts(const CurrencyRechargePanelController& panel) const {
        std::vector<std::string> texts;
        for (Text* text : panel.rechargeItemsContainer->Object().GetComponentsInChildren<Text>(true))
            texts.push_back(text->GetText());
        return texts;
    }

    // The index follows the order of the offers, and the row must exist, since neither the child
    // nor its button is checked.
    Button& Row(const CurrencyRechargePanelController& panel, int index) const {
        return *panel.rechargeItemsContainer->Object().Child(index).GetComponent<Button>();
    }
};

// The second offer ends with an empty link field. Tapping it shows a toast and does not fall back
// to the first offer's link. The currency stays at 0 because opening a link pays nothing by
// itself.
TEST_F(RechargePanelTest, OffersAreListedAndOpenTheirOwnLinksOnly) {
    Start({Recharge("6|60|https://pay.example/6;30|300|")});
    CurrencyRechargePanelController& panel = Panel();
    panel.OpenRechargePanel();
    EXPECT_TRUE(panel.rechargePanelRoot->ActiveSelf());
    EXPECT_THAT(RowTexts(panel), ElementsAre("￥6", "x60", "￥30", "x300"));
    Row(panel, 0).onClick.Raise();
    EXPECT_EQ(Device::LastOpenedLink(), "https://pay.example/6");
    Row(panel, 1).onClick.Raise();
    EXPECT_THAT(Toasts(), ElementsAre("未配置充值链接"));
    EXPECT_EQ(currency->GetCurrency(), 0);
    // Opening again builds the rows afresh.
    panel.OpenRechargePanel();
    // The frame lets the old rows go, so the count is 2 and not 4.
    run->Frames(1);
    EXPECT_EQ(panel.rechargeItemsContainer->Object().ChildCount(), 2);
    EXPECT_EQ(panel.adRewardAmountText->GetText(), "x8");
}

// The offer does have a link, but audit mode answers the tap with a toast and the device is never
// asked to open it.
TEST_F(RechargePanelTest, InAuditModeNoLinkOpensAndARowWithoutItsViewShowsThePrice) {
    Start({Recharge("6|60|https://pay.example/6", "是")});
    CurrencyRechargePanelController& panel = Panel(false);
    panel.OpenRechargePanel();
    EXPECT_THAT(RowTexts(panel), ElementsAre("￥6"));
    Row(panel, 0).onClick.Raise();
    EXPECT_THAT(Toasts(), ElementsAre("当前充值接口未开放，敬请期待~"));
    EXPECT_EQ(Device::LastOpenedLink(), std::nullopt);
}

// Each refusal has its own toast. The first panel runs without a recharge entry from this test;
// the second has a valid entry but loses its root before opening.
TEST_F(RechargePanelTest, APanelSwitchedOffOrWithoutItsRootDoesNotOpen) {
    CurrencyRechargePanelController& off = Panel();
    off.OpenRechargePanel();
    EXPECT_FALSE(off.rechargePanelRoot->ActiveSelf());
    EXPECT_THAT(Toasts(), ElementsAre("充值入口未开启"));
    Start({Recharge("6|60|x")});
    CurrencyRechargePanelController& rootless = Panel();
    rootless.rechargePanelRoot = nullptr;
    rootless.OpenRechargePanel();
    EXPECT_THAT(Toasts(), ElementsAre("充值面板未配置"));
}

TEST_F(RechargePanelTest, TheAdGoldCountIsPerCalendarDayAndTheCapHidesTheEntry) {
    Start({Recharge("", "否", "2")});
    CurrencyRechargePanelController& panel = Panel();
    // The old day and count are stored after the panel was made, so the answer of 0 depends on
    // reading them at the time of the call. The stored day moves on to 20260305 as part of that
    // read.
    Preferences::SetString("CurrencyAdReward_Day", "20260304");
    Preferences::SetInt("CurrencyAdReward_Count", 2);
    EXPECT_EQ(panel.GetTodayAdRewardCount(), 0);  // Yesterday's count starts again.
    EXPECT_EQ(Preferences::GetString("CurrencyAdReward_Day"), "20260305");
    // With a cap of 2, one reward used still allows another; the second reaches the cap, and the
    // refusal shows a toast.
    panel.IncrementTodayAdRewardCount();
    EXPECT_TRUE(panel.CanUseAdRewardNow(true));
    panel.IncrementTodayAdRewardCount();
    EXPECT_FALSE(panel.CanUseAdRewardNow(true));
    EXPECT_THAT(Toasts(), ElementsAre("今日奖励次数已达上限"));
    panel.RefreshAdEntryState();
    EXPECT_FALSE(panel.adContainer->ActiveSelf());
    // Called directly, since the entry is hidden by now. The click checks the cap again and adds
    // the second toast.
    panel.OnAdButtonClicked();
    EXPECT_EQ(Toasts().size(), 2u);
    // Local midnight, not 04:00, starts the next day's count.
    SetWallClock(*ParseLocalTime("2026-03-06T00:00:01"));
    // One second into the next day the count starts over, so the reward is allowed again.
    EXPECT_TRUE(panel.CanUseAdRewardNow(false));
}

TEST_F(RechargePanelTest, ACapOfZeroHidesTheEntryAndADisabledRewardSaysSo) {
    Start({Recharge("", "否", "0")});
    CurrencyRechargePanelController& panel = Panel();
    // Hidden as soon as the panel has started, without opening it or refreshing the entry.
    // ActiveSelf reads the container's own flag, so the closed root does not affect the result.
    EXPECT_FALSE(panel.adContainer->ActiveSelf());
    // Here the fourth value switches the reward off, and its toast differs from the one for a
    // reached cap.
    Start({{"金币充值面板配置", {"是", "", "否", "否", "-1", "8"}}});
    CurrencyRechargePanelController& disabled = Panel();
    EXPECT_FALSE(disabled.CanUseAdRewardNow(true));
    EXPECT_THAT(Toasts(), ElementsAre("该功能已禁用"));
}

}  // namespace
}  // namespace Reelplot::Testing
