#include "ads/ad_manager.h"
#include "ads/example.h"
#include "currency_run.h"
#include "economy/currency_recharge_panel_controller.h"
#include "economy/donation_manager.h"
#include "engine/adsdk/ad_stand_in.h"
#include "engine/platform/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::Contains;
using ::testing::Not;

/// The recharge panel and the donation total over the real ad manager, its bridge and the ad network's stand-in.
class AdRewardsTest : public CurrencyRun {
protected:
    AdRewardsTest() {
        Start({{"金币充值面板配置", {"是", "", "否", "是", "-1", "8"}}});
        GameObject& bridgeObject = GameObject::Create("AdBridge");
        bridgeObject.SetActive(false);
        bridgeObject.AddComponent<Example>().testMode = true;  // Started as after the player's consent.
        bridgeObject.SetActive(true);
        ads = AdManager::Instance();
        donations = DonationManager::Instance();
        run->Seconds(2);
        GameObject& object = GameObject::Create("Recharge", &canvas->Object());
        object.SetActive(false);
        panel = &object.AddComponent<CurrencyRechargePanelController>();
        panel->adButton = &GameObject::Create("Watch", &object).AddComponent<Button>();
        object.SetActive(true);
    }

    void AdsEnd(AdOutcome outcome) { RunningAdStandIn()->SetOutcome(outcome, 1); }

    /// Long enough for any ad to load, show for a second and close, and for the next request to be let through.
    void Watch() { run->Seconds(6); }

    AdManager* ads = nullptr;
    DonationManager* donations = nullptr;
    CurrencyRechargePanelController* panel = nullptr;
};

TEST_F(AdRewardsTest, AWatchedAdPaysThePanelsGoldOnceAndCountsTheDay) {
    AdsEnd(AdOutcome::Reward);
    panel->adButton->onClick.Raise();  // No dialog in this scene: the ad plays at once.
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 8);
    EXPECT_EQ(Preferences::GetInt("CurrencyAdReward_Count"), 1);
    EXPECT_THAT(Toasts(), Contains("获得 8 金币！"));
    EXPECT_NEAR(donations->GetTotalDonation(), 0.1f, 1e-6f);
    // Watched for something else: the panel has let go.
    ads->ShowRewardAd();
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 8);
    EXPECT_NEAR(donations->GetTotalDonation(), 0.2f, 1e-6f);
}

TEST_F(AdRewardsTest, AnAdRefusedForThePanelLeavesTheNextAdToItsOwnCaller) {
    ads->maxDailyRewardAdCount = 1;
    AdsEnd(AdOutcome::Reward);
    ads->ShowRewardAd();
    Watch();
    // Refused at once, with no close: the panel must not stay subscribed.
    panel->adButton->onClick.Raise();
    Watch();
    EXPECT_THAT(Toasts(), Contains("广告播放失败，请稍后再试"));
    ads->maxDailyRewardAdCount = 0;
    ads->ShowRewardAd();
    Watch();
    EXPECT_EQ(currency->GetCurrency(), 0);
    EXPECT_EQ(Preferences::GetInt("CurrencyAdReward_Count"), 0);
}

TEST_F(AdRewardsTest, ASkippableAdDonatesOnceWhetherWatchedOrSkippedAndNothingWhenClosedEarly) {
    struct Case {
        AdOutcome outcome;
        float added;
    };
    float total = 0;
    for (const Case& c : {Case{AdOutcome::Reward, 0.1f}, Case{AdOutcome::Skip, 0.1f}, Case{AdOutcome::Close, 0},
                          Case{AdOutcome::Error, 0}}) {
        AdsEnd(c.outcome);
        ads->ShowSkipableRewardAd();
        Watch();
        total += c.added;
        EXPECT_NEAR(donations->GetTotalDonation(), total, 1e-5f) << static_cast<int>(c.outcome);
    }
    EXPECT_EQ(currency->GetCurrency(), 0);
}

}  // namespace
}  // namespace Reelplot::Testing
