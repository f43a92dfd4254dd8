/*
 * Translates the ad network's notices about one show into the manager's rewards, errors and close
 * events. Two latches steer the rewarded listeners: `hasRewarded` lets one reward through, and
 * `hasClosed` makes the first close, skip or error final; the interstitial listener needs only the
 * second. An ending notice sets `hasClosed` first, has `EndShow` clear the playing flag and drop
 * the ad object, then reports the close and schedules the reload.
 */
#include "ads/ad_interaction_listeners.h"

#include "ads/ad_manager.h"
#include "foundation/data_analytics_manager.h"
#include "ui/common/toast_manager.h"

namespace Reelplot {

// ---- Either rewarded kind ----

RewardShowListener::RewardShowListener(AdManager& manager, std::string_view shownAd, std::string_view completed)
    : manager(&manager), shownAd(shownAd), completed(completed) {}

// Both latches start afresh with the show. The analytics are recorded even when the manager is
// gone; only the event needs it.
void RewardShowListener::OnAdShow() {
    hasRewarded = false;
    hasClosed = false;
    if (manager)
        manager->onAdShow.Raise();
    // Reported as completed when the ad starts, as the analytics have always counted it.
    DataAnalyticsManager::RecordEvent("ad_show", std::string(shownAd));
    DataAnalyticsManager::RecordEvent("reward_ad", std::string(completed));
}

// ---- Rewarded ----

CustomRewardAdInteractionListener::CustomRewardAdInteractionListener(AdManager& manager)
    : RewardShowListener(manager, "reward_ad", "completed") {}

// Leaves `hasClosed` alone: a reward does not end the show, so the close notice that follows still
// has to run `EndShow` and report the close.
void CustomRewardAdInteractionListener::OnRewardArrived(bool isRewardValid, int, const std::string&) {
    if (hasClosed || hasRewarded || !manager)
        return;
    if (isRewardValid) {
        // Set before the grant, whose events run other code: a repeated notice arriving meanwhile
        // is already turned away.
        hasRewarded = true;
        manager->GrantVideoReward(AdManager::rewardedKind);
    } else if (manager->allowSkipAndGetReward) {
        hasRewarded = true;
        ToastManager::Show("广告已跳过，获得奖励！");
        manager->GrantVideoReward(AdManager::rewardedKind);
    } else {
        ToastManager::Show("广告没有完整观看，无法获得奖励");
        manager->onAdError.Raise("广告奖励无效，无法获得奖励");
    }
}

// A skip after the reward is ignored here, and `OnAdClose` ends that show without an error.
void CustomRewardAdInteractionListener::OnVideoSkip() {
    if (hasClosed || hasRewarded || !manager)
        return;
    hasClosed = true;
    // The show is ended before the outcome is told, so handlers of the reward or error events find
    // the playing flag cleared.
    manager->EndShow(AdManager::rewardedKind);
    if (manager->allowSkipAndGetReward) {
        ToastManager::Show("广告已跳过，获得奖励！");
        manager->GrantVideoReward(AdManager::rewardedKind);
    } else {
        ToastManager::Show("广告观看不完整，无法获得奖励");
        manager->onAdError.Raise("广告被跳过，无法获得奖励");
    }
    // Comes after the reward or error: a request that also listens for the close must be settled
    // by the real outcome first.
    manager->ReportShowClosed(AdManager::rewardedKind);
}

void CustomRewardAdInteractionListener::OnAdClose() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    if (!hasRewarded) {
        ToastManager::Show("广告未完整观看，未获得奖励");
        manager->onAdError.Raise("广告提前关闭，未获得奖励");
    }
    manager->EndShow(AdManager::rewardedKind);
    manager->ReportShowClosed(AdManager::rewardedKind);
}

// Does not look at `hasRewarded`: a playback error after the reward still raises `onAdError`, and
// the reward stays granted.
void CustomRewardAdInteractionListener::OnVideoError() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndShow(AdManager::rewardedKind);
    manager->onAdError.Raise("激励视频播放出错");
    manager->ReportShowClosed(AdManager::rewardedKind);
}

// ---- Skippable rewarded ----

CustomSkipableRewardAdInteractionListener::CustomSkipableRewardAdInteractionListener(AdManager& manager)
    : RewardShowListener(manager, "skipable_reward_ad", "skipable_completed") {}

void CustomSkipableRewardAdInteractionListener::OnRewardArrived(bool isRewardValid, int, const std::string&) {
    if (hasClosed || hasRewarded || !manager)
        return;
    // An invalid notice sets no flag and raises no error, so a later valid notice or a skip can
    // still pay.
    if (!isRewardValid) {
        ToastManager::Show("广告没有完整观看，无法获得奖励");
        return;
    }
    hasRewarded = true;
    manager->GrantVideoReward(AdManager::skipableRewardedKind);
}

// Pays without consulting `allowSkipAndGetReward`, unlike the plain rewarded video.
void CustomSkipableRewardAdInteractionListener::OnVideoSkip() {
    if (hasClosed || hasRewarded || !manager)
        return;
    hasClosed = true;
    // The flag goes before the reward is told; the ad object only after it.
    manager->isSkipableRewardAdPlaying = false;
    ToastManager::Show("广告已跳过，获得奖励！");
    manager->GrantVideoReward(AdManager::skipableRewardedKind);
    manager->EndShow(AdManager::skipableRewardedKind);
    manager->ReportShowClosed(AdManager::skipableRewardedKind);
}

// Raises no `onAdError` for an unrewarded close; a waiting caller learns of it from the close
// event alone.
void CustomSkipableRewardAdInteractionListener::OnAdClose() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndShow(AdManager::skipableRewardedKind);
    manager->ReportShowClosed(AdManager::skipableRewardedKind);
}

void CustomSkipableRewardAdInteractionListener::OnVideoError() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndShow(AdManager::skipableRewardedKind);
    ToastManager::Show("广告播放出错，请稍后再试");
    manager->onAdError.Raise("广告播放出错");
    manager->ReportShowClosed(AdManager::skipableRewardedKind);
}

// ---- Interstitial ----

CustomInterstitialAdInteractionListener::CustomInterstitialAdInteractionListener(AdManager& manager)
    : manager(&manager) {}

void CustomInterstitialAdInteractionListener::OnAdShow() {
    hasClosed = false;
    if (!manager)
        return;
    manager->onAdShow.Raise();
    manager->onInterstitialAdShow.Raise();
    DataAnalyticsManager::RecordEvent("ad_show", std::string("interstitial_ad"));
    DataAnalyticsManager::RecordEvent("interstitial_ad", std::string("completed"));
}

// An interstitial has no reward to earn, so closing it counts as success.
void CustomInterstitialAdInteractionListener::OnAdClose() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndShow(AdManager::interstitialKind);
    manager->onInterstitialAdClose.Raise();
    manager->onAdClose.Raise();
    manager->onAdSuccess.Raise();
    manager->ScheduleReload(AdManager::AdKind::Interstitial);
}

// A skip is a success as well, told before the close events here. `hasClosed` keeps a close notice
// after the skip from raising `onAdSuccess` again.
void CustomInterstitialAdInteractionListener::OnSkippedVideo() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndShow(AdManager::interstitialKind);
    manager->onAdSuccess.Raise();
    manager->ReportShowClosed(AdManager::interstitialKind);
}

}  // namespace Reelplot
