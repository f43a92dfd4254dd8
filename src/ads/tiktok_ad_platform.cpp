/*
 * Supplies the TikTok texts for the shared show logic and turns the host's close and error notices
 * into callbacks. Each notice takes the pending record of its kind, raises the callbacks in order
 * with OnClose last, and then clears the playing flag. A notice that finds no record only clears
 * the flag, after logging if it is an error.
 */
#include "ads/tiktok_ad_platform.h"

#include <utility>

namespace Reelplot {

namespace {

/// Takes the pending record, so that a second notice of the host finds none.
std::optional<AdCallbacks> Take(std::optional<AdCallbacks>& pending) {
    // std::exchange leaves the record empty. A plain std::move would leave the optional engaged,
    // and a second notice would find it.
    return std::exchange(pending, std::nullopt);
}

}  // namespace

TikTokAdPlatform::TikTokAdPlatform(Component* routineRunner) : SimulatedAdPlatform(routineRunner) {}

std::string TikTokAdPlatform::MissingConfigWarning() const {
    return "配置为空，TikTok 广告不可用";
}

SimulatedAdPlatform::ShowTexts TikTokAdPlatform::RewardTexts() const {
    // With logMissingSlot false, a missing slot id is not logged, but the caller still gets the
    // text through OnError.
    return {.unavailable = "TikTok 激励视频不可用",
            .unconfiguredToast = "TikTok 激励广告未配置",
            .testModeWarning = "",
            .missingSlot = "未配置 TikTok 激励视频广告位ID",
            .logMissingSlot = false};
}

SimulatedAdPlatform::ShowTexts TikTokAdPlatform::InterstitialTexts() const {
    return {.unavailable = "TikTok 插屏广告不可用",
            .unconfiguredToast = "TikTok 插屏广告未配置",
            .testModeWarning = "",
            .missingSlot = "未配置 TikTok 插屏广告位ID",
            .logMissingSlot = false};
}

void TikTokAdPlatform::OnForceCloseAd() {
    // The records are dropped without raising anything, so a host notice that arrives later
    // reaches no caller.
    pendingRewardCallbacks.reset();
    pendingInterstitialCallbacks.reset();
}

void TikTokAdPlatform::OnRewardedCloseFromJS(const std::string& isEndedStr) {
    std::optional<AdCallbacks> callbacks = Take(pendingRewardCallbacks);
    if (callbacks) {
        // Only the exact text "1" pays out; "true" or "01" counts as a skip, reported as OnSkip,
        // OnRewarded(false), OnError and then OnClose.
        if (isEndedStr == "1") {
            Raise(callbacks->OnComplete);
            Raise(callbacks->OnRewarded, true);
        } else {
            Raise(callbacks->OnSkip);
            Raise(callbacks->OnRewarded, false);
            Raise(callbacks->OnError, -1, "广告未完整观看");
        }
        Raise(callbacks->OnClose);
    }
    isRewardAdPlaying = false;
}

void TikTokAdPlatform::OnRewardedErrorFromJS(const std::string& msg) {
    // Taken into a local first, so a record stored by one of the callbacks is kept for its own
    // notice.
    std::optional<AdCallbacks> callbacks = Take(pendingRewardCallbacks);
    LogError("TikTok 激励广告错误: " + msg);
    if (callbacks) {
        Raise(callbacks->OnLoadFailed, msg);
        Raise(callbacks->OnError, -1, msg);
        Raise(callbacks->OnClose);
    }
    isRewardAdPlaying = false;
}

void TikTokAdPlatform::OnInterstitialCloseFromJS(const std::string& /*obj*/) {
    std::optional<AdCallbacks> callbacks = Take(pendingInterstitialCallbacks);
    if (callbacks)
        Raise(callbacks->OnClose);
    // Cleared even when no record was pending, so the flag cannot stay set after OnForceCloseAd
    // dropped the record.
    isInterstitialAdPlaying = false;
}

void TikTokAdPlatform::OnInterstitialErrorFromJS(const std::string& msg) {
    std::optional<AdCallbacks> callbacks = Take(pendingInterstitialCallbacks);
    LogError("TikTok 插屏广告错误: " + msg);
    if (callbacks) {
        // Unlike the rewarded error, this one does not raise OnLoadFailed.
        Raise(callbacks->OnError, -1, msg);
        Raise(callbacks->OnClose);
    }
    isInterstitialAdPlaying = false;
}

}  // namespace Reelplot
