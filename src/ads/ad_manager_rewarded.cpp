/*
 * Takes rewarded ad requests and carries them out through the ad platform when one is active, or
 * else through the bridge. Each path first makes its refusal checks, then shows a held ad at once
 * or starts a routine that loads one and polls until it can be shown or the time is up. Both paths
 * share one wait routine, so a new wait replaces the old. Callers learn the outcome from events
 * and toasts, since the show methods return nothing.
 */
#include "ads/ad_callbacks.h"
#include "ads/ad_manager.h"
#include "ads/ad_platform_base.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "loading/load_manager.h"
#include "story/variable_ports.h"
#include "ui/common/toast_manager.h"

namespace Reelplot {
namespace {

constexpr float waitPoll = 0.1f;

/// Lets a player's request pass the platform's load interval.
void ResetLoadThrottle(IAdPlatform& platform) {
    // The cast gives null for a platform not built on AdPlatformBase, and then nothing is reset.
    if (auto* base = dynamic_cast<AdPlatformBase*>(&platform))
        base->ResetRewardAdLoadThrottleForUserRequest();
}

}  // namespace

// ---- Requests ----

void AdManager::ShowRewardAd() {
    // Platform mode decides first, so useInterstitialForRewardAd and the play interval check below
    // apply only to the bridge path.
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
    // The short circuit lets at most one refusal speak, so a request gets a single toast and a
    // single onAdError.
    if (RefuseRequest(rewardedKind) || RefuseIfPlayedRecently(rewardedKind))
        return;
    if (!adExample) {
        RefuseUnavailable("【统一广告】Example 不存在，无法加载/播放激励视频");
        return;
    }
    if (!BridgeHoldsRewardAd() || isRewardAdLoading) {
        StartRewardAdWait(WaitForLegacyRewardAd());
        return;
    }
    PlayThroughBridge(rewardedKind);
}

// Stopping the earlier wait keeps two quick taps from leaving two routines that would both find
// the ad loaded and both show it.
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
    if (RefuseWhileAdPlays("[AdManager] 激励视频请求被拒绝：已有广告正在播放"))
        return;
    if (!currentPlatform->IsAvailable()) {
        RefuseUnavailablePlatform();
        return;
    }
    if (currentPlatform->IsRewardAdLoaded()) {
        ShowPlatformRewardAd();
        return;
    }
    StartRewardAdWait(WaitForPlatformRewardAd());
}

// The caller must have checked that currentPlatform exists. The close callback of this kind raises
// no success, so onAdSuccess comes only from GrantVideoReward, and only when the network reports
// success as true. An ad closed early therefore pays nothing.
void AdManager::ShowPlatformRewardAd() {
    Handle<AdManager> self = this;
    AdCallbacks callbacks = PlatformCallbacks(rewardedKind);
    callbacks.OnRewarded = [self](bool success) {
        if (self && success)
            self->GrantVideoReward(rewardedKind);
    };
    currentPlatform->ShowRewardAd(std::move(callbacks));
}

// Loads if needed, then polls. The platform is checked again after each pause, because
// currentPlatform can be replaced or become unavailable while the routine sleeps.
Routine AdManager::WaitForPlatformRewardAd() {
    ClearFailureBackoff();
    if (!currentPlatform || !currentPlatform->IsAvailable()) {
        LogManager::LogError("[AdManager] 错误：广告平台不可用");
        TellPlatformUnavailable();
        co_return;
    }
    ResetLoadThrottle(*currentPlatform);
    if (!currentPlatform->IsRewardAdLoaded() && !currentPlatform->IsRewardAdLoading())
        currentPlatform->LoadRewardAd();
    const float deadline = GameTime() + NETWORK_TIMEOUT;
    while (true) {
        // The deadline is tested before the ad. If the wait began at 50 and NETWORK_TIMEOUT were
        // 10, an ad seen at 59.9 is shown, but one first seen at 60.0 is reported as timed out.
        if (GameTime() >= deadline) {
            TellLoadTimedOut("[AdManager] 激励视频等待加载超时");
            co_return;
        }
        if (!currentPlatform || !currentPlatform->IsAvailable()) {
            TellPlatformUnavailable();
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
        RefuseUnavailable("【统一广告】Example 不存在，无法加载激励视频");
        co_return;
    }
    // A load already under way is reused instead of starting a second one.
    if (!BridgeHoldsRewardAd() && !isRewardAdLoading)
        LoadAd(AdKind::Reward);
    const float deadline = GameTime() + NETWORK_TIMEOUT;
    while (true) {
        if (GameTime() >= deadline) {
            TellLoadTimedOut("【统一广告】激励视频等待加载超时");
            co_return;
        }
        if (BridgeHoldsRewardAd()) {
            // The interval is checked again here because another rewarded ad may have played
            // during the wait. A refusal also ends the routine, and it has already told the
            // player.
            if (!RefuseIfPlayedRecently(rewardedKind))
                PlayThroughBridge(rewardedKind);
            co_return;
        }
        co_await WaitSeconds(waitPoll);
    }
}

// ---- Skippable rewarded ads ----

void AdManager::ShowSkipableRewardAd() {
    // Unlike ShowRewardAd, this neither waits nor loads: if the bridge holds no ad, PlayOrRefuse
    // tells the player and the request is over.
    LogManager::Log("[AdManager] ShowSkipableRewardAd 被调用", LogTag::StoryPlayer);
    if (useInterstitialForRewardAd) {
        ShowInterstitialAd();
        return;
    }
    if (RefuseRequest(skipableRewardedKind) || RefuseIfPlayedRecently(skipableRewardedKind))
        return;
    PlayOrRefuse(skipableRewardedKind);
}

// ---- Loading and queries ----

void AdManager::LoadRewardAd() {
    if (usePlatformArchitecture && currentPlatform) {
        ResetLoadThrottle(*currentPlatform);
        currentPlatform->LoadRewardAd();
        return;
    }
    if (!BridgeHoldsRewardAd())
        LoadAd(AdKind::Reward);
}

// The gold port answers through a callback. onRewardGranted is raised only after the gold was
// added and while the manager still lives, whereas the thank-you toast needs only the success.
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

// Stricter than IsRewardAdLoaded: a held ad does not count while another plays. On the bridge path
// a running load, the failure backoff or an SDK that is not ready also make it false.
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

// Does not ask whether an ad is loaded, because ShowRewardAd can load one and wait for it after
// the tap.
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
