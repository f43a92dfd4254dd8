/*
 * Shows interstitial and splash ads, runs the start-up ad with its welcome-back reward, and passes
 * a mini-game host's notices to the TikTok platform. ShowStartupAd picks one ad type and arranges
 * the reward: a splash pays when its close is notified, the other types through a one-shot
 * listener on their close event. A guard routine ends a splash that stays too long by calling
 * ForceCloseAd, which clears every ad and raises the close events so that waiting code can go on.
 */
#include "ads/ad_manager.h"
#include "ads/tiktok_ad_platform.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "story/variable_ports.h"
#include "ui/common/toast_manager.h"

#include <exception>

namespace Reelplot {
namespace {

// Seconds of game time. A splash held throughout is looked at about 30 times (15 / 0.5) before the
// guard steps in.
constexpr float splashGuardTimeout = 15.0f;
constexpr float splashGuardPoll = 0.5f;

}  // namespace

// ---- Interstitial ads ----

void AdManager::ShowInterstitialAd() {
    if (usePlatformArchitecture && currentPlatform) {
        ShowInterstitialAdThroughPlatform();
        return;
    }
    if (RefuseRequest(interstitialKind))
        return;
    if (isInterstitialAdLoading) {
        ToastManager::Show("广告加载中，请稍后再试");
        onAdError.Raise("广告加载中，请稍后再试");
        return;
    }
    if (RefuseIfPlayedRecently(interstitialKind))
        return;
    // With no ad held, the player is refused now and the load only serves a later request; nothing
    // shows the ad by itself when it arrives.
    if (!PlayOrRefuse(interstitialKind))
        LoadAd(AdKind::Interstitial);
}

void AdManager::ShowInterstitialAdThroughPlatform() {
    if (!currentPlatform->IsAvailable()) {
        RefuseUnavailablePlatform();
        return;
    }
    // No routine waits here, unlike for rewarded ads: the request ends with an error, and the load
    // it starts helps the next one.
    if (!currentPlatform->IsInterstitialAdLoaded()) {
        LogManager::LogWarning("[AdManager] 警告：插屏广告未加载");
        LogManager::LogWarning("[AdManager] 插屏广告未加载");
        ToastManager::Show("广告加载中，请稍后再试");
        onAdError.Raise("广告未加载");
        currentPlatform->LoadInterstitialAd();
        return;
    }
    currentPlatform->ShowInterstitialAd(PlatformCallbacks(interstitialKind));
}

bool AdManager::IsInterstitialAdLoaded() const {
    if (usePlatformArchitecture && currentPlatform)
        return currentPlatform->IsInterstitialAdLoaded();
    return adExample && BridgeHoldsInterstitialAd();
}

// ---- Splash ads ----

void AdManager::LoadAndShowSplashAd() {
    // Told with an error too, so that a caller waiting for the splash's outcome goes on at once.
    if (RefuseWhileAdPlays("[AdManager] 开屏广告请求被拒绝：已有广告正在播放"))
        return;
    if (!adExample) {
        onAdError.Raise("广告组件未初始化");
        return;
    }
    try {
        // A splash left from an earlier request goes first, so the bridge never has to hold two.
        // Disposal sits inside the try because a failure there must also reach onAdError.
        DisposeSplashAd();
        RequestSplashLoadAndShow();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[AdManager] 开屏广告加载异常: ") + failure.what());
        onAdError.Raise(std::string("显示广告失败: ") + failure.what());
    }
}

bool AdManager::IsSplashAdLoaded() const {
    return adExample && BridgeHoldsSplashAd();
}

void AdManager::NotifyAdShown() {
    onAdShow.Raise();
}

void AdManager::OnSplashAdLoaded() {
    onAdLoaded.Raise();
}

void AdManager::OnAdError(const std::string& message) {
    LogManager::LogError("[AdManager] 收到广告错误通知: " + message);
    onAdError.Raise(message);
}

// The reward is paid before the events, so listeners that read the gold on close can find the
// request for it already made.
void AdManager::NotifySplashAdClosed() {
    GrantWelcomeBackReward();
    onAdClose.Raise();
    onSplashClose.Raise();
    onAdSuccess.Raise();
}

void AdManager::GrantWelcomeBackReward() {
    if (GoldOwner* gold = Port<GoldOwner>::Get())
        gold->AddGold(WELCOME_BACK_REWARD_AMOUNT, [](bool, int) {});
    if (SingleInstance<ToastManager>::Find())
        ToastManager::Show("欢迎回来，已发放回归奖励");
}

// ---- Start-up ads ----

void AdManager::ShowStartupAd() {
    // Listeners are added before the request because a failing show can raise its close event
    // inside the call, as the catch in PlayThroughBridge does. Added afterwards, they would miss
    // it.
    switch (startupAdType) {
    case StartupAdType::Splash:
        StartRoutine(SplashGuardRoutine());
        LoadAndShowSplashAd();
        return;
    case StartupAdType::Interstitial:
        AddWelcomeBackHandler(&AdManager::onInterstitialAdClose);
        ShowInterstitialAd();
        return;
    case StartupAdType::Reward:
        AddWelcomeBackHandler(&AdManager::onRewardVideoClose);
        ShowRewardAd();
        return;
    case StartupAdType::None: return;
    }
}

// The id is shared because the listener must know its own id, which exists only once Add has
// returned. The lambda keeps the pointer, and the assignment fills it in.
void AdManager::AddWelcomeBackHandler(Event<> AdManager::*closeEvent) {
    // One shot: it pays on the next close of that kind and removes itself, also after a refused request.
    auto id = std::make_shared<ListenerId>(0);
    Handle<AdManager> self = this;
    *id = (this->*closeEvent).Add(this, [self, id, closeEvent] {
        if (!self)
            return;
        self->GrantWelcomeBackReward();
        (self.Get()->*closeEvent).Remove(*id);
    });
}

// Ends quietly once the bridge no longer holds a splash. If one is still held, a guard started at
// 2.0 forces the close on its first look at or after 17.0.
Routine AdManager::SplashGuardRoutine() {
    const float started = GameTime();
    while (true) {
        if (GameTime() - started >= splashGuardTimeout) {
            LogManager::LogWarning("[AdManager] 开屏广告加载超时，强制恢复游戏状态");
            ForceCloseAd();
            ToastManager::Show("广告加载超时，已跳过");
            co_return;
        }
        if (!adExample || !BridgeHoldsSplashAd())
            co_return;
        co_await WaitSeconds(splashGuardPoll);
    }
}

// Raises no success, so a caller waiting in AdOutcomeWait receives a failure through
// onRewardVideoClose.
void AdManager::ForceCloseAd() {
    // The platform's show ends too: its ad is disposed below and tells nothing more.
    ClearPlayingState();
    if (adExample) {
        for (void (AdManager::*dispose)() :
             {&AdManager::DisposeRewardAd, &AdManager::DisposeSplashAd, &AdManager::DisposeInterstitialAd}) {
            // Each disposal has its own try, so one that throws does not keep the remaining ads
            // from being disposed.
            try {
                (this->*dispose)();
            } catch (const std::exception& failure) {
                LogManager::LogError(std::string("[AdManager] 清理广告对象时发生异常: ") + failure.what());
            }
        }
    }
    // Raised even if nothing was playing, and after the cleanup, so listeners see the playing
    // flags already cleared.
    onRewardVideoClose.Raise();
    onSplashClose.Raise();
    onAdClose.Raise();
    hasShownWelcomeBackAd = true;
}

// ---- A mini-game host's notices ----

void AdManager::OnTikTokRewardedClose(const std::string& result) {
    // The cast is null for another platform or none at all, and the notice is then dropped. The
    // three handlers below rely on the same rule.
    if (auto* tiktok = dynamic_cast<TikTokAdPlatform*>(currentPlatform.get()))
        tiktok->OnRewardedCloseFromJS(result);
}

void AdManager::OnTikTokRewardedError(const std::string& message) {
    if (auto* tiktok = dynamic_cast<TikTokAdPlatform*>(currentPlatform.get()))
        tiktok->OnRewardedErrorFromJS(message);
}

void AdManager::OnTikTokInterstitialClose(const std::string&) {
    if (auto* tiktok = dynamic_cast<TikTokAdPlatform*>(currentPlatform.get()))
        tiktok->OnInterstitialCloseFromJS("");
}

void AdManager::OnTikTokInterstitialError(const std::string& message) {
    if (auto* tiktok = dynamic_cast<TikTokAdPlatform*>(currentPlatform.get()))
        tiktok->OnInterstitialErrorFromJS(message);
}

}  // namespace Reelplot
