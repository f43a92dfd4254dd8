/*
 * Turns the ad network's notices about one show into the caller's AdCallbacks. In the rewarded
 * listener, hasClosed and hasRewarded act as latches that decide which later notices still count;
 * the interstitial one needs only hasClosed. Every ending goes through Close, which hands over to
 * the platform while it exists and otherwise raises OnClose itself.
 */
#include "ads/pangle_ad_listeners.h"

#include "ads/pangle_ad_platform.h"

#include <fmt/format.h>

namespace Reelplot {

PangleRewardAdListener::PangleRewardAdListener(PangleAdPlatform& platform, AdCallbacks callbacks)
    : platform(platform), callbacks(std::move(callbacks)) {}

void PangleRewardAdListener::OnAdShow() {
    Raise(callbacks.OnShow);
}

void PangleRewardAdListener::OnAdVideoBarClick() {
    Raise(callbacks.OnClick);
}

void PangleRewardAdListener::OnVideoComplete() {
    Raise(callbacks.OnComplete);
}

bool PangleRewardAdListener::SkipCountsAsSuccess() const {
    return platform && platform->SkipRewardedAdCountsAsSuccess();
}

void PangleRewardAdListener::OnRewardArrived(bool isRewardValid, int /*rewardType*/, const std::string& /*extraInfo*/) {
    // A repeated reward notice stops here, so OnRewarded(true) is raised at most once per
    // listener.
    if (hasClosed || hasRewarded)
        return;
    if (isRewardValid || SkipCountsAsSuccess()) {
        hasRewarded = true;
        Raise(callbacks.OnRewarded, true);
        return;
    }
    // Neither latch is set for an invalid reward, so a later valid notice can still pay and
    // OnAdClose still runs.
    Raise(callbacks.OnRewarded, false);
    Raise(callbacks.OnError, -1, "奖励无效");
}

void PangleRewardAdListener::OnVideoSkip() {
    // A skip notice after the reward does nothing and leaves the ending to a later close or error.
    if (hasClosed || hasRewarded)
        return;
    // Set before the callbacks run, so a close notice arriving from inside one of them returns
    // early.
    hasClosed = true;
    Raise(callbacks.OnSkip);
    if (SkipCountsAsSuccess()) {
        hasRewarded = true;
        Raise(callbacks.OnRewarded, true);
        Close(true);
        return;
    }
    Raise(callbacks.OnError, -1, "广告被跳过");
    Close(false);
}

void PangleRewardAdListener::OnVideoError() {
    if (hasClosed)
        return;
    hasClosed = true;
    if (platform)
        platform->LogError("激励视频OnVideoError");
    Raise(callbacks.OnError, -1, "视频播放错误");
    Close(false);
}

// A close without a reward reports only the close: whoever waits for the reward learns of it there.
void PangleRewardAdListener::OnAdClose() {
    if (hasClosed)
        return;
    hasClosed = true;
    Close(hasRewarded);
}

// `rewarded` only feeds the log. OnClose is raised on both paths, by the platform's Close on the
// first.
void PangleRewardAdListener::Close(bool rewarded) {
    if (platform) {
        platform->LogInfo(fmt::format("激励视频关闭，rewarded={}", rewarded ? "True" : "False"));
        platform->Close(PangleAdPlatform::AdKind::Reward, callbacks);
    } else {
        Raise(callbacks.OnClose);
    }
}

PangleInterstitialAdListener::PangleInterstitialAdListener(PangleAdPlatform& platform, AdCallbacks callbacks)
    : platform(platform), callbacks(std::move(callbacks)) {}

void PangleInterstitialAdListener::OnAdShow() {
    Raise(callbacks.OnShow);
}

void PangleInterstitialAdListener::OnAdVideoBarClick() {
    Raise(callbacks.OnClick);
}

void PangleInterstitialAdListener::OnVideoComplete() {
    Raise(callbacks.OnComplete);
}

void PangleInterstitialAdListener::OnSkippedVideo() {
    if (hasClosed)
        return;
    // As above, latched before OnSkip, so the OnAdClose that may follow a skip does not close
    // twice.
    hasClosed = true;
    Raise(callbacks.OnSkip);
    Close();
}

void PangleInterstitialAdListener::OnAdClose() {
    if (hasClosed)
        return;
    hasClosed = true;
    Close();
}

void PangleInterstitialAdListener::Close() {
    if (platform)
        platform->Close(PangleAdPlatform::AdKind::Interstitial, callbacks);
    else
        Raise(callbacks.OnClose);
}

}  // namespace Reelplot
