/*
 * Checks how many ads the manager lets through: a daily limit kept in the preferences, and a
 * throttle on requests that come too quickly. The tests move the run's clock with Seconds and read
 * the outcome from the counters, the preferences and the journal. Their waits are tied to the
 * intervals, so changing one wait shifts the later steps of the same test.
 */
#include "ad_manager_run.h"
#include "engine/platform/preferences.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::Contains;
using ::testing::ElementsAre;

class AdLimits : public AdManagerRun {
protected:
    // Start applies this before it activates the manager's object, so the limit is in place when
    // the manager starts.
    static void LimitOf2(AdManager& manager) { manager.maxDailyRewardAdCount = 2; }
};

TEST_F(AdLimits, TheDailyCountTurnsAtMidnightAndRefusesOnlyRewardedVideos) {
    // Leaves two minutes before midnight. The waits up to the 110 seconds below add up to about
    // 16, so that jump ends near 00:00:06.
    Start({.startTime = "2026-03-05T23:58:00", .settings = LimitOf2});
    EXPECT_EQ(manager->GetDailyAdCountHintText(), "今日仅剩2次广告机会");
    AdsEnd(AdOutcome::Reward);
    for (int watched = 0; watched < 2; ++watched) {
        // Gets past the play interval and gives the next ad time to load; the two seconds after
        // the request cover the one second the ad is on screen.
        run->Seconds(3);
        manager->ShowRewardAd();
        run->Seconds(2);
    }
    EXPECT_EQ(manager->GetTodayAdCount(), 2);
    EXPECT_EQ(Preferences::GetInt(AdManager::PREF_TODAY_AD_COUNT), 2);
    EXPECT_EQ(std::ranges::count(Take(), "onDailyAdCountChanged"), 2);

    run->Seconds(3);
    manager->ShowRewardAd();
    EXPECT_THAT(Take(),
                ElementsAre("toast 今日广告机会已用完，请明日再看", "onAdError 今日广告机会已用完，请明日再看"));

    // The skippable video is not held to the limit, but counts.
    manager->ShowSkipableRewardAd();
    run->Seconds(2);
    EXPECT_THAT(Take(), Contains("onSkipableRewardVideo"));
    // The count goes past the limit, 3 against 2, yet the remaining number stays at 0 and does not
    // turn negative.
    EXPECT_EQ(manager->GetTodayAdCount(), 3);
    EXPECT_EQ(manager->GetRemainingDailyAdCount(), 0);

    // Past midnight the first check starts the new day.
    run->Seconds(110);
    // Empties the journal so that the change event expected below can come only from the checks
    // that follow.
    Take();
    // This getter also resets the day, so it has to run before the stored date and count are read.
    EXPECT_EQ(manager->GetRemainingDailyAdCount(), 2);
    EXPECT_EQ(Preferences::GetString(AdManager::PREF_LAST_RESET_DATE), "2026-03-06");
    EXPECT_EQ(Preferences::GetInt(AdManager::PREF_TODAY_AD_COUNT), 0);
    EXPECT_THAT(Take(), ElementsAre("onDailyAdCountChanged"));
    manager->ShowRewardAd();
    run->Seconds(2);
    EXPECT_THAT(Take(), Contains("onRewardedVideo"));
}

TEST_F(AdLimits, AStoredCountOfTodaySurvivesARestartAndOneOfYesterdayStartsAgain) {
    Start({.settings = LimitOf2});
    // The default start time is on 2026-03-05, so this date is today. Each later Start uses the
    // same data folder, which is how the saved values reach the next run.
    Preferences::SetString(AdManager::PREF_LAST_RESET_DATE, "2026-03-05");
    Preferences::SetInt(AdManager::PREF_TODAY_AD_COUNT, 1);
    Preferences::Save();
    for (bool withBridge : {true, false}) {
        SCOPED_TRACE(withBridge ? "with the bridge" : "without the bridge");
        Start({.withBridge = withBridge, .settings = LimitOf2});
        EXPECT_EQ(manager->GetTodayAdCount(), 1);
        EXPECT_EQ(manager->GetDailyAdCountHintText(), "今日仅剩1次广告机会");
    }

    // Only the date is rewritten, so the reset has to come from the date alone.
    Preferences::SetString(AdManager::PREF_LAST_RESET_DATE, "2026-03-04");
    Preferences::Save();
    Start({.settings = LimitOf2});
    EXPECT_EQ(manager->GetTodayAdCount(), 0);
    EXPECT_EQ(Preferences::GetInt(AdManager::PREF_TODAY_AD_COUNT), 0);
}

TEST_F(AdLimits, WithoutALimitNothingIsCountedOrHinted) {
    Start();
    AdsEnd(AdOutcome::Reward);
    run->Seconds(3);
    manager->ShowRewardAd();
    run->Seconds(2);
    EXPECT_THAT(Take(), Contains("onRewardedVideo"));
    // -1 stands for no limit, as distinct from 0, which means that none are left.
    EXPECT_EQ(manager->GetRemainingDailyAdCount(), -1);
    EXPECT_EQ(manager->GetTodayAdCount(), 0);
    EXPECT_EQ(manager->GetDailyAdCountHintText(), "");
    EXPECT_FALSE(manager->ShouldShowDailyAdCountHint());
}

TEST_F(AdLimits, RequestsOfOneKindAreThrottledWithACooldown) {
    // Without the bridge no ad is available, so a request that passes the throttle ends in
    // `unavailable` and a throttled one in `refused`.
    Start({.withBridge = false});
    const std::string unavailable = "onAdError 广告暂不可用，请稍后再试";
    const std::string refused = "onAdError 用户行为不合法，请求被拒绝";
    manager->ShowSkipableRewardAd();
    EXPECT_THAT(Take(), ElementsAre("toast 请求过于频繁，请稍后再试", refused))
        << "the last accepted request is taken to be at time 0";

    run->Seconds(2);  // Past the play interval, which also counts from time 0.
    manager->ShowSkipableRewardAd();
    run->Seconds(0.5f);
    manager->ShowSkipableRewardAd();
    EXPECT_THAT(Take(),
                ElementsAre("toast 广告暂不可用，请稍后再试", unavailable, "toast 请求过于频繁，请稍后再试", refused))
        << "a refused request is not recorded";
    // With the request at 2 seconds these nine make ten accepted, the last at about 12.4 seconds.
    // The count below is 9 because the first was already taken from the journal.
    for (int request = 2; request <= 10; ++request) {
        run->Seconds(1.1f);
        manager->ShowSkipableRewardAd();
    }
    EXPECT_EQ(std::ranges::count(Take(), unavailable), 9);

    run->Seconds(1.1f);
    manager->ShowSkipableRewardAd();
    EXPECT_THAT(Take(), ElementsAre("toast 请求次数过多，请稍后再试", refused));
    // The refusal at about 13.5 seconds began a 30 second cooldown, so 10 seconds later 20 remain.
    run->Seconds(10);
    manager->ShowSkipableRewardAd();
    EXPECT_THAT(Take(), ElementsAre("toast 请等待 20 秒后再试", refused));

    // The cooldown is over, but ten requests are still inside the minute.
    run->Seconds(21);
    manager->ShowSkipableRewardAd();
    EXPECT_THAT(Take(), ElementsAre("toast 请求次数过多，请稍后再试", refused));
    // The clock is now near 75.5 seconds, and the last of the ten requests, at 12.4, has left the
    // minute. The wait also outlasts 30 seconds counted from the refusal just before.
    run->Seconds(31);
    manager->ShowSkipableRewardAd();
    EXPECT_THAT(Take(), ElementsAre("toast 广告暂不可用，请稍后再试", unavailable));
}

}  // namespace
}  // namespace Reelplot::Testing
