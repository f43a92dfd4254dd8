/*
 * Gives ad platforms their common ground: start and shutdown, limits on how often ads load and
 * play, routines, logging and status reports. A concrete platform fills in the On... hooks, which
 * run at fixed points of Initialize, Uninitialize and ResetState. Routines run on a separate
 * component, so this class tracks those it started and stops them when it is destroyed.
 */
#include "ads/ad_platform_base.h"

#include "engine/scene/time.h"
#include "foundation/log_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {

namespace {

std::string_view YesNo(bool value) {
    return value ? "True" : "False";
}

}  // namespace

AdPlatformBase::AdPlatformBase(Component* routineRunner) : routineRunner(routineRunner) {}

// The runner can outlive this object, and a routine still running there would resume into a
// destroyed platform.
AdPlatformBase::~AdPlatformBase() {
    for (RoutineHandle& routine : startedRoutines)
        RoutineScheduler::Stop(routine);
}

// The settings are stored before the hook so that it can read them. The initialized flag is set
// last, so it stays unchanged if the hook throws.
void AdPlatformBase::Initialize(AdPlatformConfig settings) {
    LogInfo("初始化广告平台: " + PlatformName());
    config = std::move(settings);
    OnInitialize();
    initialized = true;
    LogInfo("广告平台初始化完成: " + PlatformName());
}

// The state is reset before OnUninitialize, so that hook already sees no ad loading or playing.
void AdPlatformBase::Uninitialize() {
    LogInfo("反初始化广告平台: " + PlatformName());
    ResetState();
    OnUninitialize();
    initialized = false;
    LogInfo("广告平台反初始化完成: " + PlatformName());
}

bool AdPlatformBase::IsAdPlaying() const {
    return isRewardAdPlaying || isInterstitialAdPlaying || isSplashAdPlaying;
}

// The subclass hook runs last and finds the shared fields cleared. With the times at 0, the
// interval checks measure from the start of game time.
void AdPlatformBase::ResetState() {
    LogInfo("重置平台状态: " + PlatformName());
    isRewardAdLoading = isInterstitialAdLoading = false;
    isRewardAdPlaying = isInterstitialAdPlaying = isSplashAdPlaying = false;
    lastRewardAdLoadTime = lastInterstitialAdLoadTime = 0;
    lastRewardAdPlayTime = lastInterstitialAdPlayTime = 0;
    rewardAdLoadAttempts = interstitialAdLoadAttempts = 0;
    OnResetState();
}

// With a last time of 100 and a minimum of 5, a call at 103.2 logs 3.2 against 5 and returns
// false. At 105 it passes, since an equal span is enough.
bool AdPlatformBase::CheckInterval(float lastTime, float minInterval, std::string_view what) const {
    float elapsed = Now() - lastTime;
    if (elapsed >= minInterval)
        return true;
    LogWarning(fmt::format("{}: {:.1f}秒 < {}秒", what, elapsed, minInterval));
    return false;
}

bool AdPlatformBase::CheckLoadInterval(float lastLoadTime, float minInterval) const {
    return CheckInterval(lastLoadTime, minInterval, "加载间隔不足");
}

bool AdPlatformBase::CheckPlayInterval(float lastPlayTime, float minInterval) const {
    return CheckInterval(lastPlayTime, minInterval, "播放间隔不足");
}

// Returns an empty handle when the runner is gone, so callers must not assume that the routine
// runs.
RoutineHandle AdPlatformBase::StartRoutine(Routine routine) {
    Component* runner = routineRunner.Get();
    if (!runner) {
        LogError("协程运行器不存在，无法启动协程");
        return {};
    }
    // Finished routines are dropped at each start, which keeps the list from growing over a long
    // session.
    std::erase_if(startedRoutines, [](const RoutineHandle& started) { return !started.IsRunning(); });
    RoutineHandle started = runner->StartRoutine(std::move(routine));
    // A routine may finish inside the start call, and then there is nothing left to stop later.
    if (started.IsRunning())
        startedRoutines.push_back(started);
    return started;
}

// Clears the caller's handle too. The copy in startedRoutines stays until the next StartRoutine
// sweeps it out.
void AdPlatformBase::StopRoutine(RoutineHandle& routine) {
    RoutineScheduler::Stop(routine);
    routine = {};
}

void AdPlatformBase::LogInfo(std::string_view /*message*/) const {}

void AdPlatformBase::LogWarning(std::string_view message) const {
    LogManager::LogWarning(fmt::format("[{}] {}", PlatformName(), message), LogTag::General);
}

void AdPlatformBase::LogError(std::string_view message) const {
    LogManager::LogError(fmt::format("[{}] {}", PlatformName(), message), LogTag::General);
}

float AdPlatformBase::Now() {
    return Time().time;
}

std::string AdPlatformBase::GetStatusInfo() const {
    std::string info = fmt::format("=== {} 状态信息 ===\n", PlatformName());
    info += fmt::format("已初始化: {}\n", YesNo(initialized));
    info += fmt::format("平台可用: {}\n", YesNo(IsAvailable()));
    info += fmt::format("激励视频已加载: {}\n", YesNo(IsRewardAdLoaded()));
    info += fmt::format("激励视频加载中: {}\n", YesNo(IsRewardAdLoading()));
    info += fmt::format("插屏广告已加载: {}\n", YesNo(IsInterstitialAdLoaded()));
    info += fmt::format("插屏广告加载中: {}\n", YesNo(IsInterstitialAdLoading()));
    info += fmt::format("有广告播放中: {}\n", YesNo(IsAdPlaying()));
    return info;
}

std::string AdPlatformBase::GetDiagnosticInfo() const {
    // Read once, so that all four ages refer to the same moment. A time still at 0 shows the whole
    // game time: at 42 it reads 42.0 seconds ago, though nothing happened then.
    float now = Now();
    std::string info = fmt::format("=== {} 诊断信息 ===\n", PlatformName());
    info += fmt::format("激励视频加载尝试次数: {}\n", rewardAdLoadAttempts);
    info += fmt::format("插屏广告加载尝试次数: {}\n", interstitialAdLoadAttempts);
    info += fmt::format("上次激励视频加载时间: {:.1f}秒前\n", now - lastRewardAdLoadTime);
    info += fmt::format("上次插屏广告加载时间: {:.1f}秒前\n", now - lastInterstitialAdLoadTime);
    info += fmt::format("上次激励视频播放时间: {:.1f}秒前\n", now - lastRewardAdPlayTime);
    info += fmt::format("上次插屏广告播放时间: {:.1f}秒前\n", now - lastInterstitialAdPlayTime);
    return info;
}

}  // namespace Reelplot
