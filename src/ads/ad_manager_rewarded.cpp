#include "ads/ad_callbacks.h"
#include "ads/ad_manager.h"
#include "ads/ad_platform_base.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "loading/load_manager.h"
#include "story/variable_ports.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <exception>

namespace Reelplot {
namespace {

constexpr float waitPoll = 0.1f;

/// Lets a player's request pass the platform's load interval.
void ResetLoadThrottle(IAdPlatform& platform) {
    if (auto* base = dynamic_cast<AdPlatformBase*>(&platform))
        base->ResetRewardAdLoadThrottleForUserRequest();
}

}  // namespace

// ---- Requests ----

void AdManager::ShowRewardAd() {
    if (usePlatformArchitecture && currentPlatform) {
        ShowRewardAdThroughPlatform();
        return;
    }
    if (HasReachedDailyLimit()) {
        RefuseDailyLimit("【统一广告】激励视频请求被拒绝：已达到每日观看次数限制");
        return;
    }
    if (useInterstitialForRewardAd) {
        ShowInterstitialAd();
        return;
    }
    if (!IsUserRequestValid("reward")) {
        LogManager::LogWarning("【统一广告】激励视频请求被拒绝：用户行为不合法");
        onAdError.Raise("用户行为不合法，请求被拒绝");
        return;
    }
    if (IsAdStillPlaying()) {
        LogManager::LogWarning("【统一广告】激励视频请求被拒绝：已有广告正在播放");
        ToastManager::Show("已有广告正在播放，请稍后再试");
        onAdError.Raise("已有广告正在播放，请稍后再试");
        return;
    }
    if (RefuseIfPlayedRecently(rewardAdState, "【统一广告】激励视频播放频率限制，剩余时间: {}秒"))
        return;
    if (!adExample) {
        LogManager::LogError("【统一广告】Example 不存在，无法加载/播放激励视频");
        ToastManager::Show("广告暂不可用，请稍后再试");
        onAdError.Raise("广告暂不可用，请稍后再试");
        return;
    }
    if (!BridgeHoldsRewardAd() || isRewardAdLoading) {
        StartRewardAdWait(WaitForLegacyRewardAd());
        return;
    }
    PlayRewardAd();
}

bool AdManager::RefuseIfPlayedRecently(const AdState& state, std::string_view logFormat) {
    const float left = state.lastPlayTime + MIN_PLAY_INTERVAL - GameTime();
    if (left <= 0)
        return false;
    LogManager::Log(fmt::format(fmt::runtime(logFormat), FormatFixed(left, 1)));
    const std::string text = fmt::format("请等待 {} 秒后再试", FormatFixed(left, 0));
    ToastManager::Show(text);
    onAdError.Raise(text);
    return true;
}

void AdManager::StartRewardAdWait(Routine wait) {
    if (rewardWaitRoutine)
        StopRoutine(rewardWaitRoutine);
    rewardWaitRoutine = StartRoutine(std::move(wait));
}

// ---- Through the platform ----

void AdManager::ShowRewardAdThroughPlatform() {
    if (HasReachedDailyLimit()) {
        RefuseDailyLimit("[AdManager] 已达到每日观看次数限制");
        return;
    }
    // The network would show the ad object again that is on screen, and so cut off the ad being watched without
    // telling its caller anything.
    if (IsAdStillPlaying()) {
        LogManager::LogWarning("[AdManager] 激励视频请求被拒绝：已有广告正在播放");
        ToastManager::Show("已有广告正在播放，请稍后再试");
        onAdError.Raise("已有广告正在播放，请稍后再试");
        return;
    }
    if (!currentPlatform->IsAvailable()) {
        LogManager::LogError("[AdManager] 错误：广告平台不可用");
        LogManager::LogError("[AdManager] 广告平台不可用");
        ToastManager::Show("广告暂不可用");
        onAdError.Raise("平台不可用");
        return;
    }
    if (currentPlatform->IsRewardAdLoaded()) {
        ShowPlatformRewardAd();
        return;
    }
    StartRewardAdWait(WaitForPlatformRewardAd());
}

void AdManager::ShowPlatformRewardAd() {
    Handle<AdManager> self = this;
    AdCallbacks callbacks;
    callbacks.OnShow = [self] {
        if (self)
            self->onAdShow.Raise();
    };
    callbacks.OnRewarded = [self](bool success) {
        if (self && success)
            self->GrantRewardedVideo();
    };
    callbacks.OnClose = [self] {
        if (!self)
            return;
        self->onRewardVideoClose.Raise();
        self->onAdClose.Raise();
    };
    callbacks.OnError = [self](int code, const std::string& message) {
        if (!self)
            return;
        LogManager::Error(LogTag::General, "[AdManager] 回调：OnError 被触发，code={}, msg={}", code, message);
        LogManager::Error(LogTag::General, "[AdManager] 激励视频错误: [{}] {}", code, message);
        self->onAdError.Raise(message);
    };
    currentPlatform->ShowRewardAd(std::move(callbacks));
}

Routine AdManager::WaitForPlatformRewardAd() {
    ClearFailureBackoff();
    if (!currentPlatform || !currentPlatform->IsAvailable()) {
        LogManager::LogError("[AdManager] 错误：广告平台不可用");
        ToastManager::Show("广告暂不可用");
        onAdError.Raise("平台不可用");
        co_return;
    }
    ResetLoadThrottle(*currentPlatform);
    if (!currentPlatform->IsRewardAdLoaded() && !currentPlatform->IsRewardAdLoading())
        currentPlatform->LoadRewardAd();
    const float deadline = GameTime() + NETWORK_TIMEOUT;
    while (true) {
        if (GameTime() >= deadline) {
            LogManager::LogWarning("[AdManager] 激励视频等待加载超时");
            ToastManager::Show("广告加载超时，请稍后再试");
            onAdError.Raise("广告加载超时");
            co_return;
        }
        if (!currentPlatform || !currentPlatform->IsAvailable()) {
            ToastManager::Show("广告暂不可用");
            onAdError.Raise("平台不可用");
            co_return;
        }
        if (currentPlatform->IsRewardAdLoaded()) {
            ShowPlatformRewardAd();
            co_return;
        }
        co_await WaitSeconds(waitPoll);
    }
}

// ---- Through the bridge ----

Routine AdManager::WaitForLegacyRewardAd() {
    ClearFailureBackoff();
    if (!adExample) {
        LogManager::LogError("【统一广告】Example 不存在，无法加载激励视频");
        ToastManager::Show("广告暂不可用，请稍后再试");
        onAdError.Raise("广告暂不可用，请稍后再试");
        co_return;
    }
    if (!BridgeHoldsRewardAd() && !isRewardAdLoading)
        PreloadRewardAd(false);
    const float deadline = GameTime() + NETWORK_TIMEOUT;
    while (true) {
        if (GameTime() >= deadline) {
            LogManager::LogWarning("【统一广告】激励视频等待加载超时");
            ToastManager::Show("广告加载超时，请稍后再试");
            onAdError.Raise("广告加载超时");
            co_return;
        }
        if (BridgeHoldsRewardAd()) {
            if (!RefuseIfPlayedRecently(rewardAdState, "【统一广告】激励视频播放频率限制，剩余时间: {}秒"))
                PlayRewardAd();
            co_return;
        }
        co_await WaitSeconds(waitPoll);
    }
}

void AdManager::PlayRewardAd() {
    isRewardAdPlaying = true;
    rewardAdState.lastPlayTime = GameTime();
    if (GetCurrentAdPlatform() == AdPlatform::Douyin) {
        LogManager::Log("【抖音广告】抖音广告仅在WebGL平台可用");
        ToastManager::Show("抖音广告仅在抖音小游戏环境可用");
        isRewardAdPlaying = false;
        onAdError.Raise("平台不支持");
        return;
    }
    if (!BridgeHoldsRewardAd()) {
        LogManager::LogError("[AdManager] 激励视频广告对象不存在，无法播放");
        isRewardAdPlaying = false;
        onAdError.Raise("广告对象不存在，无法播放");
        return;
    }
    try {
        AttachAndShowRewardAd();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("【统一广告】播放激励视频广告时发生异常: ") + failure.what());
        isRewardAdPlaying = false;
        DisposeRewardAd();
        onAdError.Raise(std::string("播放异常: ") + failure.what());
        onRewardVideoClose.Raise();
        onAdClose.Raise();
        ScheduleReload(AdKind::Reward);
    }
}

void AdManager::GrantRewardedVideo() {
    IncrementDailyAdCount();
    onRewardedVideo.Raise();
    onRewardGranted.Raise();
    onAdSuccess.Raise();
}

void AdManager::EndRewardShow() {
    isRewardAdPlaying = false;
    DisposeRewardAd();
}

// ---- Skippable rewarded ads ----

void AdManager::ShowSkipableRewardAd() {
    LogManager::Log("[AdManager] ShowSkipableRewardAd 被调用", LogTag::StoryPlayer);
    if (useInterstitialForRewardAd) {
        ShowInterstitialAd();
        return;
    }
    if (!IsUserRequestValid("skipable_reward")) {
        LogManager::LogWarning("[AdManager] 可跳过激励视频请求被拒绝：用户行为不合法");
        onAdError.Raise("用户行为不合法，请求被拒绝");
        return;
    }
    if (IsAdStillPlaying()) {
        LogManager::LogWarning("[AdManager] 可跳过激励视频请求被拒绝：已有广告正在播放");
        ToastManager::Show("已有广告正在播放，请稍后再试");
        onAdError.Raise("已有广告正在播放，请稍后再试");
        return;
    }
    if (RefuseIfPlayedRecently(skipableRewardAdState, "[AdManager] 可跳过激励视频播放频率限制，剩余时间: {}秒"))
        return;
    if (adExample && BridgeHoldsRewardAd()) {
        PlaySkipableRewardAd();
        return;
    }
    LogManager::LogError("[AdManager] 可跳过激励视频广告对象不存在，无法播放");
    ToastManager::Show("广告暂不可用，请稍后再试");
    onAdError.Raise("广告暂不可用，请稍后再试");
}

void AdManager::PlaySkipableRewardAd() {
    isSkipableRewardAdPlaying = true;
    skipableRewardAdState.lastPlayTime = GameTime();
    if (!BridgeHoldsRewardAd()) {
        LogManager::LogError("[AdManager] 可跳过激励视频广告对象不存在，无法播放");
        isSkipableRewardAdPlaying = false;
        onAdError.Raise("广告对象不存在，无法播放");
        return;
    }
    try {
        AttachAndShowSkipableRewardAd();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[AdManager] 播放可跳过激励视频广告时发生异常: ") + failure.what());
        isSkipableRewardAdPlaying = false;
        DisposeRewardAd();
        onAdError.Raise(std::string("播放异常: ") + failure.what());
        onSkipableRewardVideoClose.Raise();
        onAdClose.Raise();
        ScheduleReload(AdKind::Reward);
    }
}

void AdManager::GrantSkipableRewardVideo() {
    IncrementDailyAdCount();
    onSkipableRewardVideo.Raise();
    onRewardGranted.Raise();
    onAdSuccess.Raise();
}

void AdManager::EndSkipableRewardShow() {
    isSkipableRewardAdPlaying = false;
    DisposeRewardAd();
}

// ---- Loading and queries ----

void AdManager::LoadRewardAd() {
    if (usePlatformArchitecture && currentPlatform) {
        ResetLoadThrottle(*currentPlatform);
        currentPlatform->LoadRewardAd();
        return;
    }
    if (!BridgeHoldsRewardAd())
        PreloadRewardAd(false);
}

void AdManager::GrantReward(int amount) {
    GoldOwner* gold = Port<GoldOwner>::Get();
    if (!gold) {
        LogManager::LogError("【集中化广告】CurrencyManager实例不存在，无法发放奖励", LogTag::Ad);
        return;
    }
    Handle<AdManager> self = this;
    gold->AddGold(amount, [self](bool succeeded, int) {
        if (!succeeded) {
            LogManager::LogError("【集中化广告】发放金币失败", LogTag::Ad);
            return;
        }
        ToastManager::Show("感谢对本游戏的支持QAQ");
        if (self)
            self->onRewardGranted.Raise();
    });
}

bool AdManager::IsRewardAdLoaded() const {
    if (usePlatformArchitecture && currentPlatform)
        return currentPlatform->IsRewardAdLoaded();
    return adExample && BridgeHoldsRewardAd();
}

bool AdManager::IsRewardAdLoading() const {
    if (usePlatformArchitecture && currentPlatform)
        return currentPlatform->IsRewardAdLoading();
    return isRewardAdLoading;
}

bool AdManager::IsRewardAdAvailable() const {
    if (usePlatformArchitecture && currentPlatform) {
        if (IsAdPlaying() || !currentPlatform->IsAvailable())
            return false;
        return currentPlatform->IsRewardAdLoaded();
    }
    if (!adExample || !BridgeHoldsRewardAd() || isRewardAdLoading || IsAdPlaying() || isInFailureBackoff)
        return false;
    return IsSdkReady();
}

bool AdManager::IsRewardAdUiClickable() const {
    if (LoadManager* loads = LoadManager::Instance(); loads && loads->IsWebGLPreviewMode())
        return true;
    if (usePlatformArchitecture && currentPlatform)
        return true;
    return static_cast<bool>(adExample);
}

std::string AdManager::GetRewardAdStatus() const {
    return BridgeHoldsRewardAd() ? "已加载" : "未加载";
}

}  // namespace Reelplot
