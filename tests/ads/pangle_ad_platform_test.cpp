#include "ad_platform_run.h"
#include "ads/ad_platform_factory.h"
#include "ads/csj_md_ad_position_id.h"
#include "ads/example.h"
#include "ads/pangle_ad_listeners.h"
#include "ads/pangle_ad_platform.h"
#include "engine/adsdk/ad_stand_in.h"

#include <ranges>

namespace Reelplot::Testing {
namespace {

using Calls = std::vector<std::string>;

/// The Pangle adapter over the real bridge and the ad network's stand-in, started without waiting for consent.
class PangleAdPlatformTest : public AdPlatformRun {
protected:
    PangleAdPlatformTest() {
        auto standIn = std::make_unique<AdStandIn>();
        // Taken before the move, since ReplaceAdSdk receives the ownership; network is only a
        // borrowed pointer from here on.
        network = standIn.get();
        ReplaceAdSdk(std::move(standIn));
        GameObject& object = GameObject::Create("Example");
        // Kept inactive while the component is added, so that testMode is already set when
        // activation starts the bridge.
        object.SetActive(false);
        bridge = &object.AddComponent<Example>();
        bridge->testMode = true;
        object.SetActive(true);
        platform = std::make_unique<PangleAdPlatform>(runner, bridge);
    }

    /// Initialised, with the network ready and both kinds loaded.
    void StartLoaded(AdPlatformConfig settings = {}) {
        platform->Initialize(settings);
        run->Seconds(4);
        // ASSERT returns from the function it stands in, so a failure here ends this helper and
        // not the calling test.
        ASSERT_TRUE(platform->IsRewardAdLoaded());
        ASSERT_TRUE(platform->IsInterstitialAdLoaded());
    }

    // Gives a running total: requests made earlier in the same test are counted too.
    int Requests(const std::string& codeId) const {
        return static_cast<int>(std::ranges::count_if(network->Requests(),
                                                      [&codeId](const AdSlot& slot) { return slot.codeId == codeId; }));
    }

    AdStandIn* network = nullptr;
    Example* bridge = nullptr;
    std::unique_ptr<PangleAdPlatform> platform;
};

TEST_F(PangleAdPlatformTest, ThePreloadingLoopsKeepOneAdOfEachKindOnceTheNetworkIsReady) {
    EXPECT_FALSE(platform->IsAvailable());
    platform->Initialize({});
    run->Seconds(0.2f);
    // The loops are already running at 0.2 seconds but hold back their requests until the network
    // is ready.
    EXPECT_TRUE(network->Requests().empty());
    run->Seconds(4);
    EXPECT_TRUE(platform->IsAvailable());
    EXPECT_TRUE(platform->IsRewardAdLoaded());
    EXPECT_TRUE(platform->IsInterstitialAdLoaded());
    EXPECT_FALSE(platform->IsRewardAdLoading());
    EXPECT_EQ(Requests(CSJMDAdPositionId::CSJ_REWARD_V_ID()), 1);
    EXPECT_EQ(Requests(CSJMDAdPositionId::CSJ_ExpressFullScreen_V_ID()), 1);
    run->Seconds(5);
    // Five more seconds leave the total at two, one per kind, because a filled slot is not
    // requested again.
    EXPECT_EQ(network->Requests().size(), 2u);

    platform->Uninitialize();
    EXPECT_FALSE(platform->IsRewardAdLoaded());
    EXPECT_FALSE(platform->IsInterstitialAdLoaded());
    run->Seconds(5);
    // The slots now answer as empty, yet no request follows, so Uninitialize has stopped the loops
    // too.
    EXPECT_EQ(network->Requests().size(), 2u);
}

TEST_F(PangleAdPlatformTest, ALoadIsNeitherDoubledNorRepeatedInsideItsIntervalUnlessAPlayerAsks) {
    platform->Initialize({.autoPreload = false, .preloadInterval = 5});
    // Shows that nothing loads by itself, and also carries the run past the five-second interval,
    // so the first load below is not held back.
    run->Seconds(6);
    EXPECT_TRUE(network->Requests().empty());

    platform->LoadRewardAd();
    platform->LoadRewardAd();
    EXPECT_EQ(Logged("激励视频正在加载中，跳过重复加载"), 1);
    run->Seconds(1);
    EXPECT_TRUE(platform->IsRewardAdLoaded());

    // Emptying the slot leaves the interval as the only reason to refuse: one second has passed of
    // the five required.
    bridge->rewardAd.reset();
    platform->LoadRewardAd();
    EXPECT_EQ(Logged("[Pangle] 加载间隔不足: 1.0秒 < 5秒"), 1);
    EXPECT_EQ(network->Requests().size(), 1u);
    // Lifts the interval at the same moment, with no time passing, so the second request can only
    // be due to this call.
    platform->ResetRewardAdLoadThrottleForUserRequest();
    platform->LoadRewardAd();
    EXPECT_EQ(network->Requests().size(), 2u);
}

TEST_F(PangleAdPlatformTest, ALoadTheNetworkNeverFillsTimesOutAndIsTriedAgain) {
    // The request goes out but is never answered, so only the adapter's own timeout can end the
    // loading.
    network->SetOutcome(AdOutcome::NoFill);
    platform->Initialize({.autoPreload = false});
    // Past the first load interval, which counts from the start of the run.
    run->Seconds(1.5f);
    platform->LoadRewardAd();
    // Measured from the load call, it is still loading at 14.9 seconds and has timed out by 15.1.
    // There is still one request at 15.9 and a second by 16.3. Preloading is off, so the retry
    // belongs to the timeout handling.
    run->Seconds(14.9f);
    EXPECT_TRUE(platform->IsRewardAdLoading());
    EXPECT_EQ(Logged("激励视频加载失败: 加载超时"), 0);
    run->Seconds(0.2f);
    EXPECT_EQ(Logged("[Pangle] 激励视频加载失败: 加载超时"), 1);
    EXPECT_FALSE(platform->IsRewardAdLoading());
    run->Seconds(0.8f);
    EXPECT_EQ(network->Requests().size(), 1u);
    run->Seconds(0.4f);
    EXPECT_EQ(network->Requests().size(), 2u);
    EXPECT_TRUE(platform->IsRewardAdLoading());
}

TEST_F(PangleAdPlatformTest, EachEndOfARewardedVideoReachesTheCallerOnceAndLeavesItsSlotToReload) {
    struct Case {
        AdOutcome outcome;
        bool skipCounts;
        Calls afterShows;
    };
    const std::vector<Case> cases{
        {AdOutcome::Skip, true, {"skip", "rewarded:true", "close"}},
        {AdOutcome::Skip, false, {"skip", "error:-1:广告被跳过", "close"}},
        // Closed early: only the close. Whoever waits for a reward learns of the failure there.
        {AdOutcome::Close, true, {"close"}},
        {AdOutcome::Error, true, {"error:-1:视频播放错误", "close"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new adapter, but the bridge and the network carry over, which is why a
        // round ends by restoring the Reward outcome and uninitialising.
        platform = std::make_unique<PangleAdPlatform>(runner, bridge);
        StartLoaded({.skipRewardedAdCountsAsSuccess = c.skipCounts});
        // Set after the loading, so that the outcome applies to the show and the slot is already
        // filled.
        network->SetOutcome(c.outcome);
        CallbackLog log;
        platform->ShowRewardAd(log.Callbacks());
        EXPECT_TRUE(platform->IsAdPlaying());
        // The preloading loop may reload soon after the close: look at the slot as the close comes.
        for (int frame = 0; frame < 300 && std::ranges::count(log.calls, "close") == 0; ++frame)
            run->Frames();
        EXPECT_FALSE(platform->IsAdPlaying());
        EXPECT_FALSE(platform->IsRewardAdLoaded());
        // Leaves time for a repeated or late callback to arrive before the lists are compared.
        run->Seconds(0.5f);
        // Show is heard twice for one ad on this adapter, and the comparison is exact, so both
        // entries are needed.
        Calls expected{"show", "show"};
        expected.insert(expected.end(), c.afterShows.begin(), c.afterShows.end());
        EXPECT_EQ(log.calls, expected) << AdOutcomeName(c.outcome);
        network->SetOutcome(AdOutcome::Reward);
        // Two seconds after the close, counting the half second above, the preloading loop must
        // have refilled the slot.
        run->Seconds(1.5f);
        EXPECT_TRUE(platform->IsRewardAdLoaded()) << AdOutcomeName(c.outcome);
        platform->Uninitialize();
    }
}
TEST_F(PangleAdPlatformTest, AWatchedVideoCompletesAndRewardsBeforeItCloses) {
    StartLoaded();
    network->SetOutcome(AdOutcome::Reward);
    CallbackLog log;
    platform->ShowRewardAd(log.Callbacks());
    run->Seconds(3);
    // Two shows, two results and a close; the indexes and iterators below rely on this size.
    ASSERT_EQ(log.calls.size(), 5u);
    EXPECT_EQ(log.calls[0], "show");
    EXPECT_EQ(log.calls[1], "show");
    // The order of completion and reward is left open; only their place between the shows and the
    // close is fixed.
    EXPECT_TRUE(std::ranges::is_permutation(Calls(log.calls.begin() + 2, log.calls.begin() + 4),
                                            Calls{"complete", "rewarded:true"}));
    EXPECT_EQ(log.calls.back(), "close");
}

TEST_F(PangleAdPlatformTest, ARefusedShowSaysWhyAndChangesNothing) {
    CallbackLog early;
    platform->Initialize({});
    // No time has passed since Initialize, so the network is not ready. The refusal is a lone
    // error without a close.
    platform->ShowRewardAd(early.Callbacks());
    EXPECT_EQ(early.calls, (Calls{"error:-1:平台不可用"}));
    EXPECT_EQ(Logged("[Pangle] 平台不可用，无法播放激励视频"), 1);

    run->Seconds(4);
    // Removes the loaded interstitial by hand; the show follows without a frame in between, so the
    // preloading loop cannot refill the slot first.
    bridge->fullScreenVideoAd->Dispose();
    bridge->fullScreenVideoAd.reset();
    CallbackLog missing;
    platform->ShowInterstitialAd(missing.Callbacks());
    EXPECT_EQ(missing.calls, (Calls{"error:-1:广告未加载"}));

    CallbackLog first;
    platform->ShowRewardAd(first.Callbacks());
    run->Seconds(0.5f);
    network->CloseShownAd();
    run->Frames(2);
    ASSERT_EQ(first.calls.back(), "close");
    bridge->LoadRewardAd();
    run->Seconds(0.9f);
    // Makes sure an ad is ready, so that the refusal below, about 1.4 seconds after the first
    // show, comes from the play interval and not from an empty slot.
    ASSERT_TRUE(platform->IsRewardAdLoaded());
    // Less than the play interval after the first show began.
    CallbackLog tooSoon;
    platform->ShowRewardAd(tooSoon.Callbacks());
    EXPECT_EQ(tooSoon.calls, (Calls{"error:-1:播放间隔不足"}));
    EXPECT_TRUE(platform->IsRewardAdLoaded());
    EXPECT_FALSE(platform->IsAdPlaying());
}

TEST_F(PangleAdPlatformTest, AnInterstitialThatCannotBeShownIsDroppedAndReported) {
    StartLoaded();
    // The ad is already loaded, so the failure happens at the show.
    network->SetOutcome(AdOutcome::Error);
    CallbackLog failed;
    platform->ShowInterstitialAd(failed.Callbacks());
    run->Seconds(2);
    ASSERT_FALSE(failed.calls.empty());
    // Only the start of the text is checked. The error must be the last entry, so no close comes
    // after it.
    EXPECT_TRUE(failed.calls.back().starts_with("error:-1:")) << failed.calls.back();
    EXPECT_FALSE(platform->IsAdPlaying());

    network->SetOutcome(AdOutcome::Skip);
    run->Seconds(3);
    ASSERT_TRUE(platform->IsInterstitialAdLoaded());
    CallbackLog skipped;
    platform->ShowInterstitialAd(skipped.Callbacks());
    run->Seconds(3);
    // A skipped interstitial gives neither an error nor a reward, unlike a skipped rewarded video.
    EXPECT_EQ(skipped.calls, (Calls{"show", "show", "skip", "close"}));
}

// The network may send its notices in any order; the first end of the show decides what the caller hears.
TEST_F(PangleAdPlatformTest, ARewardedShowHearsOnlyTheFirstEndWhateverTheNetworkSendsAfter) {
    enum class Notice { Reward, InvalidReward, Skip, Error, Close };
    struct Case {
        bool skipCounts;
        std::vector<Notice> notices;
        Calls calls;
    };
    // A close is still passed on after the first end; other late notices are swallowed. In the
    // fourth case the error ends the show, so the reward and the skip add nothing and the caller
    // hears the error, then the close. The flag also turns an invalid reward into a granted one,
    // as the first two cases show.
    const std::vector<Case> cases{
        {true, {Notice::InvalidReward, Notice::Close}, {"rewarded:true", "close"}},
        {false, {Notice::InvalidReward, Notice::Close}, {"rewarded:false", "error:-1:奖励无效", "close"}},
        {false, {Notice::Skip, Notice::Reward, Notice::Close}, {"skip", "error:-1:广告被跳过", "close"}},
        {true, {Notice::Error, Notice::Reward, Notice::Skip, Notice::Close}, {"error:-1:视频播放错误", "close"}},
        {true, {Notice::Reward, Notice::Skip, Notice::Reward, Notice::Close}, {"rewarded:true", "close"}},
    };
    for (const Case& c : cases) {
        platform = std::make_unique<PangleAdPlatform>(runner, bridge);
        platform->Initialize({.autoPreload = false, .skipRewardedAdCountsAsSuccess = c.skipCounts});
        CallbackLog log;
        // No ad is loaded or shown, so the listener hears exactly the notices listed. It is
        // destroyed at the end of the round, before the next one replaces the adapter it refers
        // to.
        PangleRewardAdListener listener(*platform, log.Callbacks());
        for (Notice notice : c.notices) {
            switch (notice) {
            case Notice::Reward: listener.OnRewardArrived(true, 0, "{}"); break;
            case Notice::InvalidReward: listener.OnRewardArrived(false, 0, "{}"); break;
            case Notice::Skip: listener.OnVideoSkip(); break;
            case Notice::Error: listener.OnVideoError(); break;
            case Notice::Close: listener.OnAdClose(); break;
            }
        }
        EXPECT_EQ(log.calls, c.calls) << c.calls.front();
    }
}

TEST_F(PangleAdPlatformTest, TheFactoryMakesEachAdapterAndRefusesWhatItCannotMake) {
    // With all three flags true, Pangle takes precedence.
    EXPECT_EQ(AdPlatformFactory::GetRecommendedPlatform(true, true, true), AdPlatformType::Pangle);
    std::unique_ptr<IAdPlatform> pangle = AdPlatformFactory::CreatePlatform(AdPlatformType::Pangle, runner, bridge);
    ASSERT_NE(pangle, nullptr);
    EXPECT_EQ(pangle->PlatformName(), "Pangle");
    // Only Pangle needs the bridge: TikTok is made with a null one, while Pangle gives a null
    // result and a log line.
    EXPECT_EQ(AdPlatformFactory::CreatePlatform(AdPlatformType::TikTok, runner, nullptr)->PlatformName(), "TikTok");

    EXPECT_EQ(AdPlatformFactory::CreatePlatform(AdPlatformType::Pangle, runner, nullptr), nullptr);
    EXPECT_EQ(Logged("[AdPlatformFactory] 创建Pangle平台失败：Example组件不存在"), 1);
    // The cast yields a value the factory does not handle; it answers null and logs the number.
    EXPECT_EQ(AdPlatformFactory::CreatePlatform(static_cast<AdPlatformType>(7), runner, bridge), nullptr);
    EXPECT_EQ(Logged("[AdPlatformFactory] 不支持的广告平台类型: 7"), 1);
}

}  // namespace
}  // namespace Reelplot::Testing
