/*
 * Follows a running ad manager over longer stretches of time: its pause after repeated failed
 * loads, the self-check that comes round every 30 s, and rewarded requests that wait for a load.
 * The tests depend on exact timing, because each step of the clock is chosen to land just before
 * or just after one of these moments. Network sets how ads end and how long they stay up, while
 * the journal and the log show what the manager did about it.
 */
#include "ad_manager_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::Contains;
using ::testing::StartsWith;

class AdUpkeep : public AdManagerRun {
protected:
    // Counts the error events in the journal whose message begins with the prefix. An empty prefix
    // matches every error event, which is how a test shows that none came at all.
    int Failures(const std::string& prefix) {
        return static_cast<int>(std::ranges::count_if(
            journal, [&prefix](const std::string& entry) { return entry.starts_with("onAdError " + prefix); }));
    }
};

TEST_F(AdUpkeep, TenFailedLoadsInARowPauseLoadingUntilTheBackOffHasPassed) {
    // Without the bridge every load fails at once, and each failure schedules the next one a second later.
    Start({.withBridge = false});
    run->Seconds(3);
    // This request causes the first failure, at second 0 of the count. The retries fail at seconds
    // 1 to 9, so the 9.5 s that follow hold exactly ten failures.
    manager->ShowInterstitialAd();
    run->Seconds(9.5f);
    EXPECT_EQ(Failures("插屏广告加载失败: 预加载异常: "), 10);
    EXPECT_EQ(Logged("[AdManager] 连续失败10次，进入失败退避状态 (3秒)"), 1);
    journal.clear();

    // The tenth failure came 9 s after the first: 2 s after it loads still wait, and no reload came meanwhile.
    run->Seconds(1.5f);
    // Now 11 s after the first failure and 2 s into the 3 s pause, so even a forced load must be
    // turned away without an error event.
    manager->ForcePreloadRewardAd();
    EXPECT_EQ(Failures(""), 0);
    // That makes 12.1 s, or 3.1 s after the tenth failure, so the pause is over and a load is
    // tried again.
    run->Seconds(1.1f);
    manager->ForcePreloadRewardAd();
    EXPECT_EQ(Failures("激励视频加载失败: 预加载异常: "), 1);
    // The failure count restarts with the pause: this failure reads as 1, not as 11.
    EXPECT_TRUE(manager->GetAdFailureDiagnosis().find("连续失败次数: 1") != std::string::npos);
}

TEST_F(AdUpkeep, TheSelfCheckReportsCrowdedEventsButRemovesNoListener) {
    Start();
    for (int listener = 0; listener < 6; ++listener)
        manager->onRewardVideoClose.Add(nullptr, [] {});
    // Taken after the six are added, so the comparison below covers them as well as those that
    // were there before.
    const int listeners = manager->onRewardVideoClose.Count();
    run->Seconds(30);
    // The log line speaks of cleaning up, but the counts that follow must be unchanged.
    EXPECT_EQ(Logged("[AdManager] 检测到过多的事件订阅者，清理事件"), 1);
    EXPECT_EQ(manager->onRewardVideoClose.Count(), listeners);
    EXPECT_GT(manager->onAdError.Count(), 0);
    manager->TriggerDailyAdCountChangedEvent();
    EXPECT_THAT(Take(), Contains("onDailyAdCountChanged"));
}

TEST_F(AdUpkeep, TheSelfCheckDiscardsALoadedAdButNeverOneOnScreen) {
    Start();
    // Stops 2 s short of the self-check, to prove that an ad was loaded for it to discard.
    run->Seconds(28);
    ASSERT_TRUE(manager->IsRewardAdLoaded());
    run->Seconds(2);
    EXPECT_EQ(Logged("[AdManager] 检测到激励视频广告对象存在，进行清理"), 1);
    run->Seconds(3);
    EXPECT_TRUE(manager->IsRewardAdLoaded()) << "loaded again";

    // An ad of 40 s shown at about 33 s is still up at the second self-check at 60 s and ends at
    // about 73 s. The steps of 30 s and 12 s look at it on either side of that end.
    Network().SetOutcome(AdOutcome::Reward, 40);
    manager->ShowSkipableRewardAd();
    run->Seconds(30);
    // Still the one line from the first check: the second check left the ad alone.
    EXPECT_EQ(Logged("[AdManager] 检测到激励视频广告对象存在，进行清理"), 1);
    EXPECT_TRUE(Network().IsShowingAd());
    EXPECT_TRUE(manager->IsAdPlaying());
    run->Seconds(12);
    EXPECT_THAT(Take(), Contains("onSkipableRewardVideo"));
}

TEST_F(AdUpkeep, TheSelfCheckLeavesTheNetworksRewardedVideoAndASplashOnScreen) {
    struct Case {
        std::string name;
        void (AdManager::*show)();
        std::string cleanupLine;
        std::string ended;
    };
    // Each case pairs a way of showing an ad with the cleanup line that must not appear and the
    // event that proves the ad reached its normal end.
    const std::vector<Case> cases{
        {"rewarded video through the platform", &AdManager::ShowRewardAd,
         "[AdManager] 检测到激励视频广告对象存在，进行清理", "onRewardedVideo"},
        {"splash", &AdManager::LoadAndShowSplashAd, "[AdManager] 检测到开屏广告对象存在，进行清理", "onSplashClose"},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        Start();
        Network().SetOutcome(AdOutcome::Reward, 40);
        run->Seconds(3);
        (manager.Get()->*shown.show)();
        // Shown at 3 s and lasting 40 s, the ad spans the check at 30 s; the later 15 s carry the
        // clock to 46 s, past its end at 43 s.
        run->Seconds(28);  // The self-check ran while the ad was up.
        EXPECT_EQ(Logged(shown.cleanupLine), 0);
        EXPECT_TRUE(Network().IsShowingAd());
        run->Seconds(15);
        EXPECT_THAT(Take(), Contains(shown.ended));
    }
}

TEST_F(AdUpkeep, AnAdClosedWithoutANoticeIsDiscardedByTheNextSelfCheck) {
    Start();
    Network().SetOutcome(AdOutcome::Silent);
    run->Seconds(3);
    manager->ShowSkipableRewardAd();
    run->Seconds(2);
    Network().CloseShownAd();  // The network never tells.
    // 3 + 2 + 26 = 31 s, just past the self-check. The ad is no longer on screen by then, so the
    // object left behind may be discarded.
    run->Seconds(26);
    EXPECT_EQ(Logged("[AdManager] 检测到激励视频广告对象存在，进行清理"), 1);

    AdsEnd(AdOutcome::Reward);
    run->Seconds(2);
    journal.clear();
    // A new request has to play, which it could not do if the manager still took the silent ad to
    // be playing.
    manager->ShowRewardAd();
    run->Seconds(3);
    EXPECT_THAT(Take(), Contains("onRewardedVideo"));
}

TEST_F(AdUpkeep, ARewardedRequestWaitsForItsLoadAndPlaysItOrTimesOut) {
    Start();
    AdsEnd(AdOutcome::Reward);
    run->Seconds(2);  // Past the network's play interval, which counts from time 0.
    // Called directly to throw away the ad already loaded, so that the request below starts with
    // none and has to wait.
    manager->CheckAndFixAdStates();
    ASSERT_FALSE(manager->IsRewardAdLoaded());
    manager->ShowRewardAd();
    run->Seconds(3);
    EXPECT_THAT(Take(), Contains("onRewardedVideo"));

    AdsEnd(AdOutcome::NoFill);
    run->Seconds(31);  // The self-check throws away what was loaded before.
    ASSERT_FALSE(manager->IsRewardAdLoaded());
    journal.clear();
    manager->ShowRewardAd();
    // Looking at 14.5 s and again at 15.5 s places the timeout between the two.
    run->Seconds(14.5f);
    EXPECT_THAT(Take(), ::testing::Not(Contains(StartsWith("onAdError 广告加载超时"))));
    run->Seconds(1);
    EXPECT_THAT(Take(), Contains("onAdError 广告加载超时"));
}

}  // namespace
}  // namespace Reelplot::Testing
