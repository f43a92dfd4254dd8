/*
 * Brings an ad manager up under different settings and checks the events it tells, the lines it
 * logs, the gold it pays and the network it settles on. Each test calls Start first with the
 * options it needs, then steps the run's clock, since loads, shows and timeouts advance with that
 * time. What happened is then read through Take for events and Logged for log lines. Several tests
 * call Start again for another case, so nothing may be carried over from one case to the next.
 */
#include "ad_manager_run.h"
#include "ads/csj_md_ad_position_id.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Engine::AdOutcome;
using ::testing::ElementsAre;

class AdStartup : public AdManagerRun {};

// The two requests are refused differently: the rewarded one gives a toast and an error event with
// the same text, the splash gives an error event alone, with its own text.
TEST_F(AdStartup, WithoutTheBridgeNoAdPlaysAndEveryRequestIsRefused) {
    Start({.withBridge = false});
    EXPECT_FALSE(manager->UsesPlatformArchitecture());
    EXPECT_EQ(manager->CurrentPlatform(), nullptr);
    run->Seconds(2);
    EXPECT_FALSE(manager->IsAdPlaying());
    manager->ShowRewardAd();
    manager->LoadAndShowSplashAd();
    EXPECT_THAT(Take(), ElementsAre("toast 广告暂不可用，请稍后再试", "onAdError 广告暂不可用，请稍后再试",
                                    "onAdError 广告组件未初始化"));
    // The self-check first reports at 30 s in a manager that has its bridge, so 33 s in all are
    // enough to show that it is not running here.
    run->Seconds(31);
    EXPECT_EQ(Logged("[AdManager] 检测到"), 0) << "no self-check runs";
}

TEST_F(AdStartup, AdConfigFillsTheMiniGameSettingsAndHandsItsPangleObjectOn) {
    struct Case {
        std::string document;
        bool wechatTestMode;
        std::string douyinAppId;
        bool tiktokUnavailableToast;
    };
    // A document that parses turns test mode off for WeChat and TikTok, even the first one, which
    // names neither of them. Text that does not parse leaves test mode on for both.
    const std::vector<Case> cases{
        {R"({"pangle": {"appId": "5001"}})", false, "", false},
        {R"({"douyin": {"appId": "tt1", "rewardAdId": "r1", "enableTestMode": true},
             "tiktok": {"rewardAdId": "r3", "showUnavailableToast": true}, "pangle": {"appId": "5002"}})",
         false, "tt1", true},
        {"这不是 JSON", true, "", false},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.document);
        Start({.adConfig = expected.document});
        run->Frames(3);
        const AdPlatformConfig& wechat = manager->PlatformConfig(AdManager::AdPlatform::WeChat);
        const AdPlatformConfig& tiktok = manager->PlatformConfig(AdManager::AdPlatform::TikTok);
        const AdPlatformConfig& douyin = manager->PlatformConfig(AdManager::AdPlatform::Douyin);
        EXPECT_EQ(wechat.enableTestMode, expected.wechatTestMode);
        EXPECT_EQ(tiktok.enableTestMode, expected.wechatTestMode);
        EXPECT_EQ(douyin.appId, expected.douyinAppId);
        EXPECT_FALSE(douyin.enableTestMode) << "the Douyin section gives its ids only";
        EXPECT_EQ(tiktok.forceUnavailableToast, expected.tiktokUnavailableToast);
        // The broken text has no pangle object to hand on, so the id is compared for the two
        // parsed documents alone: the first holds "5001" and must give that, the second must give
        // "5002".
        if (expected.document.starts_with("{")) {
            EXPECT_EQ(CSJMDAdPositionId::APP_ID(),
                      expected.document.find("5001") != std::string::npos ? "5001" : "5002");
        }
        ASSERT_NE(manager->CurrentPlatform(), nullptr);
        // The settings for the other networks are filled in, but none of them changes which
        // network is in use.
        EXPECT_EQ(manager->GetCurrentAdPlatform(), AdManager::AdPlatform::Pangle);
    }
}

TEST_F(AdStartup, SwitchingToAMiniGameNetworkFallsBackToAFreshPangleNetwork) {
    Start();
    // The request is not simply ignored: the manager must still hold a network afterwards, and one
    // that can be used, which is why availability is checked beside the pointer.
    manager->SetAdPlatform(AdManager::AdPlatform::WeChat);
    EXPECT_EQ(Logged("[AdManager] 当前平台不支持所选广告平台，回退到穿山甲"), 1);
    ASSERT_NE(manager->CurrentPlatform(), nullptr);
    EXPECT_TRUE(manager->CurrentPlatform()->IsAvailable());
    EXPECT_EQ(manager->GetCurrentAdPlatform(), AdManager::AdPlatform::Pangle);

    // Without the bridge there is no platform object to replace, so the same request ends in a log
    // line.
    Start({.withBridge = false});
    manager->SetAdPlatform(AdManager::AdPlatform::WeChat);
    EXPECT_EQ(Logged("[AdManager] 未使用多平台架构，无法切换"), 1);
}

TEST_F(AdStartup, ASecondManagerDestroysItselfAndTheFirstKeepsItsListeners) {
    Start();
    AdManager* first = AdManager::Instance();
    ASSERT_EQ(first, manager.Get());
    // A handle is kept because the component is about to be destroyed; it turns false then, where
    // a plain pointer would dangle.
    Handle<AdManager> second = &GameObject::Create("AdManager").AddComponent<AdManager>();
    run->Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(AdManager::Instance(), first);
    // Raised on the first manager after the second has gone: if the second's teardown had cleared
    // the listeners, no event would arrive here.
    manager->TriggerDailyAdCountChangedEvent();
    EXPECT_THAT(Take(), ElementsAre("onDailyAdCountChanged"));
}

TEST_F(AdStartup, TheStartupSplashShowsOnceTheNetworkIsReadyAndPaysOnItsClose) {
    Start({.settings = [](AdManager& manager) { manager.startupAdType = AdManager::StartupAdType::Splash; }});
    AdsEnd(AdOutcome::Reward);
    run->Seconds(2);
    EXPECT_TRUE(Take().empty()) << "3 s after the configuration";
    run->Seconds(5);
    // The order matters: the splash must be closed before success is told, so the gold is paid for
    // an ad that has ended.
    EXPECT_THAT(Take(), ElementsAre("onAdLoaded", "onAdShow", "onAdClose", "onSplashClose", "onAdSuccess"));
    EXPECT_EQ(gold->gold, 3);
    EXPECT_TRUE(manager->HasShownWelcomeBackAd());
}

TEST_F(AdStartup, ARefusedStartupInterstitialPaysOnTheNextInterstitialClosedAndOnlyOnce) {
    Start({.settings = [](AdManager& manager) { manager.startupAdType = AdManager::StartupAdType::Interstitial; }});
    // With no ad to show, the startup interstitial is refused, yet the welcome-back ad already
    // counts as shown. The gold for it stays owed until an interstitial closes.
    AdsEnd(AdOutcome::NoFill);
    run->Seconds(3);
    EXPECT_THAT(Take(), ::testing::Contains("onAdError 广告未加载"));
    EXPECT_TRUE(manager->HasShownWelcomeBackAd());

    AdsEnd(AdOutcome::Reward);
    // The first pass pays the owed 3 gold; the second closes another interstitial and the total
    // must still be 3.
    for (int shown = 0; shown < 2; ++shown) {
        // Past the network's wait for the load that found no ad, and the next load.
        for (int wait = 0; wait < 60 && !manager->IsInterstitialAdLoaded(); ++wait)
            run->Seconds(0.5f);
        ASSERT_TRUE(manager->IsInterstitialAdLoaded());
        manager->ShowInterstitialAd();
        run->Seconds(2);
        EXPECT_EQ(gold->gold, 3);
    }
}

TEST_F(AdStartup, TheStartupAdIsSkippedWhenTheNetworkIsNotReadyInTime) {
    Start({.networkStarts = false,
           .settings = [](AdManager& manager) { manager.startupAdType = AdManager::StartupAdType::Interstitial; }});
    // The wait runs out between 12 and 14 s after Start. The two checks bracket that moment, and
    // the text then stands in two log lines.
    run->Seconds(12);
    EXPECT_EQ(Logged("[AdManager] SDK初始化超时，跳过回归广告"), 0);
    run->Seconds(2);
    EXPECT_EQ(Logged("[AdManager] SDK初始化超时，跳过回归广告"), 2);
    EXPECT_TRUE(manager->HasShownWelcomeBackAd());
    EXPECT_TRUE(Take().empty());
}

TEST_F(AdStartup, AManagerAskedForBeforeAnyExistsIsMadeAndComesUp) {
    Start({.withBridge = false});
    // The manager made by Start has to be gone before Instance is called, otherwise Instance would
    // return that one and nothing would be created.
    Destroy(&manager->Object());
    run->Frames(1);
    AdManager* made = AdManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object().Name(), "AdManager");
    EXPECT_TRUE(made->Object().IsPersistent());
}

}  // namespace
}  // namespace Reelplot::Testing
