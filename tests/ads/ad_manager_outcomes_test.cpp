#include "ad_manager_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class AdOutcomes : public AdManagerRun {
protected:
    void SetUp() override {
        Start();
        // Both the platform and the manager's own reloads keep a rewarded and an interstitial ad loaded.
        run->Seconds(2);
        journal.clear();
    }

    /// Waits until the ad asked for is on screen, then until it has ended, and a little more for its notices.
    void WatchToTheEnd() {
        // Both waits are bounded, so an ad that never appears or never ends leads to a failed
        // expectation and not to a test that hangs.
        for (int frame = 0; frame < 300 && !Network().IsShowingAd(); ++frame)
            run->Frames(1);
        for (int frame = 0; frame < 600 && Network().IsShowingAd(); ++frame)
            run->Frames(1);
        run->Frames(2);
    }
};

struct Expected {
    AdOutcome outcome;
    std::vector<std::string> journal;
};

TEST_F(AdOutcomes, ARewardedVideoThroughThePlatformTellsEachOutcomeInOrder) {
    // On this route a skip pays without a toast and an early close raises no error, unlike the
    // same notices sent straight to the rewarded listener.
    const std::vector<Expected> cases{
        // The platform tells of the show once when it asks and once when the ad is on screen.
        {AdOutcome::Reward,
         {"onAdShow", "onAdShow", "onRewardedVideo", "onRewardGranted", "onAdSuccess", "onRewardVideoClose",
          "onAdClose"}},
        {AdOutcome::Skip,
         {"onAdShow", "onAdShow", "onRewardedVideo", "onRewardGranted", "onAdSuccess", "onRewardVideoClose",
          "onAdClose"}},
        {AdOutcome::Close, {"onAdShow", "onAdShow", "onRewardVideoClose", "onAdClose"}},
        {AdOutcome::Error, {"onAdShow", "onAdShow", "onAdError 视频播放错误", "onRewardVideoClose", "onAdClose"}},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(expected.outcome)));
        AdsEnd(expected.outcome);
        run->Seconds(3);  // Past the play interval, with a fresh ad loaded.
        // Stops the test here if the reload has not come, so that a missing ad is not taken for a
        // wrong order of events.
        ASSERT_TRUE(manager->IsRewardAdLoaded());
        journal.clear();
        manager->ShowRewardAd();
        WatchToTheEnd();
        EXPECT_THAT(Take(), ElementsAreArray(expected.journal));
    }
}

TEST_F(AdOutcomes, ASkippableVideoPaysWhenWatchedOrSkippedAndClosesQuietlyOtherwise) {
    const std::string skipToast = "toast 广告已跳过，获得奖励！";
    // The show is told once here, against twice for a rewarded video. Only Error adds a toast and
    // an error; Close goes straight to the two close events.
    const std::vector<Expected> cases{
        {AdOutcome::Reward,
         {"onAdShow", "onSkipableRewardVideo", "onRewardGranted", "onAdSuccess", "onSkipableRewardVideoClose",
          "onAdClose"}},
        {AdOutcome::Skip,
         {"onAdShow", skipToast, "onSkipableRewardVideo", "onRewardGranted", "onAdSuccess",
          "onSkipableRewardVideoClose", "onAdClose"}},
        {AdOutcome::Close, {"onAdShow", "onSkipableRewardVideoClose", "onAdClose"}},
        {AdOutcome::Error,
         {"onAdShow", "toast 广告播放出错，请稍后再试", "onAdError 广告播放出错", "onSkipableRewardVideoClose",
          "onAdClose"}},
    };
    for (const Expected& expected : cases) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(expected.outcome)));
        AdsEnd(expected.outcome);
        run->Seconds(3);
        ASSERT_TRUE(manager->IsSkipableRewardAdLoaded());
        journal.clear();
        manager->ShowSkipableRewardAd();
        // No frame has run since the request, so the manager has to count as playing from the call
        // itself.
        EXPECT_TRUE(manager->IsAdPlaying());
        WatchToTheEnd();
        EXPECT_FALSE(manager->IsAdPlaying());
        EXPECT_THAT(Take(), ElementsAreArray(expected.journal));
    }
}

TEST_F(AdOutcomes, ASkippableRequestSoonAfterTheLastPlayIsToldTheSecondsLeft) {
    // A short ad keeps the total small: 0.2 seconds on screen and 1.4 of waiting stay under the
    // play interval, even if it counts from the start of the show.
    Network().SetOutcome(AdOutcome::Reward, 0.2);
    manager->ShowSkipableRewardAd();
    WatchToTheEnd();
    run->Seconds(1.4f);  // Reloaded, and past the request interval, but not the play interval.
    ASSERT_TRUE(manager->IsSkipableRewardAdLoaded());
    journal.clear();
    manager->ShowSkipableRewardAd();
    // Only the beginning is matched, because the seconds left follow in the text.
    EXPECT_THAT(Take(),
                ElementsAre(::testing::StartsWith("toast 请等待 "), ::testing::StartsWith("onAdError 请等待 ")));
    EXPECT_FALSE(manager->IsAdPlaying());
}

TEST_F(AdOutcomes, WhileThePlatformShowsAnAdNoOtherRequestTakesItsAdObject) {
    AdsEnd(AdOutcome::Reward);
    manager->ShowRewardAd();
    // The ad is not on screen until some frames have run, and the refusals below depend on it
    // being there.
    run->Frames(2);
    ASSERT_TRUE(Network().IsShowingAd());
    EXPECT_TRUE(manager->IsAdPlaying());
    EXPECT_FALSE(manager->IsRewardAdAvailable());
    journal.clear();

    manager->ShowSkipableRewardAd();
    manager->LoadAndShowSplashAd();
    // One toast and one error for each of the two requests; neither may add a show or a close.
    EXPECT_THAT(Take(), ElementsAre("toast 已有广告正在播放，请稍后再试", "onAdError 已有广告正在播放，请稍后再试",
                                    "toast 已有广告正在播放，请稍后再试", "onAdError 已有广告正在播放，请稍后再试"));
    WatchToTheEnd();
    // The journal still holds the refusals as well, so this counts the payouts over the whole time
    // the ad was playing.
    EXPECT_EQ(std::ranges::count(journal, "onRewardedVideo"), 1) << "the one ad paid once";
}

TEST_F(AdOutcomes, ASecondRewardedRequestLeavesTheAdOnScreenToItsEnd) {
    const std::vector<std::string> refused{"toast 已有广告正在播放，请稍后再试",
                                           "onAdError 已有广告正在播放，请稍后再试"};
    // Past the network's play interval, whether the platform or the bridge shows the ad being watched.
    for (bool skippable : {false, true}) {
        SCOPED_TRACE(skippable ? "skippable" : "rewarded");
        // Five seconds on screen leave the ad running when the second request comes at 2.5. By
        // then the play interval is over, so the refusal can only be about the ad being watched.
        Network().SetOutcome(AdOutcome::Reward, 5);
        run->Seconds(3);
        skippable ? manager->ShowSkipableRewardAd() : manager->ShowRewardAd();
        run->Seconds(2.5f);
        ASSERT_TRUE(Network().IsShowingAd());
        journal.clear();
        manager->ShowRewardAd();
        EXPECT_THAT(Take(), ElementsAreArray(refused));
        EXPECT_TRUE(Network().IsShowingAd());
        WatchToTheEnd();
        // The refusal was already taken from the journal, so this event comes from the first ad,
        // which still pays after the second request.
        EXPECT_THAT(Take(), Contains(skippable ? "onSkipableRewardVideo" : "onRewardedVideo"));
        EXPECT_FALSE(manager->IsAdPlaying());
    }
}

TEST_F(AdOutcomes, AClosedSplashPaysTheWelcomeBackGoldWhoeverAskedForIt) {
    AdsEnd(AdOutcome::Reward);
    manager->LoadAndShowSplashAd();
    WatchToTheEnd();
    EXPECT_THAT(Take(), ElementsAre("onAdLoaded", "onAdShow", "onAdClose", "onSplashClose", "onAdSuccess"));
    // The fake balance starts at 0 with every Start, so all 3 come from this one splash, although
    // the test asked for it directly.
    EXPECT_EQ(gold->gold, 3);
    EXPECT_FALSE(manager->IsSplashAdLoaded());
}

TEST_F(AdOutcomes, ASplashThatFailsToLoadOrRenderIsReported) {
    AdsEnd(AdOutcome::NoFill);
    manager->LoadAndShowSplashAd();
    run->Seconds(5);
    // The single entry also shows that a failed load raises no toast and no close. What follows
    // the colon is left open.
    EXPECT_THAT(Take(), ElementsAre(::testing::StartsWith("onAdError 开屏广告加载失败: ")));

    AdsEnd(AdOutcome::Error);
    // This request is accepted straight after the failed one, so a failure must not leave the
    // manager believing that an ad is playing.
    manager->LoadAndShowSplashAd();
    run->Seconds(5);
    EXPECT_THAT(Take(), ElementsAre(::testing::StartsWith("onAdError 开屏广告渲染失败: ")));
    EXPECT_EQ(gold->gold, 0);
}

TEST_F(AdOutcomes, AnInterstitialThroughThePlatformSucceedsOnItsClose) {
    AdsEnd(AdOutcome::Reward);
    ASSERT_TRUE(manager->IsInterstitialAdLoaded());
    manager->ShowInterstitialAd();
    WatchToTheEnd();
    // The pair of show events comes twice, and the success follows both closes because the ad was
    // not skipped.
    EXPECT_THAT(Take(), ElementsAre("onInterstitialAdShow", "onAdShow", "onInterstitialAdShow", "onAdShow",
                                    "onInterstitialAdClose", "onAdClose", "onAdSuccess"));

    // The reload has not come yet.
    manager->ShowInterstitialAd();
    EXPECT_THAT(Take(), ElementsAre("toast 广告加载中，请稍后再试", "onAdError 广告未加载"));
}

TEST_F(AdOutcomes, PlayingInterstitialsForRewardsTouchesOnlySkippableRequestsOnThePlatform) {
    // Set after the manager has started, so it has to be read at each request. The rewarded
    // request still pays as usual, while the skippable one plays an interstitial and never raises
    // its own reward event.
    manager->useInterstitialForRewardAd = true;
    AdsEnd(AdOutcome::Reward);
    manager->ShowRewardAd();
    WatchToTheEnd();
    EXPECT_THAT(Take(), Contains("onRewardedVideo"));
    run->Seconds(3);
    manager->ShowSkipableRewardAd();
    WatchToTheEnd();
    const std::vector<std::string> shown = Take();
    EXPECT_THAT(shown, Contains("onInterstitialAdClose"));
    EXPECT_THAT(shown, ::testing::Not(Contains("onSkipableRewardVideo")));
}

TEST_F(AdOutcomes, AForcedCloseEndsWhateverPlaysAndRaisesTheThreeCloses) {
    // With this outcome the ad is still playing when the test closes it by force.
    AdsEnd(AdOutcome::Silent);
    manager->ShowSkipableRewardAd();
    run->Frames(2);
    ASSERT_TRUE(manager->IsAdPlaying());
    journal.clear();
    manager->ForceCloseAd();
    // The three closes are the same whatever was playing: a skippable video is on screen here, yet
    // its own close event is not raised.
    EXPECT_THAT(Take(), ElementsAre("onRewardVideoClose", "onSplashClose", "onAdClose"));
    EXPECT_FALSE(manager->IsAdPlaying());
    // A forced close also marks the welcome-back ad as shown, though no splash was played.
    EXPECT_TRUE(manager->HasShownWelcomeBackAd());
}

TEST_F(AdOutcomes, AForcedCloseAlsoEndsThePlatformsShowSoLaterAdsStillPlay) {
    AdsEnd(AdOutcome::Silent);
    manager->ShowRewardAd();
    run->Frames(2);
    ASSERT_TRUE(manager->IsAdPlaying());
    manager->ForceCloseAd();
    // Checked without stepping a frame, so the network's ad has to be gone by the time
    // ForceCloseAd returns.
    EXPECT_FALSE(Network().IsShowingAd());
    EXPECT_FALSE(manager->IsAdPlaying()) << "the disposed ad tells nothing more";

    AdsEnd(AdOutcome::Reward);
    run->Seconds(3);  // A fresh ad is loaded.
    journal.clear();
    // A request of the other kind shows that the closed platform show no longer blocks the manager
    // as a whole.
    manager->ShowSkipableRewardAd();
    WatchToTheEnd();
    EXPECT_THAT(Take(), Contains("onSkipableRewardVideo"));
}

}  // namespace
}  // namespace Reelplot::Testing
