/*
 * Runs the course of one placeholder ad and turns what the running AdStandIn tells it into the
 * calls each ad format's listener expects. A show goes through BeginShow, which checks the ad's
 * state and hands it to the network. TellShown, TellClicked and TellEnd then do nothing for a
 * disposed ad, and otherwise report a general event first and finish in the format's own Shown,
 * Clicked or Ended.
 */
#include "engine/adsdk/stand_in_ad.h"

#include <nlohmann/json.hpp>

namespace Reelplot::Engine::Detail {

namespace {

// The network is looked up afresh on each call, and its absence becomes an AdShowError with the
// caller's text, so callers need no null test.
AdStandIn& RunningNetwork(const char* refusal) {
    AdStandIn* network = RunningAdStandIn();
    if (!network)
        throw AdShowError(refusal);
    return *network;
}

/// The format's own failure to show, when the stand-in is set to fail shows.
void RefuseWhenShowsFail(const char* message) {
    // Runs ahead of BeginShow, so an ad refused here is not marked as used.
    if (RunningNetwork(message).Outcome() == AdOutcome::Error)
        throw AdShowError(message);
}

}  // namespace

StandInAd::StandInAd(std::string codeId, std::string kindName)
    : codeId(std::move(codeId)), kindName(std::move(kindName)) {}

void StandInAd::BeginShow() {
    if (disposed)
        throw AdShowError("广告已释放");
    if (used)
        throw AdShowError("广告已展示过");
    AdStandIn& network = RunningNetwork("广告网络不可用");
    // Set to fill nothing, the network lets the ads it filled before expire too, so that no ad plays from then on.
    if (network.Outcome() == AdOutcome::NoFill)
        throw AdShowError("广告已过期");
    // The ad must be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr. The
    // flags are set only after Show returns, so an exception from it does not use up the ad's one
    // show.
    network.Show(shared_from_this());
    used = true;
    showing = true;
}

void StandInAd::DisposeAd() {
    if (disposed)
        return;
    // Set before Withdraw, so that a notice arriving during the withdrawal is already dropped.
    disposed = true;
    if (showing) {
        showing = false;
        if (AdStandIn* network = RunningAdStandIn())
            network->Withdraw(*this);
    }
}

void StandInAd::TellShown() {
    if (disposed)
        return;
    Report("show");
    Shown();
}

void StandInAd::TellClicked() {
    if (disposed)
        return;
    Report("click");
    Clicked();
}

void StandInAd::TellEnd(AdOutcome how) {
    // Silent ends the ad with neither an event nor a listener call.
    if (disposed || how == AdOutcome::Silent)
        return;
    Report(std::string(AdOutcomeName(how)));
    Ended(how);
}

void StandInAd::Report(const std::string& event, const std::string& detail) {
    // Without a detail the slot is sent instead: a click on slot "s1" arrives as
    // OnAdEvent("click", "s1").
    if (events)
        events->OnAdEvent(event, detail.empty() ? codeId : detail);
}

// ---- Rewarded video ----

StandInRewardVideoAd::StandInRewardVideoAd(const AdSlot& slot)
    : StandInAdOf(slot.codeId, "激励视频"),
      rewardInfo(nlohmann::json{{"rewardName", slot.rewardName}, {"rewardAmount", slot.rewardAmount}}.dump()) {}

void StandInRewardVideoAd::Shown() {
    if (listener)
        listener->OnAdShow();
}

void StandInRewardVideoAd::Clicked() {
    if (listener)
        listener->OnAdVideoBarClick();
}

void StandInRewardVideoAd::Ended(AdOutcome how) {
    if (!listener)
        return;
    // ShowRewardVideoAd does not refuse on Error beforehand, so that outcome reaches the listener
    // here, as OnVideoError with no close after it. The reward is told between completion and
    // close.
    switch (how) {
    case AdOutcome::Reward:
        listener->OnVideoComplete();
        listener->OnRewardArrived(true, 0, rewardInfo);
        listener->OnAdClose();
        break;
    case AdOutcome::Skip:
        listener->OnVideoSkip();
        listener->OnAdClose();
        break;
    case AdOutcome::Error: listener->OnVideoError(); break;
    default: listener->OnAdClose(); break;
    }
}

// ---- Full-screen video ----

StandInFullScreenVideoAd::StandInFullScreenVideoAd(const AdSlot& slot) : StandInAdOf(slot.codeId, "全屏视频") {}

void StandInFullScreenVideoAd::ShowFullScreenVideoAd() {
    RefuseWhenShowsFail("全屏视频展示失败");
    BeginShow();
}

void StandInFullScreenVideoAd::Shown() {
    if (listener)
        listener->OnAdShow();
}

void StandInFullScreenVideoAd::Clicked() {
    if (listener)
        listener->OnAdVideoBarClick();
}

void StandInFullScreenVideoAd::Ended(AdOutcome how) {
    if (!listener)
        return;
    // Close follows whichever outcome arrives; only Reward and Skip put a notice before it.
    if (how == AdOutcome::Reward)
        listener->OnVideoComplete();
    else if (how == AdOutcome::Skip)
        listener->OnSkippedVideo();
    listener->OnAdClose();
}

// ---- Splash ----

StandInSplashAd::StandInSplashAd(const AdSlot& slot) : StandInAdOf(slot.codeId, "开屏广告") {}

void StandInSplashAd::ShowSplashAd() {
    RefuseWhenShowsFail("开屏广告展示失败");
    BeginShow();
}

void StandInSplashAd::Shown() {
    if (listener)
        listener->OnSplashAdShow(0);
}

void StandInSplashAd::Clicked() {
    if (listener)
        listener->OnSplashAdClicked(0);
}

void StandInSplashAd::Ended(AdOutcome how) {
    // Only Reward counts as a countdown that ran out; the other outcomes close as ClickSkip.
    if (listener)
        listener->OnSplashAdClose(
            static_cast<int>(how == AdOutcome::Reward ? SplashCloseType::CountdownOver : SplashCloseType::ClickSkip));
}

// ---- Banners and feeds ----

namespace {
const char* FeedKindName(FeedAdFormat format) {
    switch (format) {
    case FeedAdFormat::NativeBanner: return "原生横幅广告";
    case FeedAdFormat::ExpressBanner: return "模板横幅广告";
    case FeedAdFormat::NativeFeed: return "原生信息流广告";
    case FeedAdFormat::ExpressFeed: return "模板信息流广告";
    case FeedAdFormat::DrawFeed: return "竖版视频信息流广告";
    }
    // Reached only by a value outside the enumerators.
    return "信息流广告";
}
}  // namespace

StandInFeedAd::StandInFeedAd(const AdSlot& slot, FeedAdFormat format)
    : StandInAdOf(slot.codeId, FeedKindName(format)), format(format) {}

void StandInFeedAd::ShowFeedAd() {
    RefuseWhenShowsFail("信息流广告展示失败");
    BeginShow();
}

void StandInFeedAd::Shown() {
    if (listener)
        listener->OnAdShow();
}

void StandInFeedAd::Clicked() {
    if (listener)
        listener->OnAdClicked();
}

void StandInFeedAd::Ended(AdOutcome /*how*/) {
    if (listener)
        listener->OnAdClose();
}

}  // namespace Reelplot::Engine::Detail
