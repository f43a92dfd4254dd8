/*
 * Refuses each request to show an ad and reports the reason through the error callback. Both
 * public show methods lead to `Show`, which checks platform, slot id and play interval in that
 * order. Settings come from the base class, and the availability and slot queries return false
 * until it has them.
 */
#include "ads/douyin_ad_platform.h"

#include "foundation/log_manager.h"

namespace Reelplot {

DouyinAdPlatform::DouyinAdPlatform(Component* routineRunner) : AdPlatformBase(routineRunner) {
    if (!isWebGLPlatform)
        LogWarning("DouyinAdPlatform 仅在 WebGL 平台可用，当前平台不支持");
}

bool DouyinAdPlatform::IsAvailable() const {
    if (!config) {
        LogWarning("[抖音广告] ⚠️ config 为 null - 可能尚未初始化，返回 false");
        return false;
    }
    // Depends on the platform alone; a missing slot id is reported separately by `HasSlot`.
    return isWebGLPlatform;
}

bool DouyinAdPlatform::HasSlot(bool rewarded) const {
    if (!config) {
        LogWarning("[抖音广告] ⚠️ config 为 null - 可能尚未初始化");
        return false;
    }
    return !(rewarded ? config->rewardAdId : config->interstitialAdId).empty();
}

// Says that a slot id is configured, not that an ad was fetched.
bool DouyinAdPlatform::IsRewardAdLoaded() const {
    return HasSlot(true);
}

bool DouyinAdPlatform::IsInterstitialAdLoaded() const {
    return HasSlot(false);
}

void DouyinAdPlatform::OnInitialize() {
    // Reads `config` unchecked, so the settings must be stored before this runs.
    if (config->appId.empty())
        LogWarning("抖音应用ID（AppID）未配置，抖音小游戏环境可能自动提供应用上下文");
    LogWarning("当前平台不支持抖音广告");
}

void DouyinAdPlatform::ShowRewardAd(AdCallbacks callbacks) {
    Show(true, callbacks);
}

void DouyinAdPlatform::ShowInterstitialAd(AdCallbacks callbacks) {
    Show(false, callbacks);
}

// Every path refuses here; unlike the other mini-game hosts, no close follows the refusal.
void DouyinAdPlatform::Show(bool rewarded, const AdCallbacks& callbacks) {
    // Holds `callbacks` by reference, which is enough because it is called only before `Show`
    // returns. Each refusal carries the code -1 and differs by message.
    auto fail = [&callbacks](const std::string& message) { Raise(callbacks.OnError, -1, message); };
    // Has to come first: it also establishes that `config` is present, which the interval check
    // relies on.
    if (!IsAvailable()) {
        LogManager::LogError("[抖音广告] 错误：抖音SDK不可用");
        LogError("抖音SDK不可用");
        fail("抖音SDK不可用");
        return;
    }
    if (!HasSlot(rewarded)) {
        std::string missing = rewarded ? "激励视频广告位ID未配置" : "插屏广告位ID未配置";
        LogManager::LogError("[抖音广告] 错误：" + missing);
        LogError(missing);
        fail("广告位ID未配置");
        return;
    }
    // A reference to the time of this ad kind, so rewarded and interstitial plays do not hold each
    // other back.
    float& lastPlayTime = rewarded ? lastRewardAdPlayTime : lastInterstitialAdPlayTime;
    if (!CheckPlayInterval(lastPlayTime, config->minPlayInterval)) {
        LogManager::LogWarning("[抖音广告] 警告：播放间隔不足");
        fail("播放间隔不足");
        return;
    }
    bool& playing = rewarded ? isRewardAdPlaying : isInterstitialAdPlaying;
    playing = true;
    // Stays set after the refusal. With an interval of 2 seconds, an attempt that gets here at 10
    // makes one at 11 fail the interval check.
    lastPlayTime = Now();
    LogWarning("抖音广告仅在WebGL平台可用");
    // Cleared before the callback, so a listener that asks finds no ad of this kind playing.
    playing = false;
    fail("平台不支持");
}

}  // namespace Reelplot
