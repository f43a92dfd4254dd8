/*
 * Keeps a rewarded and an interstitial ad loaded and shows them on request, with one set of
 * methods for both kinds and per-kind state picked by AdKind. Load marks the kind as loading and
 * starts LoadPoll, which ends in success or in LoadFailed and a delayed reload. Show hands the ad
 * to a listener, whose ending comes back through Close, and that releases the ad and schedules the
 * next load. Alongside this, a preload loop per kind fills any gap.
 */
#include "ads/pangle_ad_platform.h"

#include <fmt/format.h>

#include <exception>

namespace Reelplot {

namespace {

/// A load the network never completes counts as failed after this long.
constexpr float loadTimeoutSeconds = 15.0f;
constexpr float loadPollSeconds = 0.1f;
constexpr float preloadLoopSeconds = 1.0f;

/// The texts of one ad kind.
struct KindTexts {
    std::string_view name;
    std::string_view unavailableToLoad;
    std::string_view alreadyLoading;
    // Holds at most one {}, as Load passes only the attempt number; a second would make fmt throw
    // at run time.
    std::string_view loadStarted;
    std::string_view unavailableToPlay;
    std::string_view missingAd;
};

constexpr KindTexts rewardTexts{"激励视频",
                                "平台不可用，无法加载激励视频",
                                "激励视频正在加载中，跳过重复加载",
                                "开始加载激励视频 (第{}次尝试)",
                                "平台不可用，无法播放激励视频",
                                "激励视频广告对象不存在"};
constexpr KindTexts interstitialTexts{"插屏广告",
                                      "平台不可用，无法加载插屏广告",
                                      "插屏广告正在加载中，跳过重复加载",
                                      "开始加载插屏广告 (第{}次尝试)",
                                      "平台不可用，无法播放插屏广告",
                                      "插屏广告对象不存在"};

}  // namespace

bool PangleAdPlatform::SkipRewardedAdCountsAsSuccess() const {
    return config && config->skipRewardedAdCountsAsSuccess;
}

bool PangleAdPlatform::IsRewardAdLoaded() const {
    return HoldsAd(AdKind::Reward);
}

bool PangleAdPlatform::IsInterstitialAdLoaded() const {
    return HoldsAd(AdKind::Interstitial);
}

void PangleAdPlatform::OnInitialize() {
    if (!adExample) {
        LogError("Example组件不存在，无法初始化Pangle平台");
        return;
    }
    if (config->autoPreload) {
        StartPreloadLoop(AdKind::Reward);
        StartPreloadLoop(AdKind::Interstitial);
    }
}

void PangleAdPlatform::OnUninitialize() {
    // The loops stop first, so no later pass of theirs loads a new ad after the clean-up.
    StopPreloadLoops();
    CleanUpAllAds();
}

void PangleAdPlatform::OnForceCloseAd() {
    CleanUpAllAds();
}

void PangleAdPlatform::OnResetState() {
    CleanUpAllAds();
}

void PangleAdPlatform::ResetRewardAdLoadThrottleForUserRequest() {
    // Puts the last load at clock zero. With an interval of 30 and Now() at 100, the preload test
    // sees 100 - 0 and passes at once.
    lastRewardAdLoadTime = 0;
}

// ---- Loading ----

void PangleAdPlatform::LoadRewardAd() {
    Load(AdKind::Reward);
}

void PangleAdPlatform::LoadInterstitialAd() {
    Load(AdKind::Interstitial);
}

void PangleAdPlatform::Load(AdKind kind) {
    const KindTexts& texts = kind == AdKind::Reward ? rewardTexts : interstitialTexts;
    if (!IsAvailable()) {
        LogError(texts.unavailableToLoad);
        return;
    }
    if (LoadingFlag(kind)) {
        LogWarning(texts.alreadyLoading);
        return;
    }
    // An ad already held is never replaced by a new load; it has to be released first.
    if (HoldsAd(kind) || !CheckLoadInterval(LastLoadTime(kind), config->preloadInterval))
        return;
    // Must be set before LoadPoll starts, because the poll gives up as soon as it finds no ad and
    // a clear flag.
    LoadingFlag(kind) = true;
    LastLoadTime(kind) = Now();
    // Counted before logging, so the first try reads 1 and, after two failures in a row, the next
    // reads 3.
    int attempt = ++LoadAttempts(kind);
    // fmt::runtime is needed because the format string is chosen at run time and cannot be checked
    // by the compiler.
    LogInfo(fmt::format(fmt::runtime(texts.loadStarted), attempt));
    AskBridgeToLoad(kind);
    StartRoutine(LoadPoll(kind));
}

Routine PangleAdPlatform::LoadPoll(AdKind kind) {
    const float started = Now();
    while (true) {
        // Tested before the ad itself: an ad first seen at or after 15 seconds counts as failed,
        // and LoadFailed releases it.
        if (Now() - started >= loadTimeoutSeconds) {
            LoadFailed(kind, "加载超时");
            co_return;
        }
        if (HoldsAd(kind)) {
            LoadingFlag(kind) = false;
            LoadAttempts(kind) = 0;
            co_return;
        }
        // A flag cleared elsewhere ends the poll quietly, with no failure logged and the attempt
        // count unchanged.
        if (!LoadingFlag(kind))
            co_return;
        co_await WaitSeconds(loadPollSeconds);
    }
}

// The attempt counter stays: only a load that succeeds starts it again.
void PangleAdPlatform::LoadFailed(AdKind kind, const std::string& reason) {
    const KindTexts& texts = kind == AdKind::Reward ? rewardTexts : interstitialTexts;
    // Has to be clear before the delayed reload runs, or Load would turn it away as a duplicate.
    LoadingFlag(kind) = false;
    LogError(fmt::format("{}加载失败: {}", texts.name, reason));
    CleanUp(kind);
    StartRoutine(DelayedReload(kind));
}

Routine PangleAdPlatform::DelayedReload(AdKind kind) {
    co_await WaitSeconds(config ? config->retryDelay : 0);
    // Load repeats all its checks after the wait, so this does nothing if another route has
    // meanwhile filled the slot or begun loading.
    Load(kind);
}

void PangleAdPlatform::StartPreloadLoop(AdKind kind) {
    RoutineHandle& loop = PreloadLoopOf(kind);
    // Stopping the old loop keeps a single loop per kind when this is called again.
    if (loop)
        StopRoutine(loop);
    loop = StartRoutine(PreloadLoop(kind));
}

void PangleAdPlatform::StopPreloadLoops() {
    StopRoutine(rewardPreloadLoop);
    StopRoutine(interstitialPreloadLoop);
}

Routine PangleAdPlatform::PreloadLoop(AdKind kind) {
    while (config && config->autoPreload) {
        // Until the network is ready, the loop only waits, which keeps Load from logging an error
        // every second.
        while (!IsAvailable())
            co_await WaitSeconds(preloadLoopSeconds);
        if (!HoldsAd(kind) && !LoadingFlag(kind) && !IsAdPlaying() &&
            Now() - LastLoadTime(kind) >= config->preloadInterval)
            Load(kind);
        co_await WaitSeconds(preloadLoopSeconds);
    }
}

// ---- Showing ----

void PangleAdPlatform::ShowRewardAd(AdCallbacks callbacks) {
    Show(AdKind::Reward, std::move(callbacks));
}

void PangleAdPlatform::ShowInterstitialAd(AdCallbacks callbacks) {
    Show(AdKind::Interstitial, std::move(callbacks));
}

// Each refusal raises OnError alone, without OnClose, and leaves the playing flag and last play
// time untouched.
void PangleAdPlatform::Show(AdKind kind, AdCallbacks callbacks) {
    const KindTexts& texts = kind == AdKind::Reward ? rewardTexts : interstitialTexts;
    if (!IsAvailable()) {
        LogError(texts.unavailableToPlay);
        Raise(callbacks.OnError, -1, "平台不可用");
        return;
    }
    if (!HoldsAd(kind)) {
        LogError(texts.missingAd);
        Raise(callbacks.OnError, -1, "广告未加载");
        return;
    }
    // A reference, so the assignment below updates the member for this kind.
    float& lastPlayTime = kind == AdKind::Reward ? lastRewardAdPlayTime : lastInterstitialAdPlayTime;
    if (!CheckPlayInterval(lastPlayTime, config->minPlayInterval)) {
        Raise(callbacks.OnError, -1, "播放间隔不足");
        return;
    }
    try {
        // Set before the ad is shown, so a close reported during that call is not overwritten by a
        // late `true`.
        PlayingFlag(kind) = true;
        lastPlayTime = Now();
        AttachListenersAndShow(kind, callbacks);
        Raise(callbacks.OnShow);
    } catch (const std::exception& failure) {
        LogError(fmt::format("播放{}时发生异常: {}", texts.name, failure.what()));
        PlayingFlag(kind) = false;
        // Dropping the ad that failed to play lets the next Load get past its HoldsAd check.
        CleanUp(kind);
        Raise(callbacks.OnError, -1, std::string("播放异常: ") + failure.what());
    }
}

// The flag is cleared and the ad released before OnClose, so a caller that asks from inside that
// callback finds no ad loaded. The reload starts only after retryDelay.
void PangleAdPlatform::Close(AdKind kind, const AdCallbacks& callbacks) {
    PlayingFlag(kind) = false;
    CleanUp(kind);
    Raise(callbacks.OnClose);
    StartRoutine(DelayedReload(kind));
}

// ---- Clean-up ----

void PangleAdPlatform::CleanUp(AdKind kind) {
    // ReleaseAd dereferences the bridge and the ad unchecked, so this test is what keeps it from a
    // null pointer.
    if (HoldsAd(kind))
        ReleaseAd(kind);
}

void PangleAdPlatform::CleanUpAllAds() {
    CleanUp(AdKind::Reward);
    CleanUp(AdKind::Interstitial);
    ReleaseSplashAd();
}

// ---- State of each kind ----

bool& PangleAdPlatform::LoadingFlag(AdKind kind) {
    // These accessors return references because Load, Show and Close write through them.
    return kind == AdKind::Reward ? isRewardAdLoading : isInterstitialAdLoading;
}

bool& PangleAdPlatform::PlayingFlag(AdKind kind) {
    return kind == AdKind::Reward ? isRewardAdPlaying : isInterstitialAdPlaying;
}

float& PangleAdPlatform::LastLoadTime(AdKind kind) {
    return kind == AdKind::Reward ? lastRewardAdLoadTime : lastInterstitialAdLoadTime;
}

int& PangleAdPlatform::LoadAttempts(AdKind kind) {
    return kind == AdKind::Reward ? rewardAdLoadAttempts : interstitialAdLoadAttempts;
}

RoutineHandle& PangleAdPlatform::PreloadLoopOf(AdKind kind) {
    return kind == AdKind::Reward ? rewardPreloadLoop : interstitialPreloadLoop;
}

}  // namespace Reelplot
