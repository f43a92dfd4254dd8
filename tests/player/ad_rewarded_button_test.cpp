#include "ad_network.h"
#include "economy/time_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config_state.h"
#include "foundation/port.h"
#include "player/ads/ad_rewarded_button.h"
#include "story/variable_fixture.h"
#include "story/variable_ports.h"
#include "ui/common/common_dialog.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;

/// The story screen's rewarded-ad button, three claims a day of 2 "hp" (shown as 体力), over the stand-in ad network;
/// the name list is longer than the amounts, and names a variable that does not exist.
class AdRewardedButtonTest : public VariableFixture {
protected:
    AdRewardedButtonTest() {
        VariableData hp = Define("hp", VariableType::Float, VariablePersistenceType::Shop, "0");
        hp.displayName = "体力";
        store->InitializeVariables({hp});
        // The button works from its own copies of these settings, so they are filled in before it
        // exists; a later change to rewardedAdTimes needs UpdateTimes to reach it.
        GameGlobalConfigState& settings = GlobalConfigState();
        settings.isInitialized = true;
        settings.isRewardedAdButton = true;
        settings.rewardedAdTimes = 3;
        // Names and amounts pair by index: "hp" gets 2, "ghost" gets -1, and "spare" has no
        // amount. Only "hp" may show up in the dialog.
        settings.rewardedAdVariableNameArr = {"hp", "ghost", "spare"};
        settings.rewardedAdVariableAddValueArr = {2, -1};
        network = &PlaceAdNetwork(*run);

        GameObject& dialogObject = GameObject::Create("Dialog");
        dialog = &dialogObject.AddComponent<CommonDialog>();
        GameObject& title = GameObject::Create("Title", &dialogObject);
        dialog->titleBar = &title;
        dialog->titleText = &title.AddComponent<Text>();
        GameObject& message = GameObject::Create("Message", &dialogObject);
        dialog->messageBar = &message;
        dialog->messageText = &message.AddComponent<Text>();
        // Starts closed, so that an active dialog after the first tap is one the press has opened.
        dialogObject.SetActive(false);

        GameObject& buttonObject = GameObject::Create("AdRewardedButton");
        control = &buttonObject.AddComponent<Button>();
        rewarded = &buttonObject.AddComponent<AdRewardedButton>();
        run->Frames(2);
    }

    /// Taps the button; the dialog's title and message.
    std::string Tap() {
        control->Press();
        // Title and message are joined with a bar so that one comparison covers both.
        return dialog->Object().ActiveSelf() ? dialog->titleText->GetText() + "|" + dialog->messageText->GetText()
                                             : "no dialog";
    }

    float Hp() { return store->GetShopVariable("hp").AsFloat(); }

    Engine::AdStandIn* network = nullptr;
    CommonDialog* dialog = nullptr;
    Button* control = nullptr;
    AdRewardedButton* rewarded = nullptr;
};

TEST_F(AdRewardedButtonTest, AWatchedAdAddsTheRewardsAndUsesOneOfTheDaysClaims) {
    EXPECT_EQ(Tap(), "完整观看广告将获得奖励|今日剩余领取次数：3/3\n您将获得以下奖励：\n体力\t：\t+2\n");
    dialog->OnConfirmClick();
    UntilAdEnded(*run, *network);
    EXPECT_FLOAT_EQ(Hp(), 2);
    EXPECT_TRUE(Logged("观看广告完成！ 获得：体力 +2\n剩余领取奖励次数：2"));
    EXPECT_TRUE(Logged("[AdRewardedButton] 找不到变量 ghost 的数据"));

    // Closed early, the ad pays nothing and uses no claim.
    network->SetOutcome(AdOutcome::Close);
    // Allows the same three seconds as PlaceAdNetwork for an ad to be loaded before the next tap.
    run->Seconds(3);
    EXPECT_EQ(Tap(), "完整观看广告将获得奖励|今日剩余领取次数：2/3\n您将获得以下奖励：\n体力\t：\t+2\n");
    dialog->OnConfirmClick();
    UntilAdEnded(*run, *network);
    EXPECT_FLOAT_EQ(Hp(), 2);
    EXPECT_EQ(rewarded->adRewardedTimes, 2);
}

/// The gold balance, as the currency keeps it.
class Gold : public Component, public GoldOwner {
public:
    int GetGold() override { return gold; }
    void SetGold(int amount) override { gold = amount; }
    // Answers within the call, after the balance has changed: adding 5 to 0 gives done(true, 5).
    // The callback may be empty.
    void AddGold(int amount, Done done) override {
        gold += amount;
        if (done)
            done(amount > 0, gold);
    }
    void SubtractGold(int amount, Done done) override {
        gold -= amount;
        if (done)
            done(amount > 0, gold);
    }
    bool HasEnoughGold(int amount) override { return gold >= amount; }

    int gold = 0;
};

// "coin" is the gold balance: its reward is paid there, as the toast says, not into a shop value nothing reads.
TEST_F(AdRewardedButtonTest, ACoinRewardIsPaidAsGold) {
    Gold& gold = GameObject::Create("Gold").AddComponent<Gold>();
    // The payout reaches the balance through this port, so it is connected before the ad is
    // watched.
    Port<GoldOwner>::Connect(gold);
    store->InitializeVariables({Define("hp", VariableType::Float, VariablePersistenceType::Shop, "0"),
                                Define("coin", VariableType::Integer, VariablePersistenceType::Accumulative, "0")});
    // Replaces the lists taken from the settings: "coin" pairs with 5 and "hp" with 1, so one
    // claim pays both gold and a shop value.
    rewarded->AdRewardedVariableNames = {"coin", "hp"};
    rewarded->AdRewardedAddValues = {5, 1};

    Tap();
    dialog->OnConfirmClick();
    UntilAdEnded(*run, *network);
    EXPECT_EQ(gold.gold, 5);
    EXPECT_EQ(store->GetVariable("coin"), VariableValue(5));
    EXPECT_FLOAT_EQ(Hp(), 1);
}

TEST_F(AdRewardedButtonTest, WithNoClaimsLeftTheDialogSaysSoAndPlaysNoAdUntilTheDayTurns) {
    rewarded->adRewardedTimes = 0;
    EXPECT_EQ(Tap(), "今日领取奖励次数已用完|今日剩余领取次数0/3");
    dialog->OnConfirmClick();
    // Gives an ad time to come up, so that finding none on screen means something.
    run->Seconds(2);
    EXPECT_FALSE(network->IsShowingAd());
    EXPECT_FLOAT_EQ(Hp(), 0);

    // Raises the daily event by hand instead of waiting for the clock; the count goes from 0 back
    // to the configured 3.
    TimeManager::Instance()->updateDaily.Raise();
    EXPECT_EQ(rewarded->adRewardedTimes, 3);
}

TEST_F(AdRewardedButtonTest, AnUnlimitedDayShowsInfinityAndNeverRunsOut) {
    // A limit of -1 means no limit. The log still shows ∞ after a claim, so nothing is counted
    // down.
    GlobalConfigState().rewardedAdTimes = -1;
    rewarded->UpdateTimes();
    EXPECT_EQ(Tap(), "完整观看广告将获得奖励|今日剩余领取次数：∞/∞\n您将获得以下奖励：\n体力\t：\t+2\n");
    dialog->OnConfirmClick();
    UntilAdEnded(*run, *network);
    EXPECT_FLOAT_EQ(Hp(), 2);
    EXPECT_TRUE(Logged("剩余领取奖励次数：∞"));
}

}  // namespace
}  // namespace Reelplot::Testing
