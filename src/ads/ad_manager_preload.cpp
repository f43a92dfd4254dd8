/*
 * Keeps rewarded and interstitial ads loaded ahead of time and handles loads that fail. A routine
 * per kind checks its slot regularly and calls LoadAd, which requests the ad and starts a second
 * routine that watches for the result. That watch leads to OnLoadSucceeded or OnLoadFailed, unless
 * the load was ended elsewhere. The slot description supplies the member pointers and texts for
 * each kind, while the failure count and the back-off are shared by the kinds.
 */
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
    RestartPreloading(AdKind::Reward);
    RestartPreloading(AdKind::Interstitial);
}

void AdManager::RestartPreloading(AdKind kind) {
    RoutineHandle& routine = this->*Slot(kind).preloadRoutine;
    // The old loop is stopped first, since it never ends by itself and two loops would then serve
    // the same slot.
    if (routine)
        StopRoutine(routine);
    routine = StartRoutine(PreloadRoutine(kind));
}

Routine AdManager::PreloadRoutine(AdKind kind) {
    const LoadedSlot& slot = Slot(kind);
    while (true) {
        if (IsSdkReady() && !BridgeHolds(kind) && !(this->*slot.loading) &&
            GameTime() - (this->*slot.state).lastLoadTime >= MIN_LOAD_INTERVAL)
            LoadAd(kind);
        co_await WaitSeconds(preloadPeriod);
    }
}

/// True when a load may start now; ends a back-off that has run its time.
bool AdManager::PassesLoadGuards(const LoadedSlot& slot) {
    // A load during a show is refused for either kind, because IsAdPlaying does not depend on the
    // slot.
    if (this->*slot.loading || (this->*slot.holds)() || IsAdPlaying())
        return false;
    const float now = GameTime();
    if (isInFailureBackoff) {
        if (now - lastFailureTime < FAILURE_BACKOFF_DELAY)
            return false;
        // Nothing else needs to time the back-off: the first attempt after the delay ends it, even
        // if the interval below then refuses that attempt.
        ClearFailureBackoff();
    }
    return now - (this->*slot.state).lastLoadTime >= MIN_LOAD_INTERVAL;
}

void AdManager::LoadAd(AdKind kind, bool isReload) {
    const LoadedSlot& slot = Slot(kind);
    if (!PassesLoadGuards(slot))
        return;
    AdState& state = this->*slot.state;
    try {
        this->*slot.loading = true;
        // Time and attempt are recorded before the request, so one that throws also counts and is
        // not repeated before the minimum interval is over.
        state.lastLoadTime = GameTime();
        ++state.loadAttempts;
        (this->*slot.requestLoad)();
        StartRoutine(LoadWatchRoutine(kind));
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string(isReload ? slot.reloadFailedLog : slot.preloadFailedLog) + failure.what());
        this->*slot.loading = false;
        // An exception takes the same path as a timeout, so it counts toward the back-off and can
        // schedule a reload.
        OnLoadFailed(kind, std::string(isReload ? slot.reloadFailedError : "预加载异常: ") + failure.what());
    }
}

Routine AdManager::LoadWatchRoutine(AdKind kind) {
    const LoadedSlot& slot = Slot(kind);
    const float started = GameTime();
    while (true) {
        if (GameTime() - started >= NETWORK_TIMEOUT) {
            // The text comes from the slot and is not checked at compile time. Its placeholders
            // must fit the one argument, or fmt throws while running.
            LogManager::LogWarning(fmt::format(fmt::runtime(slot.timeoutLog), FormatFloat(NETWORK_TIMEOUT)));
            OnLoadFailed(kind, "网络超时");
            co_return;
        }
        // Looked at before the loading flag, so an ad that has arrived counts as a success even if
        // the flag was lowered meanwhile.
        if (BridgeHolds(kind)) {
            OnLoadSucceeded(kind);
            co_return;
        }
        if (!(this->*slot.loading))
            co_return;  // Someone else ended this load.
        co_await WaitSeconds(loadWatchPoll);
    }
}

void AdManager::OnLoadSucceeded(AdKind kind) {
    const LoadedSlot& slot = Slot(kind);
    AdState& state = this->*slot.state;
    this->*slot.loading = false;
    state.loadAttempts = 0;
    state.lastError.clear();
    consecutiveFailures = 0;
    isInFailureBackoff = false;
    onAdLoaded.Raise();
}

void AdManager::OnLoadFailed(AdKind kind, const std::string& error) {
    const LoadedSlot& slot = Slot(kind);
    this->*slot.loading = false;
    (this->*slot.state).lastError = error;
    // Counted across the kinds: with a maximum of 3, two failed rewarded loads and one failed
    // interstitial load start the back-off for both.
    ++consecutiveFailures;
    lastFailureTime = GameTime();
    LogManager::LogError(fmt::format(fmt::runtime(slot.failedLog), error, consecutiveFailures));
    onAdError.Raise(std::string(slot.failedError) + error);
    (this->*slot.dispose)();
    if (consecutiveFailures >= MAX_CONSECUTIVE_FAILURES) {
        isInFailureBackoff = true;
        LogManager::Warning(LogTag::General, "[AdManager] 连续失败{}次，进入失败退避状态 ({}秒)", consecutiveFailures,
                            FormatFloat(FAILURE_BACKOFF_DELAY));
        // No reload is scheduled during a back-off. The preload routine, if it runs, tries again
        // once the delay is over.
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
    // The guards apply again, so this does nothing if another load has started or filled the slot
    // in the meantime. The second argument only selects the error texts.
    LoadAd(kind, true);
}

void AdManager::ClearFailureBackoff() {
    isInFailureBackoff = false;
    consecutiveFailures = 0;
}

}  // namespace Reelplot
