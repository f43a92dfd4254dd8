/*
 * Plays the part of an ad network with timed notices instead of real ads. Loads pass CanServe,
 * then queue their answers through Post, and Step runs each one when its delay is used up. Show
 * allows one ad on screen at a time; its countdown in Step or a tap ends it through EndShow, which
 * clears the screen before queuing the ad's end notice. Init must come before Start, and loads
 * fail until the start delay has passed.
 */
#include "engine/adsdk/ad_stand_in.h"

#include "engine/adsdk/stand_in_ad.h"
#include "engine/adsdk/stand_in_ad_screen.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"

#include <cmath>

namespace Reelplot::Engine {

namespace {

// The stand-in's error codes.
constexpr int notStartedCode = 1001;
constexpr int noSlotCode = 1002;
constexpr int noFillCode = 1003;
constexpr int timeoutCode = 1004;
constexpr int renderCode = 1005;

/// A real ad takes the window over: the game loses its focus and is paused until the ad leaves.
void TakeFocus(bool taken) {
    if (taken) {
        Application::SendFocus(false);
        Application::SendPause(true);
    } else {
        // Undoes the two calls in reverse order: the pause is lifted before focus returns.
        Application::SendPause(false);
        Application::SendFocus(true);
    }
}

}  // namespace

// Matches exactly, case included, against AdOutcomeName, so both directions share one spelling. A
// new outcome must be added to this list as well as to the switch.
std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
    for (AdOutcome outcome :
         {AdOutcome::Reward, AdOutcome::Skip, AdOutcome::Close, AdOutcome::Error, AdOutcome::NoFill, AdOutcome::Silent})
        if (AdOutcomeName(outcome) == text)
            return outcome;
    return std::nullopt;
}

std::string_view AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
    case AdOutcome::Reward: return "reward";
    case AdOutcome::Skip: return "skip";
    case AdOutcome::Close: return "close";
    case AdOutcome::Error: return "error";
    case AdOutcome::NoFill: return "nofill";
    case AdOutcome::Silent: return "silent";
    }
    return "reward";
}

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// StandInAdScreen type.
AdStandIn::AdStandIn() = default;
AdStandIn::~AdStandIn() = default;

void AdStandIn::Init(const AdSdkConfiguration& given) {
    if (!configuration)
        configuration = given;
}

void AdStandIn::Start(AdSdkStartCallback callback) {
    // `tell` borrows the callback, but the posted notice holds its own copy and so outlives this
    // call.
    const auto tell = [this, &callback](bool success, std::string message, double delay) {
        if (callback)
            Post([callback, success, message] { callback(success, message); }, delay);
    };
    if (!configuration)
        return tell(false, "广告网络未初始化", 0);
    if (started)
        return tell(false, "广告网络已启动", 0);
    if (configuration->appId.empty())
        return tell(false, "应用id为空", 0);
    started = true;
    LogInfo("[AdStandIn] 广告占位网络启动: 应用 {}", configuration->appId);
    // Posted ahead of the success message with the same delay, so IsSdkReady is already true when
    // the callback runs.
    Post([this] { ready = true; }, secondsToStart);
    tell(true, "广告占位网络已启动（未接入真实广告网络）", secondsToStart);
}

bool AdStandIn::IsSdkReady() const {
    return ready;
}

bool AdStandIn::CanServe(const AdSlot& slot, const std::function<void(int, const std::string&)>& fail) {
    // Recorded before the checks, so refused requests are listed too.
    requests.push_back(slot);
    if (!ready) {
        Post([fail] { fail(notStartedCode, "广告网络尚未启动"); });
        return false;
    }
    if (slot.codeId.empty()) {
        Post([fail] { fail(noSlotCode, "广告位id为空"); });
        return false;
    }
    if (outcome == AdOutcome::NoFill) {
        // A missing fill is reported after the usual load time, while the two errors above come in
        // the next notices step.
        Post([fail] { fail(noFillCode, "无广告填充"); }, secondsToLoad);
        return false;
    }
    return true;
}

void AdStandIn::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdLoadListener> listener) {
    if (!listener)
        return;
    if (!CanServe(slot, [listener](int code, const std::string& message) { listener->OnError(code, message); }))
        return;
    auto ad = std::make_shared<Detail::StandInRewardVideoAd>(slot);
    // Both notices share one post, so cached follows load in the same step; if the load handler
    // throws, the cached notice is not sent.
    Post(
        [listener, ad] {
            listener->OnRewardVideoAdLoad(ad);
            listener->OnRewardVideoCached(ad);
        },
        secondsToLoad);
}

void AdStandIn::LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdLoadListener> listener) {
    if (!listener)
        return;
    if (!CanServe(slot, [listener](int code, const std::string& message) { listener->OnError(code, message); }))
        return;
    auto ad = std::make_shared<Detail::StandInFullScreenVideoAd>(slot);
    Post(
        [listener, ad] {
            listener->OnFullScreenVideoAdLoad(ad);
            listener->OnFullScreenVideoCached(ad);
        },
        secondsToLoad);
}

void AdStandIn::LoadSplashAd(const AdSlot& slot, std::shared_ptr<SplashAdLoadListener> listener,
                             int timeoutMilliseconds) {
    if (!listener)
        return;
    const auto fail = [listener](int code, const std::string& message) { listener->OnSplashLoadFail(code, message); };
    if (!CanServe(slot, fail))
        return;
    // Loading takes 0.3 s, so a timeout of 200 ms fails after 0.2 s and one of 500 ms lets the ad
    // load. A negative timeout counts as 0.
    if (timeoutMilliseconds < secondsToLoad * 1000) {
        Post([fail] { fail(timeoutCode, "开屏广告加载超时"); }, std::max(timeoutMilliseconds, 0) / 1000.0);
        return;
    }
    auto ad = std::make_shared<Detail::StandInSplashAd>(slot);
    const bool renders = outcome != AdOutcome::Error;
    Post(
        [listener, ad, renders] {
            listener->OnSplashLoadSuccess(ad);
            if (renders)
                listener->OnSplashRenderSuccess(ad);
            else
                listener->OnSplashRenderFail(ad, renderCode, "开屏广告渲染失败");
        },
        secondsToLoad);
}

void AdStandIn::LoadFeedAd(const AdSlot& slot, FeedAdFormat format, std::shared_ptr<FeedAdLoadListener> listener) {
    if (!listener)
        return;
    if (!CanServe(slot, [listener](int code, const std::string& message) { listener->OnError(code, message); }))
        return;
    auto ad = std::make_shared<Detail::StandInFeedAd>(slot, format);
    Post([listener, ad] { listener->OnFeedAdLoad(ad); }, secondsToLoad);
}

void AdStandIn::SetOutcome(AdOutcome how, double seconds) {
    outcome = how;
    // Negative times become 0. An ad already on screen keeps the outcome and time copied when it
    // was shown.
    secondsOnScreen = std::max(seconds, 0.0);
}

bool AdStandIn::IsShowingAd() const {
    return shown.has_value();
}

void AdStandIn::Show(std::shared_ptr<Detail::StandInAd> ad) {
    // Checked before anything changes, so a refused show leaves the current ad untouched.
    if (shown)
        throw AdShowError("已有广告正在展示");
    shown = OnScreen{ad, outcome, secondsOnScreen, 0};
    screen = std::make_unique<Detail::StandInAdScreen>(ad->KindName(), ad->Code());
    screen->ShowSecondsLeft(secondsOnScreen);
    // Queued before the shown notice, so the game is already paused when the ad reports itself.
    Post([] { TakeFocus(true); });
    Post([ad] { ad->TellShown(); });
}

void AdStandIn::Withdraw(const Detail::StandInAd& ad) {
    // Compares identity, so disposing of an ad that is not on screen does not take down another.
    if (shown && shown->ad.get() == &ad)
        TakeOffScreen();
}

void AdStandIn::TakeOffScreen() {
    if (!shown)
        return;
    shown->ad->LeftScreen();
    shown.reset();
    screen.reset();
    Post([] { TakeFocus(false); });
}

void AdStandIn::EndShow(AdOutcome how) {
    if (!shown)
        return;
    // This copy keeps the ad alive after TakeOffScreen drops its own reference.
    std::shared_ptr<Detail::StandInAd> ad = shown->ad;
    TakeOffScreen();
    // Queued after TakeOffScreen has posted the focus return, so the game is running again when it
    // hears how the ad ended.
    Post([ad, how] { ad->TellEnd(how); });
}

void AdStandIn::SkipShownAd() {
    // A silent ad stays silent even when tapped away; for the others the tap replaces the planned
    // outcome.
    if (shown)
        EndShow(shown->outcome == AdOutcome::Silent ? AdOutcome::Silent : AdOutcome::Skip);
}

void AdStandIn::CloseShownAd() {
    if (shown)
        EndShow(shown->outcome == AdOutcome::Silent ? AdOutcome::Silent : AdOutcome::Close);
}

void AdStandIn::ClickShownAd() {
    if (shown)
        Post([ad = shown->ad] { ad->TellClicked(); });
}

void AdStandIn::Post(std::function<void()> notice, double delay) {
    pending.emplace_back(delay, std::move(notice));
}

void AdStandIn::Step(double realSeconds) {
    // A silent ad also leaves at its time: only its notices are lost, and the player is not left before a
    // placeholder that nothing takes away.
    if (shown) {
        shown->seconds += realSeconds;
        // The small tolerance absorbs rounding: ten steps of 0.1 add up to just under 1 and must
        // still end a one-second ad. Notices that EndShow posts here have no delay and run later
        // in this same step.
        if (shown->seconds + 1e-9 >= shown->endAfter)
            EndShow(shown->outcome);
        else if (screen)
            screen->ShowSecondsLeft(shown->endAfter - shown->seconds);
    }

    // Notices posted while these run wait for the next step.
    std::deque<std::pair<double, std::function<void()>>> waiting = std::exchange(pending, {});
    std::vector<std::function<void()>> due;
    // Notices not yet due go back in their old order before any handler runs, so what handlers
    // post lands behind them.
    for (auto& [left, notice] : waiting) {
        left -= realSeconds;
        if (left <= 1e-9)
            due.push_back(std::move(notice));
        else
            pending.emplace_back(left, std::move(notice));
    }
    for (std::function<void()>& notice : due) {
        // A handler's exception is logged and the remaining due notices still run.
        try {
            notice();
        } catch (const std::exception& error) {
            LogError("[AdStandIn] 广告通知处理异常: {}", error.what());
        }
    }
}

}  // namespace Reelplot::Engine
