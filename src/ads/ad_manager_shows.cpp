/*
 * Describes each ad kind as a table of member pointers and texts, so that one set of steps can
 * refuse, play, reward and close them all. A ShownKind names the LoadedSlot its ad object lives
 * in; rewarded and skippable rewarded ads share the reward slot. A bridge show starts in
 * PlayThroughBridge, is cleaned up by EndShow and announced by ReportShowClosed, while a platform
 * show reports through the callbacks built in PlatformCallbacks. The refusal helpers log, show a
 * toast and raise onAdError, so their callers only have to return.
 */
#include "ads/ad_callbacks.h"
#include "ads/ad_manager.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

#include <exception>

namespace Reelplot {
namespace {

// The same words go to the toast and to onAdError, so listeners receive what the player reads.
constexpr std::string_view busyText = "已有广告正在播放，请稍后再试";
constexpr std::string_view unavailableText = "广告暂不可用，请稍后再试";

}  // namespace

// ---- The slots and the kinds ----

const AdManager::LoadedSlot AdManager::rewardSlot{
    .loading = &AdManager::isRewardAdLoading,
    .state = &AdManager::rewardAdState,
    .preloadRoutine = &AdManager::rewardPreloadRoutine,
    .holds = &AdManager::BridgeHoldsRewardAd,
    .dispose = &AdManager::DisposeRewardAd,
    .requestLoad = &AdManager::RequestRewardAdLoad,
    .preloadFailedLog = "[AdManager] 预加载激励视频广告时发生异常: ",
    .reloadFailedLog = "[AdManager] 加载激励视频广告时发生异常: ",
    .reloadFailedError = "加载异常: ",
    .timeoutLog = "[AdManager] 广告加载超时 ({}秒)",
    .failedLog = "[AdManager] 激励视频广告加载失败: {} (连续失败次数: {})",
    .failedError = "激励视频加载失败: ",
};

// An interstitial reloads through its preload entry, with the preload's texts.
const AdManager::LoadedSlot AdManager::interstitialSlot{
    .loading = &AdManager::isInterstitialAdLoading,
    .state = &AdManager::interstitialAdState,
    .preloadRoutine = &AdManager::interstitialPreloadRoutine,
    .holds = &AdManager::BridgeHoldsInterstitialAd,
    .dispose = &AdManager::DisposeInterstitialAd,
    .requestLoad = &AdManager::RequestInterstitialAdLoad,
    .preloadFailedLog = "[AdManager] 预加载插屏广告时发生异常: ",
    .reloadFailedLog = "[AdManager] 预加载插屏广告时发生异常: ",
    .reloadFailedError = "预加载异常: ",
    .timeoutLog = "[AdManager] 插屏广告加载超时 ({}秒)",
    .failedLog = "[AdManager] 插屏广告加载失败: {} (连续失败次数: {})",
    .failedError = "插屏广告加载失败: ",
};

// Every kind other than Reward lands in the interstitial slot, so a new AdKind would share that
// slot until it gets a branch here.
const AdManager::LoadedSlot& AdManager::Slot(AdKind kind) {
    return kind == AdKind::Reward ? rewardSlot : interstitialSlot;
}

// The steps below reach the manager's fields and events through these pointers, so an entry left
// null must never be used by a step that dereferences it. platformCloseSucceeds is false because a
// close does not prove that the reward was earned; GrantVideoReward raises the success instead.
// The two platform error texts are each formatted with the code and the message.
const AdManager::ShownKind AdManager::rewardedKind{
    .slot = AdKind::Reward,
    .playing = &AdManager::isRewardAdPlaying,
    .state = &AdManager::rewardAdState,
    .attachAndShow = &AdManager::AttachAndShowRewardAd,
    .rewardEvent = &AdManager::onRewardedVideo,
    .closeEvent = &AdManager::onRewardVideoClose,
    .throttleKind = "reward",
    .throttledLog = "【统一广告】激励视频请求被拒绝：用户行为不合法",
    .throttledLogTimes = 1,
    .busyLog = "【统一广告】激励视频请求被拒绝：已有广告正在播放",
    .tooSoonLog = "【统一广告】激励视频播放频率限制，剩余时间: {}秒",
    .douyinLog = "【抖音广告】抖音广告仅在WebGL平台可用",
    .missingAdLog = "[AdManager] 激励视频广告对象不存在，无法播放",
    .showFailedLog = "【统一广告】播放激励视频广告时发生异常: ",
    .platformShowEvent = nullptr,
    .platformCloseSucceeds = false,
    .platformErrorLogs = {"[AdManager] 回调：OnError 被触发，code={}, msg={}", "[AdManager] 激励视频错误: [{}] {}"},
};

// Always played through the bridge, also in platform mode.
const AdManager::ShownKind AdManager::skipableRewardedKind{
    .slot = AdKind::Reward,
    .playing = &AdManager::isSkipableRewardAdPlaying,
    .state = &AdManager::skipableRewardAdState,
    .attachAndShow = &AdManager::AttachAndShowSkipableRewardAd,
    .rewardEvent = &AdManager::onSkipableRewardVideo,
    .closeEvent = &AdManager::onSkipableRewardVideoClose,
    .throttleKind = "skipable_reward",
    .throttledLog = "[AdManager] 可跳过激励视频请求被拒绝：用户行为不合法",
    .throttledLogTimes = 1,
    .busyLog = "[AdManager] 可跳过激励视频请求被拒绝：已有广告正在播放",
    .tooSoonLog = "[AdManager] 可跳过激励视频播放频率限制，剩余时间: {}秒",
    .douyinLog = "",
    .missingAdLog = "[AdManager] 可跳过激励视频广告对象不存在，无法播放",
    .showFailedLog = "[AdManager] 播放可跳过激励视频广告时发生异常: ",
    .platformShowEvent = nullptr,
    .platformCloseSucceeds = false,
    .platformErrorLogs = {},
};

// There is no rewardEvent, so this kind must not be passed to GrantVideoReward, which dereferences
// it unchecked. With nothing to earn, a platform close counts as the success.
const AdManager::ShownKind AdManager::interstitialKind{
    .slot = AdKind::Interstitial,
    .playing = &AdManager::isInterstitialAdPlaying,
    .state = &AdManager::interstitialAdState,
    .attachAndShow = &AdManager::AttachAndShowInterstitialAd,
    .rewardEvent = nullptr,
    .closeEvent = &AdManager::onInterstitialAdClose,
    .throttleKind = "interstitial",
    .throttledLog = "[AdManager] 插屏广告请求被拒绝：用户行为不合法",
    .throttledLogTimes = 2,
    .busyLog = "[AdManager] 插屏广告请求被拒绝：已有广告正在播放",
    .tooSoonLog = "[AdManager] 插屏广告播放频率限制，剩余时间: {}秒",
    .douyinLog = "[AdManager] 抖音广告仅在WebGL平台可用",
    .missingAdLog = "[AdManager] 插屏广告对象不存在，无法播放",
    .showFailedLog = "[AdManager] 播放插屏广告时发生异常: ",
    .platformShowEvent = &AdManager::onInterstitialAdShow,
    .platformCloseSucceeds = true,
    .platformErrorLogs = {"[AdManager] 回调：插屏广告 OnError 被触发，code={}, msg={}",
                          "[AdManager] 插屏广告错误: [{}] {}"},
};

// ---- Refusals ----

bool AdManager::RefuseRequest(const ShownKind& kind) {
    // The throttle is asked before the busy check, so a throttled request ends with the throttle's
    // toast even while an ad plays. The kind sets how often its line is logged: twice for an
    // interstitial, once for the others.
    if (!IsUserRequestValid(std::string(kind.throttleKind))) {
        // The throttle has shown its own toast.
        for (int time = 0; time < kind.throttledLogTimes; ++time)
            LogManager::LogWarning(kind.throttledLog);
        onAdError.Raise("用户行为不合法，请求被拒绝");
        return true;
    }
    return RefuseWhileAdPlays(kind.busyLog);
}

// True means that the request is refused and the player and listeners have been told, so the
// caller must return without another message.
bool AdManager::RefuseWhileAdPlays(std::string_view logLine) {
    if (!IsAdStillPlaying())
        return false;
    LogManager::LogWarning(logLine);
    ToastManager::Show(std::string(busyText));
    onAdError.Raise(std::string(busyText));
    return true;
}

bool AdManager::RefuseIfPlayedRecently(const ShownKind& kind) {
    // With a last play at 100, an interval of 30 and a game time of 112.5, 17.5 seconds are left
    // and the request is refused. At exactly 130 nothing is left and it passes.
    const float left = (this->*kind.state).lastPlayTime + MIN_PLAY_INTERVAL - GameTime();
    if (left <= 0)
        return false;
    // The pattern comes from the table, so fmt checks it only at run time. A pattern that asks for
    // more than this one argument would throw.
    LogManager::Log(fmt::format(fmt::runtime(kind.tooSoonLog), FormatFixed(left, 1)));
    const std::string text = fmt::format("请等待 {} 秒后再试", FormatFixed(left, 0));
    ToastManager::Show(text);
    onAdError.Raise(text);
    return true;
}

void AdManager::RefuseUnavailable(std::string_view errorLog) {
    LogManager::LogError(errorLog);
    ToastManager::Show(std::string(unavailableText));
    onAdError.Raise(std::string(unavailableText));
}

void AdManager::RefuseUnavailablePlatform() {
    LogManager::LogError("[AdManager] 错误：广告平台不可用");
    LogManager::LogError("[AdManager] 广告平台不可用");
    TellPlatformUnavailable();
}

// Kept apart from RefuseUnavailablePlatform, which adds the log lines, so that a wait routine can
// tell the player on its own terms.
void AdManager::TellPlatformUnavailable() {
    ToastManager::Show("广告暂不可用");
    onAdError.Raise("平台不可用");
}

// Ends only the request; nothing here cancels the load that was waited for.
void AdManager::TellLoadTimedOut(std::string_view logLine) {
    LogManager::LogWarning(logLine);
    ToastManager::Show("广告加载超时，请稍后再试");
    onAdError.Raise("广告加载超时");
}

// ---- A show through the bridge ----

void AdManager::PlayThroughBridge(const ShownKind& kind) {
    // The flag and the play time are set before the checks. The early exits below clear the flag
    // but keep the time, so a failed attempt also starts the play interval for that kind.
    this->*kind.playing = true;
    (this->*kind.state).lastPlayTime = GameTime();
    // An empty douyinLog switches this check off, as for the skippable kind.
    if (!kind.douyinLog.empty() && GetCurrentAdPlatform() == AdPlatform::Douyin) {
        LogManager::Log(kind.douyinLog);
        ToastManager::Show("抖音广告仅在抖音小游戏环境可用");
        this->*kind.playing = false;
        onAdError.Raise("平台不支持");
        return;
    }
    // The wait routine and ShowRewardAd come here after their own look at the bridge; this check
    // covers every caller and leaves no playing flag behind.
    if (!BridgeHolds(kind.slot)) {
        LogManager::LogError(kind.missingAdLog);
        this->*kind.playing = false;
        onAdError.Raise("广告对象不存在，无法播放");
        return;
    }
    try {
        (this->*kind.attachAndShow)();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string(kind.showFailedLog) + failure.what());
        // The flag is cleared and the ad disposed before any event, so a listener that asks for a
        // new ad does not meet the failed one. The error goes out before the close because
        // AdOutcomeWait takes the first outcome: it then reports the real failure instead of an ad
        // closed without reward.
        EndShow(kind);
        onAdError.Raise(std::string("播放异常: ") + failure.what());
        ReportShowClosed(kind);
    }
}

// True means that a show was attempted, not that it worked: PlayThroughBridge reports its own
// failures. ShowInterstitialAd uses false as the sign to load an ad.
bool AdManager::PlayOrRefuse(const ShownKind& kind) {
    if (adExample && BridgeHolds(kind.slot)) {
        PlayThroughBridge(kind);
        return true;
    }
    RefuseUnavailable(kind.missingAdLog);
    return false;
}

// The count rises first, so reward listeners already see the new number. This has to run before
// the close event, since AdOutcomeWait treats a close heard while it still waits as an unpaid ad.
void AdManager::GrantVideoReward(const ShownKind& kind) {
    IncrementDailyAdCount();
    (this->*kind.rewardEvent).Raise();
    onRewardGranted.Raise();
    onAdSuccess.Raise();
}

// Disposes the whole slot, so after a skippable show the ordinary rewarded kind has to load again
// too.
void AdManager::EndShow(const ShownKind& kind) {
    this->*kind.playing = false;
    (this->*Slot(kind.slot).dispose)();
}

// Expects EndShow to have run, so that the reload finds an empty slot. The kind's own close event
// comes before the general one, and the reload is scheduled after the listeners have run.
void AdManager::ReportShowClosed(const ShownKind& kind) {
    (this->*kind.closeEvent).Raise();
    onAdClose.Raise();
    ScheduleReload(kind.slot);
}

// ---- A show through the platform ----

AdCallbacks AdManager::PlatformCallbacks(const ShownKind& kind) {
    // A network may call back after the manager is gone, so each callback holds a handle and does
    // nothing once it is empty. OnRewarded stays unset here; ShowPlatformRewardAd adds it for the
    // kind that pays.
    Handle<AdManager> self = this;
    AdCallbacks callbacks;
    callbacks.OnShow = [self, showEvent = kind.platformShowEvent] {
        if (!self)
            return;
        if (showEvent)
            (self.Get()->*showEvent).Raise();
        self->onAdShow.Raise();
    };
    // For an interstitial the order is its own close, the general close, then the success. A
    // rewarded ad stops after the general close.
    callbacks.OnClose = [self, closeEvent = kind.closeEvent, succeeds = kind.platformCloseSucceeds] {
        if (!self)
            return;
        (self.Get()->*closeEvent).Raise();
        self->onAdClose.Raise();
        if (succeeds)
            self->onAdSuccess.Raise();
    };
    callbacks.OnError = [self, logs = kind.platformErrorLogs](int code, const std::string& message) {
        if (!self)
            return;
        for (const std::string_view log : logs)
            LogManager::Error(LogTag::General, fmt::runtime(log), code, message);
        self->onAdError.Raise(message);
    };
    return callbacks;
}

}  // namespace Reelplot
