#include "ads/ad_manager.h"
#include "ads/ad_platform.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"

#include <fmt/format.h>

#include <exception>

namespace Reelplot {
namespace {

constexpr float preloadPeriod = 1.0f;
constexpr float loadWatchPoll = 0.1f;

}  // namespace

void AdManager::StartAutoPreloading() {
    if (!autoPreloadEnabled)
        return;
    if (rewardPreloadRoutine)
        StopRoutine(rewardPreloadRoutine);
    rewardPreloadRoutine = StartRoutine(RewardPreloadRoutine());
    if (interstitialPreloadRoutine)
        StopRoutine(interstitialPreloadRoutine);
    interstitialPreloadRoutine = StartRoutine(InterstitialPreloadRoutine());
}

Routine AdManager::RewardPreloadRoutine() {
    while (true) {
        if (IsSdkReady() && !BridgeHoldsRewardAd() && !isRewardAdLoading &&
            GameTime() - rewardAdState.lastLoadTime >= MIN_LOAD_INTERVAL)
            PreloadRewardAd(false);
        co_await WaitSeconds(preloadPeriod);
    }
}

Routine AdManager::InterstitialPreloadRoutine() {
    while (true) {
        if (IsSdkReady() && !BridgeHoldsInterstitialAd() && !isInterstitialAdLoading &&
            GameTime() - interstitialAdState.lastLoadTime >= MIN_LOAD_INTERVAL)
            PreloadInterstitialAd();
        co_await WaitSeconds(preloadPeriod);
    }
}

/// True when a load may start now; ends a back-off that has run its time.
bool AdManager::PassesLoadGuards(bool holdsAd, bool loading, const AdState& state) {
    if (loading || holdsAd || IsAdPlaying())
        return false;
    const float now = GameTime();
    if (isInFailureBackoff) {
        if (now - lastFailureTime < FAILURE_BACKOFF_DELAY)
            return false;
        ClearFailureBackoff();
    }
    return now - state.lastLoadTime >= MIN_LOAD_INTERVAL;
}

void AdManager::PreloadRewardAd(bool isReload) {
    if (!PassesLoadGuards(BridgeHoldsRewardAd(), isRewardAdLoading, rewardAdState))
        return;
    try {
        isRewardAdLoading = true;
        rewardAdState.lastLoadTime = GameTime();
        ++rewardAdState.loadAttempts;
        RequestRewardAdLoad();
        StartRoutine(LoadWatchRoutine(AdKind::Reward));
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string(isReload ? "[AdManager] 加载激励视频广告时发生异常: "
                                                  : "[AdManager] 预加载激励视频广告时发生异常: ") +
                             failure.what());
        isRewardAdLoading = false;
        OnLoadFailed(AdKind::Reward, std::string(isReload ? "加载异常: " : "预加载异常: ") + failure.what());
    }
}

void AdManager::PreloadInterstitialAd() {
    if (!PassesLoadGuards(BridgeHoldsInterstitialAd(), isInterstitialAdLoading, interstitialAdState))
        return;
    try {
        isInterstitialAdLoading = true;
        interstitialAdState.lastLoadTime = GameTime();
        ++interstitialAdState.loadAttempts;
        RequestInterstitialAdLoad();
        StartRoutine(LoadWatchRoutine(AdKind::Interstitial));
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[AdManager] 预加载插屏广告时发生异常: ") + failure.what());
        isInterstitialAdLoading = false;
        OnLoadFailed(AdKind::Interstitial, std::string("预加载异常: ") + failure.what());
    }
}

Routine AdManager::LoadWatchRoutine(AdKind kind) {
    const float started = GameTime();
    while (true) {
        const bool reward = kind == AdKind::Reward;
        if (GameTime() - started >= NETWORK_TIMEOUT) {
            LogManager::LogWarning(fmt::format(
                fmt::runtime(reward ? "[AdManager] 广告加载超时 ({}秒)" : "[AdManager] 插屏广告加载超时 ({}秒)"),
                FormatFloat(NETWORK_TIMEOUT)));
            OnLoadFailed(kind, "网络超时");
            co_return;
        }
        if (reward ? BridgeHoldsRewardAd() : BridgeHoldsInterstitialAd()) {
            OnLoadSucceeded(kind);
            co_return;
        }
        if (!(reward ? isRewardAdLoading : isInterstitialAdLoading))
            co_return;  // Someone else ended this load.
        co_await WaitSeconds(loadWatchPoll);
    }
}

void AdManager::OnLoadSucceeded(AdKind kind) {
    AdState& state = kind == AdKind::Reward ? rewardAdState : interstitialAdState;
    (kind == AdKind::Reward ? isRewardAdLoading : isInterstitialAdLoading) = false;
    state.loadAttempts = 0;
    state.lastError.clear();
    consecutiveFailures = 0;
    isInFailureBackoff = false;
    onAdLoaded.Raise();
}

void AdManager::OnLoadFailed(AdKind kind, const std::string& error) {
    const bool reward = kind == AdKind::Reward;
    AdState& state = reward ? rewardAdState : interstitialAdState;
    (reward ? isRewardAdLoading : isInterstitialAdLoading) = false;
    state.lastError = error;
    ++consecutiveFailures;
    lastFailureTime = GameTime();
    LogManager::LogError(fmt::format(fmt::runtime(reward ? "[AdManager] 激励视频广告加载失败: {} (连续失败次数: {})"
                                                         : "[AdManager] 插屏广告加载失败: {} (连续失败次数: {})"),
                                     error, consecutiveFailures));
    onAdError.Raise((reward ? "激励视频加载失败: " : "插屏广告加载失败: ") + error);
    if (reward)
        DisposeRewardAd();
    else
        DisposeInterstitialAd();
    if (consecutiveFailures >= MAX_CONSECUTIVE_FAILURES) {
        isInFailureBackoff = true;
        LogManager::Warning(LogTag::General, "[AdManager] 连续失败{}次，进入失败退避状态 ({}秒)", consecutiveFailures,
                            FormatFloat(FAILURE_BACKOFF_DELAY));
        return;
    }
    ScheduleReload(kind);
}

void AdManager::ScheduleReload(AdKind kind) {
    if (usePlatformArchitecture && currentPlatform && !currentPlatform->RequiresPreload())
        return;
    StartRoutine(DelayedReloadRoutine(kind));
}

Routine AdManager::DelayedReloadRoutine(AdKind kind) {
    co_await WaitSeconds(AUTO_RELOAD_DELAY);
    if (kind == AdKind::Reward)
        PreloadRewardAd(true);
    else
        PreloadInterstitialAd();
}

void AdManager::ClearFailureBackoff() {
    isInFailureBackoff = false;
    consecutiveFailures = 0;
}

}  // namespace Reelplot
