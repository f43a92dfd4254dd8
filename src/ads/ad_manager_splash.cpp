#include "ads/ad_callbacks.h"
#include "ads/ad_manager.h"
#include "ads/ad_platform_base.h"
#include "ads/tiktok_ad_platform.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "story/variable_ports.h"
#include "ui/common/toast_manager.h"

#include <exception>

namespace Reelplot {
namespace {

constexpr float splashGuardTimeout = 15.0f;
constexpr float splashGuardPoll = 0.5f;

}  // namespace

// ---- Interstitial ads ----

void AdManager::ShowInterstitialAd() {
    if (usePlatformArchitecture && currentPlatform) {
        ShowInterstitialAdThroughPlatform();
        return;
    }
    if (!IsUserRequestValid("interstitial")) {
        LogManager::LogWarning("[AdManager] 插屏广告请求被拒绝：用户行为不合法");
        LogManager::LogWarning("[AdManager] 插屏广告请求被拒绝：用户行为不合法");
        onAdError.Raise("用户行为不合法，请求被拒绝");
        return;
    }
    if (IsAdStillPlaying()) {
        LogManager::LogWarning("[AdManager] 插屏广告请求被拒绝：已有广告正在播放");
        ToastManager::Show("已有广告正在播放，请稍后再试");
        onAdError.Raise("已有广告正在播放，请稍后再试");
        return;
    }
    if (isInterstitialAdLoading) {
        ToastManager::Show("广告加载中，请稍后再试");
        onAdError.Raise("广告加载中，请稍后再试");
        return;
    }
    if (RefuseIfPlayedRecently(interstitialAdState, "[AdManager] 插屏广告播放频率限制，剩余时间: {}秒"))
        return;
    if (adExample && BridgeHoldsInterstitialAd()) {
        PlayInterstitialAd();
        return;
    }
    LogManager::LogError("[AdManager] 插屏广告对象不存在，无法播放");
    ToastManager::Show("广告暂不可用，请稍后再试");
    onAdError.Raise("广告暂不可用，请稍后再试");
    PreloadInterstitialAd();
}

void AdManager::ShowInterstitialAdThroughPlatform() {
    if (!currentPlatform->IsAvailable()) {
        LogManager::LogError("[AdManager] 错误：广告平台不可用");
        LogManager::LogError("[AdManager] 广告平台不可用");
        ToastManager::Show("广告暂不可用");
        onAdError.Raise("平台不可用");
        return;
    }
    if (!currentPlatform->IsInterstitialAdLoaded()) {
        LogManager::LogWarning("[AdManager] 警告：插屏广告未加载");
        LogManager::LogWarning("[AdManager] 插屏广告未加载");
        ToastManager::Show("广告加载中，请稍后再试");
        onAdError.Raise("广告未加载");
        currentPlatform->LoadInterstitialAd();
        return;
    }
    Handle<AdManager> self = this;
    AdCallbacks callbacks;
    callbacks.OnShow = [self] {
        if (!self)
            return;
        self->onInterstitialAdShow.Raise();
        self->onAdShow.Raise();
    };
    callbacks.OnClose = [self] {
        if (!self)
            return;
        self->onInterstitialAdClose.Raise();
        self->onAdClose.Raise();
        self->onAdSuccess.Raise();
    };
    callbacks.OnError = [self](int code, const std::string& message) {
        if (!self)
            return;
        LogManager::Error(LogTag::General, "[AdManager] 回调：插屏广告 OnError 被触发，code={}, msg={}", code, message);
        LogManager::Error(LogTag::General, "[AdManager] 插屏广告错误: [{}] {}", code, message);
        self->onAdError.Raise(message);
    };
    currentPlatform->ShowInterstitialAd(std::move(callbacks));
}

void AdManager::PlayInterstitialAd() {
    isInterstitialAdPlaying = true;
    interstitialAdState.lastPlayTime = GameTime();
    if (GetCurrentAdPlatform() == AdPlatform::Douyin) {
        LogManager::Log("[AdManager] 抖音广告仅在WebGL平台可用");
        ToastManager::Show("抖音广告仅在抖音小游戏环境可用");
        isInterstitialAdPlaying = false;
        onAdError.Raise("平台不支持");
        return;
    }
    if (!BridgeHoldsInterstitialAd()) {
        LogManager::LogError("[AdManager] 插屏广告对象不存在，无法播放");
        isInterstitialAdPlaying = false;
        onAdError.Raise("广告对象不存在，无法播放");
        return;
    }
    try {
        AttachAndShowInterstitialAd();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[AdManager] 播放插屏广告时发生异常: ") + failure.what());
        isInterstitialAdPlaying = false;
        DisposeInterstitialAd();
        onAdError.Raise(std::string("播放异常: ") + failure.what());
        onInterstitialAdClose.Raise();
        onAdClose.Raise();
        ScheduleReload(AdKind::Interstitial);
    }
}

void AdManager::EndInterstitialShow() {
    isInterstitialAdPlaying = false;
    DisposeInterstitialAd();
}

bool AdManager::IsInterstitialAdLoaded() const {
    if (usePlatformArchitecture && currentPlatform)
        return currentPlatform->IsInterstitialAdLoaded();
    return adExample && BridgeHoldsInterstitialAd();
}

// ---- Splash ads ----

void AdManager::LoadAndShowSplashAd() {
    if (IsAdStillPlaying()) {
        LogManager::LogWarning("[AdManager] 开屏广告请求被拒绝：已有广告正在播放");
        ToastManager::Show("已有广告正在播放，请稍后再试");
        // Told, so that a caller waiting for the splash's outcome goes on at once.
        onAdError.Raise("已有广告正在播放，请稍后再试");
        return;
    }
    if (!adExample) {
        onAdError.Raise("广告组件未初始化");
        return;
    }
    try {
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

void AdManager::ForceCloseAd() {
    // The platform's show ends too: its ad is disposed below and tells nothing more.
    ClearPlayingState();
    if (adExample) {
        for (void (AdManager::*dispose)() :
             {&AdManager::DisposeRewardAd, &AdManager::DisposeSplashAd, &AdManager::DisposeInterstitialAd}) {
            try {
                (this->*dispose)();
            } catch (const std::exception& failure) {
                LogManager::LogError(std::string("[AdManager] 清理广告对象时发生异常: ") + failure.what());
            }
        }
    }
    onRewardVideoClose.Raise();
    onSplashClose.Raise();
    onAdClose.Raise();
    hasShownWelcomeBackAd = true;
}

// ---- A mini-game host's notices ----

void AdManager::OnTikTokRewardedClose(const std::string& result) {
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
