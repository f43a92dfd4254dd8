/*
 * Answers show requests without a real ad: it either refuses them or plays the callbacks of a
 * simulated one. Show runs through its checks in a fixed order and ends in Refuse or Simulate.
 * Simulate marks the kind as playing and runs the callbacks over time in a routine, or all at once
 * when there is no routine runner.
 */
#include "ads/simulated_ad_platform.h"

#include "ui/common/toast_manager.h"

namespace Reelplot {

namespace {

constexpr float simulatedRewardSeconds = 2.0f;
constexpr float simulatedInterstitialSeconds = 1.5f;

}  // namespace

SimulatedAdPlatform::SimulatedAdPlatform(Component* routineRunner) : AdPlatformBase(routineRunner) {}

bool SimulatedAdPlatform::IsAvailable() const {
    if (!config) {
        LogWarning(MissingConfigWarning());
        return false;
    }
    return HostAvailable();
}

bool SimulatedAdPlatform::IsLoaded(AdKind kind) const {
    if (!IsAvailable())
        return false;
    // config can be read here, since IsAvailable returns true only when it is set.
    if (config->enableTestMode)
        return true;
    return !(kind == AdKind::Reward ? config->rewardAdId : config->interstitialAdId).empty();
}

bool SimulatedAdPlatform::IsRewardAdLoaded() const {
    return IsLoaded(AdKind::Reward);
}

bool SimulatedAdPlatform::IsInterstitialAdLoaded() const {
    return IsLoaded(AdKind::Interstitial);
}

void SimulatedAdPlatform::ShowRewardAd(AdCallbacks callbacks) {
    Show(AdKind::Reward, std::move(callbacks));
}

void SimulatedAdPlatform::ShowInterstitialAd(AdCallbacks callbacks) {
    Show(AdKind::Interstitial, std::move(callbacks));
}

void SimulatedAdPlatform::Show(AdKind kind, AdCallbacks callbacks) {
    ShowTexts texts = kind == AdKind::Reward ? RewardTexts() : InterstitialTexts();
    if (!IsAvailable()) {
        LogWarning(texts.unavailable);
        Refuse(callbacks, texts.unavailable);
        return;
    }
    if (IsAdPlaying()) {
        LogWarning("已有广告正在播放");
        Refuse(callbacks, "已有广告正在播放");
        return;
    }
    if (!(kind == AdKind::Reward ? config->rewardAdId : config->interstitialAdId).empty()) {
        Simulate(kind, std::move(callbacks));
        return;
    }
    // Checked before test mode: with both switches on and no slot id, the toast wins and nothing
    // is simulated.
    if (config->forceUnavailableToast) {
        ToastManager::Show("广告暂不可用，敬请期待");
        Refuse(callbacks, texts.unconfiguredToast);
        return;
    }
    if (config->enableTestMode) {
        if (!texts.testModeWarning.empty())
            LogWarning(texts.testModeWarning);
        Simulate(kind, std::move(callbacks));
        return;
    }
    if (texts.logMissingSlot)
        LogWarning(texts.missingSlot);
    Refuse(callbacks, texts.missingSlot);
}

// OnError is followed by OnClose, so a caller waiting for the close is released by a refusal too.
void SimulatedAdPlatform::Refuse(const AdCallbacks& callbacks, const std::string& message) const {
    Raise(callbacks.OnError, -1, message);
    Raise(callbacks.OnClose);
}

bool& SimulatedAdPlatform::PlayingFlag(AdKind kind) {
    return kind == AdKind::Reward ? isRewardAdPlaying : isInterstitialAdPlaying;
}

void SimulatedAdPlatform::Simulate(AdKind kind, AdCallbacks callbacks) {
    PlayingFlag(kind) = true;
    (kind == AdKind::Reward ? lastRewardAdPlayTime : lastInterstitialAdPlayTime) = Now();
    if (routineRunner) {
        StartRoutine(SimulatedAd(kind, std::move(callbacks)));
        return;
    }
    // Without a runner, the callbacks all run before Show returns.
    Raise(callbacks.OnLoaded);
    Raise(callbacks.OnShow);
    Finish(kind, callbacks);
    PlayingFlag(kind) = false;
}

// The callbacks are taken by value so that the coroutine owns them across the wait; a reference
// could dangle by the time Finish runs.
Routine SimulatedAdPlatform::SimulatedAd(AdKind kind, AdCallbacks callbacks) {
    Raise(callbacks.OnLoaded);
    Raise(callbacks.OnShow);
    co_await WaitRealSeconds(kind == AdKind::Reward ? simulatedRewardSeconds : simulatedInterstitialSeconds);
    Finish(kind, callbacks);
    // Cleared last, so the flag is still set while OnClose runs.
    PlayingFlag(kind) = false;
}

// The reward comes before the close, so a caller that settles up in OnClose already knows of it.
// An interstitial raises only OnClose here.
void SimulatedAdPlatform::Finish(AdKind kind, const AdCallbacks& callbacks) {
    if (kind == AdKind::Reward) {
        Raise(callbacks.OnComplete);
        Raise(callbacks.OnRewarded, true);
    }
    Raise(callbacks.OnClose);
}

}  // namespace Reelplot
