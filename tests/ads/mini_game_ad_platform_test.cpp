/*
 * Drives the WeChat, TikTok and Douyin adapters and checks them by the callbacks they send, which
 * a CallbackLog records as strings, and by the log lines that Logged counts. Plain adapters show
 * how each one refuses when its host is absent, while the Hosted wrapper overrides that single
 * answer so that the simulated ads and the slot id checks are reached. Simulated ads last for a
 * stretch of engine time, so those tests advance the run and compare the recorded calls on both
 * sides of the expected end.
 */
#include "ad_platform_run.h"
#include "ads/douyin_ad_platform.h"
#include "ads/tiktok_ad_platform.h"
#include "ads/wechat_ad_platform.h"

namespace Reelplot::Testing {
namespace {

using Calls = std::vector<std::string>;

/// A host that reports its ads available, as the mini-game builds would: the only way to reach the simulated ads
/// and the refusals for missing slot ids.
template <class Platform>
class Hosted : public Platform {
public:
    using Platform::Platform;

protected:
    bool HostAvailable() const override { return true; }
};

class MiniGameAdPlatformTest : public AdPlatformRun {};

TEST_F(MiniGameAdPlatformTest, WeChatAndTikTokRefuseEveryShowHereWithAClose) {
    struct Case {
        bool tiktok;
        bool rewarded;
        AdPlatformConfig settings;
        std::string error;
    };
    const AdPlatformConfig testMode{.enableTestMode = true};
    const AdPlatformConfig withIds{.rewardAdId = "r", .interstitialAdId = "i", .forceUnavailableToast = true};
    // The two settings swap places between the adapters, so neither test mode nor configured slot
    // ids gets either of them past the missing host.
    const std::vector<Case> cases{
        {false, true, testMode, "error:-1:微信激励视频不可用"},
        {false, false, withIds, "error:-1:微信插屏广告不可用"},
        {true, true, withIds, "error:-1:TikTok 激励视频不可用"},
        {true, false, testMode, "error:-1:TikTok 插屏广告不可用"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<AdPlatformBase> platform;
        if (c.tiktok)
            platform = std::make_unique<TikTokAdPlatform>(runner);
        else
            platform = std::make_unique<WeChatAdPlatform>(runner);
        platform->Initialize(c.settings);
        CallbackLog log;
        if (c.rewarded)
            platform->ShowRewardAd(log.Callbacks());
        else
            platform->ShowInterstitialAd(log.Callbacks());
        // Comparing the whole list fixes order and count: one error, then one close, and nothing
        // else.
        EXPECT_EQ(log.calls, (Calls{c.error, "close"})) << c.error;
        EXPECT_FALSE(platform->IsRewardAdLoaded());
        EXPECT_FALSE(platform->IsAdPlaying());
    }
}

TEST_F(MiniGameAdPlatformTest, DouyinAnswersLoadedForAConfiguredSlotYetRefusesWithoutAClose) {
    DouyinAdPlatform platform(runner);
    // Counted before any other call, so the warning comes from the constructor itself.
    EXPECT_EQ(Logged("DouyinAdPlatform 仅在 WebGL 平台可用，当前平台不支持"), 1);
    EXPECT_FALSE(platform.IsRewardAdLoaded());
    EXPECT_EQ(Logged("[抖音广告] ⚠️ config 为 null - 可能尚未初始化"), 1);

    platform.Initialize({.rewardAdId = "slot"});
    EXPECT_EQ(Logged("抖音应用ID（AppID）未配置"), 1);
    EXPECT_EQ(Logged("当前平台不支持抖音广告"), 1);
    // The answer follows the configured slot id and not the platform: the rewarded slot has one
    // and counts as loaded, the interstitial has none and does not.
    EXPECT_TRUE(platform.IsRewardAdLoaded());
    EXPECT_FALSE(platform.IsInterstitialAdLoaded());
    EXPECT_FALSE(platform.RequiresPreload());

    CallbackLog log;
    platform.ShowRewardAd(log.Callbacks());
    // No close follows here, unlike the WeChat and TikTok refusals, so a caller must treat the
    // error as the end of the show.
    EXPECT_EQ(log.calls, (Calls{"error:-1:抖音SDK不可用"}));
    EXPECT_EQ(Logged("[抖音广告] 错误：抖音SDK不可用"), 1);
    EXPECT_EQ(Logged("[Douyin] 抖音SDK不可用"), 1);
}

TEST_F(MiniGameAdPlatformTest, WithoutSettingsTheAdaptersWarnThatTheyAreUnavailable) {
    WeChatAdPlatform wechat(runner);
    TikTokAdPlatform tiktok(runner);
    EXPECT_FALSE(wechat.IsAvailable());
    EXPECT_FALSE(tiktok.IsAvailable());
    EXPECT_EQ(Logged("[WeChat] 配置为空，微信广告不可用"), 1);
    EXPECT_EQ(Logged("[TikTok] 配置为空，TikTok 广告不可用"), 1);
}

TEST_F(MiniGameAdPlatformTest, ASimulatedRewardedAdPaysAfterTwoRealSecondsAndBlocksASecondShow) {
    Hosted<WeChatAdPlatform> platform(runner);
    platform.Initialize({.enableTestMode = true});
    EXPECT_TRUE(platform.IsRewardAdLoaded());

    CallbackLog first;
    platform.ShowRewardAd(first.Callbacks());
    // Both calls arrive inside ShowRewardAd, before any engine time has passed.
    EXPECT_EQ(first.calls, (Calls{"loaded", "show"}));
    EXPECT_EQ(Logged("未配置微信激励视频广告位ID，测试模式下使用模拟激励广告"), 1);
    EXPECT_TRUE(platform.IsAdPlaying());

    CallbackLog second;
    platform.ShowInterstitialAd(second.Callbacks());
    // The refused show gets its own error and close; the running ad's log still holds two entries
    // below, so that close did not leak into it.
    EXPECT_EQ(second.calls, (Calls{"error:-1:已有广告正在播放", "close"}));

    // The two waits bracket the end: nothing new at 1.9 seconds, everything by 2.1.
    run->Seconds(1.9f);
    EXPECT_EQ(first.calls.size(), 2u);
    run->Seconds(0.2f);
    EXPECT_EQ(first.calls, (Calls{"loaded", "show", "complete", "rewarded:true", "close"}));
    EXPECT_FALSE(platform.IsAdPlaying());
}

TEST_F(MiniGameAdPlatformTest, ASimulatedAdRunsOnItsRealTimeAndAtOnceWithoutARunner) {
    Hosted<TikTokAdPlatform> platform(runner);
    // A slot id alone also leads to a simulated ad here, without test mode. It ends between 1.4
    // and 1.6 seconds, and with a close only, as an interstitial has no reward to report.
    platform.Initialize({.interstitialAdId = "slot"});
    CallbackLog interstitial;
    platform.ShowInterstitialAd(interstitial.Callbacks());
    run->Seconds(1.4f);
    EXPECT_EQ(interstitial.calls, (Calls{"loaded", "show"}));
    run->Seconds(0.2f);
    EXPECT_EQ(interstitial.calls, (Calls{"loaded", "show", "close"}));

    // With no runner nothing can wait, so the whole sequence is delivered before ShowRewardAd
    // returns.
    Hosted<TikTokAdPlatform> unhosted(nullptr);
    unhosted.Initialize({.enableTestMode = true});
    CallbackLog rewarded;
    unhosted.ShowRewardAd(rewarded.Callbacks());
    EXPECT_EQ(rewarded.calls, (Calls{"loaded", "show", "complete", "rewarded:true", "close"}));
    EXPECT_FALSE(unhosted.IsAdPlaying());
    EXPECT_EQ(Logged("协程运行器不存在"), 0);
}

TEST_F(MiniGameAdPlatformTest, WithoutSlotIdsAHostRefusesWithTheToastOrItsOwnText) {
    Hosted<WeChatAdPlatform> toasting(runner);
    // Test mode without the toast flag would simulate the ad; with the flag set, the refusal wins.
    toasting.Initialize({.enableTestMode = true, .forceUnavailableToast = true});
    CallbackLog toasted;
    toasting.ShowRewardAd(toasted.Callbacks());
    EXPECT_EQ(toasted.calls, (Calls{"error:-1:微信激励广告未配置", "close"}));
    EXPECT_EQ(Logged("无法显示Toast消息: 广告暂不可用，敬请期待"), 1);

    Hosted<WeChatAdPlatform> wechat(runner);
    wechat.Initialize({});
    CallbackLog refused;
    wechat.ShowInterstitialAd(refused.Callbacks());
    EXPECT_EQ(refused.calls, (Calls{"error:-1:未配置微信插屏广告位ID", "close"}));
    EXPECT_EQ(Logged("[WeChat] 未配置微信插屏广告位ID"), 1);

    Hosted<TikTokAdPlatform> tiktok(runner);
    tiktok.Initialize({});
    CallbackLog silent;
    tiktok.ShowRewardAd(silent.Callbacks());
    EXPECT_EQ(silent.calls, (Calls{"error:-1:未配置 TikTok 激励视频广告位ID", "close"}));
    // WeChat logs its refusal as well, whereas TikTok tells only the caller.
    EXPECT_EQ(Logged("[TikTok] 未配置"), 0);
}

TEST_F(MiniGameAdPlatformTest, AnAdapterDroppedDuringASimulatedAdCallsNothingMore) {
    auto platform = std::make_unique<Hosted<WeChatAdPlatform>>(runner);
    platform->Initialize({.enableTestMode = true});
    CallbackLog log;
    platform->ShowRewardAd(log.Callbacks());
    // The log outlives the adapter and the wait runs past the two seconds of the ad, so a late
    // callback would be recorded.
    platform.reset();
    run->Seconds(3);
    EXPECT_EQ(log.calls, (Calls{"loaded", "show"}));
}

}  // namespace
}  // namespace Reelplot::Testing
