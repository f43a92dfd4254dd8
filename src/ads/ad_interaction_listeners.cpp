#include "ads/ad_interaction_listeners.h"

#include "ads/ad_manager.h"
#include "foundation/data_analytics_manager.h"
#include "ui/common/toast_manager.h"

namespace Reelplot {

// ---- Rewarded ----

CustomRewardAdInteractionListener::CustomRewardAdInteractionListener(AdManager& manager) : manager(&manager) {}

void CustomRewardAdInteractionListener::OnAdShow() {
    hasRewarded = false;
    hasClosed = false;
    if (manager)
        manager->onAdShow.Raise();
    // Reported as completed when the ad starts, as the analytics have always counted it.
    DataAnalyticsManager::RecordEvent("ad_show", std::string("reward_ad"));
    DataAnalyticsManager::RecordEvent("reward_ad", std::string("completed"));
}

void CustomRewardAdInteractionListener::OnRewardArrived(bool isRewardValid, int, const std::string&) {
    if (hasClosed || hasRewarded || !manager)
        return;
    if (isRewardValid) {
        hasRewarded = true;
        manager->GrantRewardedVideo();
    } else if (manager->allowSkipAndGetReward) {
        hasRewarded = true;
        ToastManager::Show("广告已跳过，获得奖励！");
        manager->GrantRewardedVideo();
    } else {
        ToastManager::Show("广告没有完整观看，无法获得奖励");
        manager->onAdError.Raise("广告奖励无效，无法获得奖励");
    }
}

void CustomRewardAdInteractionListener::OnVideoSkip() {
    if (hasClosed || hasRewarded || !manager)
        return;
    hasClosed = true;
    manager->EndRewardShow();
    if (manager->allowSkipAndGetReward) {
        ToastManager::Show("广告已跳过，获得奖励！");
        manager->GrantRewardedVideo();
    } else {
        ToastManager::Show("广告观看不完整，无法获得奖励");
        manager->onAdError.Raise("广告被跳过，无法获得奖励");
    }
    manager->onRewardVideoClose.Raise();
    manager->onAdClose.Raise();
    manager->ScheduleReload(AdManager::AdKind::Reward);
}

void CustomRewardAdInteractionListener::OnAdClose() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    if (!hasRewarded) {
        ToastManager::Show("广告未完整观看，未获得奖励");
        manager->onAdError.Raise("广告提前关闭，未获得奖励");
    }
    manager->EndRewardShow();
    manager->onRewardVideoClose.Raise();
    manager->onAdClose.Raise();
    manager->ScheduleReload(AdManager::AdKind::Reward);
}

void CustomRewardAdInteractionListener::OnVideoError() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndRewardShow();
    manager->onAdError.Raise("激励视频播放出错");
    manager->onRewardVideoClose.Raise();
    manager->onAdClose.Raise();
    manager->ScheduleReload(AdManager::AdKind::Reward);
}

// ---- Skippable rewarded ----

CustomSkipableRewardAdInteractionListener::CustomSkipableRewardAdInteractionListener(AdManager& manager)
    : manager(&manager) {}

void CustomSkipableRewardAdInteractionListener::OnAdShow() {
    hasRewarded = false;
    hasClosed = false;
    if (manager)
        manager->onAdShow.Raise();
    DataAnalyticsManager::RecordEvent("ad_show", std::string("skipable_reward_ad"));
    DataAnalyticsManager::RecordEvent("reward_ad", std::string("skipable_completed"));
}

void CustomSkipableRewardAdInteractionListener::OnRewardArrived(bool isRewardValid, int, const std::string&) {
    if (hasClosed || hasRewarded || !manager)
        return;
    if (!isRewardValid) {
        ToastManager::Show("广告没有完整观看，无法获得奖励");
        return;
    }
    hasRewarded = true;
    manager->GrantSkipableRewardVideo();
}

void CustomSkipableRewardAdInteractionListener::OnVideoSkip() {
    if (hasClosed || hasRewarded || !manager)
        return;
    hasClosed = true;
    manager->isSkipableRewardAdPlaying = false;
    ToastManager::Show("广告已跳过，获得奖励！");
    manager->GrantSkipableRewardVideo();
    manager->EndSkipableRewardShow();
    manager->onSkipableRewardVideoClose.Raise();
    manager->onAdClose.Raise();
    manager->ScheduleReload(AdManager::AdKind::Reward);
}

void CustomSkipableRewardAdInteractionListener::OnAdClose() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndSkipableRewardShow();
    manager->onSkipableRewardVideoClose.Raise();
    manager->onAdClose.Raise();
    manager->ScheduleReload(AdManager::AdKind::Reward);
}

void CustomSkipableRewardAdInteractionListener::OnVideoError() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndSkipableRewardShow();
    ToastManager::Show("广告播放出错，请稍后再试");
    manager->onAdError.Raise("广告播放出错");
    manager->onSkipableRewardVideoClose.Raise();
    manager->onAdClose.Raise();
    manager->ScheduleReload(AdManager::AdKind::Reward);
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

void CustomInterstitialAdInteractionListener::OnAdClose() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndInterstitialShow();
    manager->onInterstitialAdClose.Raise();
    manager->onAdClose.Raise();
    manager->onAdSuccess.Raise();
    manager->ScheduleReload(AdManager::AdKind::Interstitial);
}

void CustomInterstitialAdInteractionListener::OnSkippedVideo() {
    if (hasClosed || !manager)
        return;
    hasClosed = true;
    manager->EndInterstitialShow();
    manager->onAdSuccess.Raise();
    manager->onInterstitialAdClose.Raise();
    manager->onAdClose.Raise();
    manager->ScheduleReload(AdManager::AdKind::Interstitial);
}

}  // namespace Reelplot
