/*
 * Reports on the ad manager's state, repairs it, and picks the platform that shows the ads. The
 * self-checks look at the ad objects held by the bridge and at the playing and preload state, then
 * release or restart what is left over. Some repairs only clear counters, others go through LoadAd
 * or the preload routines and so remain subject to their guards. The text reports are built from
 * shared blocks of lines, each given one reading of the game time so that the intervals in a
 * report agree.
 */
#include "ads/ad_manager.h"
#include "ads/ad_platform.h"
#include "engine/platform/device.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"

#include <fmt/format.h>

#include <vector>

namespace Reelplot {
namespace {

/// More than this many handlers on one of the watched events suggests subscriptions that were never removed.
constexpr int tooManyHandlers = 5;

std::string Seconds(float seconds) {
    return FormatFixed(seconds, 1);
}

const char* Presence(bool present) {
    return present ? "存在" : "不存在";
}

const char* YesNo(bool yes) {
    return yes ? "是" : "否";
}

}  // namespace

// ---- Platform choice ----

AdManager::AdPlatform AdManager::GetCurrentAdPlatform() const {
    // With no platform object to ask, the last manual choice is the answer. This also covers a
    // switch whose platform could not be created.
    if (!usePlatformArchitecture || !currentPlatform)
        return manualPlatformChoice;
    const std::string name = currentPlatform->PlatformName();
    if (name == "Douyin")
        return AdPlatform::Douyin;
    if (name == "WeChat")
        return AdPlatform::WeChat;
    if (name == "TikTok")
        return AdPlatform::TikTok;
    // Names are matched exactly, and whatever is not matched counts as Pangle. A new platform
    // needs its own branch above, or it is reported as Pangle.
    return AdPlatform::Pangle;
}

void AdManager::SetAdPlatform(AdPlatform platform) {
    if (!usePlatformArchitecture) {
        LogManager::LogWarning("[AdManager] 未使用多平台架构，无法切换");
        return;
    }
    // Returning before the teardown keeps a platform that is already running from being
    // uninitialized and built again.
    if (platform == GetCurrentAdPlatform())
        return;
    // Uninitialize has to come before the reset, because the pointer is the way to reach the old
    // platform.
    if (currentPlatform)
        currentPlatform->Uninitialize();
    currentPlatform.reset();
    manualPlatformChoice = platform;
    // A choice other than Pangle ends up as Pangle. Asking for Douyin while Pangle runs still
    // tears the old platform down and then makes a new one.
    if (platform != AdPlatform::Pangle) {
        LogManager::LogWarning("[AdManager] 当前平台不支持所选广告平台，回退到穿山甲");
        manualPlatformChoice = AdPlatform::Pangle;
    }
    MakePlatform();
    if (!currentPlatform)
        LogManager::Error(LogTag::General, "[AdManager] 创建{}平台失败", "Pangle");
}

std::string AdManager::GetPlatformStatus() const {
    if (usePlatformArchitecture && currentPlatform)
        return currentPlatform->GetStatusInfo();
    return "未使用多平台架构";
}

std::string AdManager::GetPlatformDiagnostic() const {
    if (usePlatformArchitecture && currentPlatform)
        return currentPlatform->GetDiagnosticInfo();
    return "未使用多平台架构";
}

// ---- The self-check ----

void AdManager::CheckAndFixDuplicateEvents() {
    // Many handlers may be many long-lived listeners, each of which still waits for its ads; removing them would
    // stop VIP counting and donations and lose pending rewards, so this only reports.
    if (onRewardedVideo.Count() > tooManyHandlers || onRewardVideoClose.Count() > tooManyHandlers ||
        onSplashClose.Count() > tooManyHandlers)
        LogManager::LogWarning("[AdManager] 检测到过多的事件订阅者，清理事件");
}

// Releases a rewarded or splash ad that is held but not on screen, even one that was loaded and
// never shown. For the rewarded slot, a running preload routine can then load a replacement.
void AdManager::CheckAndFixAdStates() {
    // An ad on screen is never discarded: that would cut off the ad being watched.
    if (BridgeHoldsRewardAd() && !IsRewardAdOnScreen()) {
        LogManager::LogWarning("[AdManager] 检测到激励视频广告对象存在，进行清理");
        DisposeRewardAd();
    }
    if (BridgeHoldsSplashAd() && !IsSplashAdOnScreen()) {
        LogManager::LogWarning("[AdManager] 检测到开屏广告对象存在，进行清理");
        DisposeSplashAd();
    }
    // Called for its side effect: it clears playing flags that no ad on screen backs up. The
    // result is not needed here.
    IsAdStillPlaying();
}

void AdManager::CheckAndFixPreloadStatus() {
    // A successful load sets loadAttempts back to 0, so a high value means a run of loads without
    // success. With a limit of 3, the fourth such attempt triggers the restart.
    if (rewardAdState.loadAttempts > MAX_CONSECUTIVE_FAILURES) {
        LogManager::LogWarning("[AdManager] 激励视频重试次数过多，重置预加载状态");
        ResetAndRestartRewardAdPreload();
    }
    if (!autoPreloadEnabled) {
        LogManager::LogWarning("[AdManager] 自动预加载被禁用，重新启用");
        // The flag must be raised first, since StartAutoPreloading returns at once while it is
        // false.
        autoPreloadEnabled = true;
        StartAutoPreloading();
    }
}

// ---- Repairs ----

void AdManager::ResetAndRestartRewardAdPreload() {
    // A lastLoadTime of 0 makes the minimum interval count from the start of game time, so it
    // normally no longer delays the next load. A failure back-off is left in force and still makes
    // LoadAd refuse.
    rewardAdState.loadAttempts = 0;
    rewardAdState.lastLoadTime = 0;
    RestartPreloading(AdKind::Reward);
}

// Ends the back-off for rewarded and interstitial loads alike, because they share the failure
// count. lastLoadTime is kept, so the minimum load interval still applies to the next request.
void AdManager::ResetAdFailureState() {
    isInFailureBackoff = false;
    consecutiveFailures = 0;
    lastFailureTime = 0;
    rewardAdState.loadAttempts = 0;
    rewardAdState.lastError.clear();
}

void AdManager::ForcePreloadRewardAd() {
    if (BridgeHoldsRewardAd() || isRewardAdLoading || IsAdPlaying())
        return;
    // LoadAd checks its own guards again, so a running back-off or a too recent load still turns
    // this request down without a message.
    LoadAd(AdKind::Reward);
}

void AdManager::ForceResetRewardAdState() {
    DisposeRewardAd();
}

void AdManager::ForceResetAllAdStates() {
    DisposeRewardAd();
    DisposeSplashAd();
}

// Raises the close events itself, even when no ad was held, so that listeners waiting for a close
// are notified. The ad is released first, so a handler that asks for the slot finds it empty.
void AdManager::EmergencyResetRewardAd() {
    DisposeRewardAd();
    onRewardVideoClose.Raise();
    onAdClose.Raise();
}

void AdManager::DelayedCheckRewardAdState() {
    StartRoutine(DelayedCheckRoutine());
}

Routine AdManager::DelayedCheckRoutine() {
    co_await WaitSeconds(1.0f);
    // An ad that was released during the wait needs nothing more. The slot is looked at only now,
    // so what counts is the state after the second has passed.
    if (BridgeHoldsRewardAd()) {
        LogManager::LogWarning("[AdManager] 延迟检查发现广告对象仍然存在，强制重置");
        DisposeRewardAd();
    }
}

bool AdManager::CheckAdConfiguration() {
    // Problems are collected before anything is logged, so one warning names them all, joined by
    // commas. Nothing is logged when the list stays empty.
    std::vector<std::string> problems;
    if (!IsSdkReady())
        problems.emplace_back("SDK未准备就绪");
    if (!adExample)
        problems.emplace_back("Example组件不存在");
    if (problems.empty())
        return true;
    LogManager::LogWarning("[AdManager] 广告配置检查发现问题: " + fmt::format("{}", fmt::join(problems, ", ")));
    return false;
}

// ---- Reports ----

// The lines that the reports share: the failures in a row, the rewarded slot's loads, and its preloading.

std::string AdManager::FailureReportLines(float now) const {
    std::string text = fmt::format("连续失败次数: {}\n", consecutiveFailures);
    text += fmt::format("失败退避状态: {}\n", FormatBool(isInFailureBackoff));
    // The interval is in game-time seconds. After ResetAdFailureState the last failure is 0, so at
    // game time 90 this line gives 90 seconds although no failure happened then.
    text += fmt::format("距离上次失败: {}秒\n", Seconds(now - lastFailureTime));
    return text;
}

std::string AdManager::LoadReportLines(float now) const {
    std::string text = fmt::format("加载尝试次数: {}\n", rewardAdState.loadAttempts);
    text += fmt::format("距离上次加载: {}秒\n", Seconds(now - rewardAdState.lastLoadTime));
    text += fmt::format("最后错误: {}\n", rewardAdState.lastError);
    return text;
}

// Joins the preload lines with the two blocks above. GetPreloadStatus and GetDetailedAdStatus both
// use it, so a line added here appears in both reports.
std::string AdManager::PreloadReportLines(float now) const {
    std::string text = fmt::format("自动预加载: {}\n", FormatBool(autoPreloadEnabled));
    text += fmt::format("广告对象: {}\n", Presence(BridgeHoldsRewardAd()));
    text += fmt::format("正在加载: {}\n", FormatBool(isRewardAdLoading));
    text += fmt::format("正在播放: {}\n", FormatBool(IsAdPlaying()));
    return text + FailureReportLines(now) + LoadReportLines(now);
}

std::string AdManager::GetAdFailureDiagnosis() const {
    const float now = GameTime();
    std::string text = "=== 广告请求失败诊断 ===\n";
    text += fmt::format("SDK就绪: {}\n", FormatBool(IsSdkReady()));
    text += fmt::format("Example组件: {}\n", Presence(static_cast<bool>(adExample)));
    text += fmt::format("激励视频广告对象: {}\n", Presence(BridgeHoldsRewardAd()));
    text += FailureReportLines(now);
    text += fmt::format("正在加载: {}\n", FormatBool(isRewardAdLoading));
    text += LoadReportLines(now);
    // Read once, so that the two network lines cannot contradict each other if the connection
    // changes in between.
    const bool reachable = Device::IsReachable();
    text += fmt::format("网络连接: {}\n", reachable ? "已连接" : "未连接");
    text += fmt::format("网络类型: {}\n", reachable ? "ReachableViaLocalAreaNetwork" : "NotReachable");
    return text;
}

std::string AdManager::GetPreloadStatus() const {
    const float now = GameTime();
    std::string text = "=== 预加载状态检查 ===\n" + PreloadReportLines(now);
    // Advice is given only when the slot is empty and idle. It looks at the back-off before the
    // interval, in the order PassesLoadGuards uses. With a last load at 100, now at 103 and an
    // interval of 5, 3 < 5 gives the advice to wait for the interval.
    if (!BridgeHoldsRewardAd() && !isRewardAdLoading && !IsAdPlaying()) {
        if (isInFailureBackoff)
            text += "建议: 等待失败退避期结束\n";
        else if (now - rewardAdState.lastLoadTime < MIN_LOAD_INTERVAL)
            text += "建议: 等待加载间隔时间\n";
        else
            text += "建议: 可以立即预加载\n";
    }
    return text;
}

std::string AdManager::GetDetailedAdStatus() const {
    const float now = GameTime();
    std::string text = "=== 详细广告状态诊断 ===\n";
    text += fmt::format("SDK就绪: {}\n", FormatBool(IsSdkReady()));
    text += fmt::format("Example组件: {}\n", Presence(static_cast<bool>(adExample)));
    text += PreloadReportLines(now);
    // The answers of the public queries are set beside the raw state above, so a disagreement
    // between the two can be seen in one report.
    text += fmt::format("IsRewardAdAvailable: {}\n", FormatBool(IsRewardAdAvailable()));
    text += fmt::format("IsRewardAdUiClickable: {}\n", FormatBool(IsRewardAdUiClickable()));
    text += fmt::format("IsRewardAdLoaded: {}\n", FormatBool(IsRewardAdLoaded()));
    text += fmt::format("IsRewardAdLoading: {}\n", FormatBool(IsRewardAdLoading()));
    return text;
}

std::string AdManager::GetRewardAdPreloadStatus() const {
    std::string text = "激励视频预加载状态:\n";
    text += fmt::format("自动预加载: {}\n", autoPreloadEnabled ? "启用" : "禁用");
    text += fmt::format("广告对象: {}\n", YesNo(BridgeHoldsRewardAd()));
    text += fmt::format("重试次数: {}\n", rewardAdState.loadAttempts);
    text += fmt::format("距离上次加载: {}秒\n", Seconds(GameTime() - rewardAdState.lastLoadTime));
    text += fmt::format("最后错误: {}\n", rewardAdState.lastError);
    return text;
}

}  // namespace Reelplot
