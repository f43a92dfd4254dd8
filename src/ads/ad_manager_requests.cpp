/*
 * Answers the ad manager's calls without touching an ad: commands return at once, most queries
 * report that nothing is loaded or counted, and text getters return an empty string. Only
 * IsAdPlaying and GetCurrentAdPlatform read the manager's fields. No body here changes a field or
 * raises an event, so the order of calls does not matter.
 */
#include "ads/ad_manager.h"

namespace Reelplot {

// Splash ads are left out: an app that shows only a splash gets false here. PlayThroughBridge sets
// the flag of the kind it plays and EndShow clears it. The callbacks made by PlatformCallbacks
// touch none of the three.
bool AdManager::IsAdPlaying() const {
    return isRewardAdPlaying || isInterstitialAdPlaying || isSkipableRewardAdPlaying;
}
// The constant -1 lies outside the range of a count, so a caller must test for it before
// calculating with it or printing it.
int AdManager::GetRemainingDailyAdCount() {
    return -1;
}
int AdManager::GetTodayAdCount() {
    return 0;
}
std::string AdManager::GetDailyAdCountHintText() {
    return {};
}
bool AdManager::IsUserBehaviorAbnormal() {
    return false;
}
std::string AdManager::GetUserBehaviorStats() {
    return {};
}
void AdManager::ResetUserBehaviorStats() {}
void AdManager::ShowRewardAd() {}
void AdManager::ShowSkipableRewardAd() {}
void AdManager::LoadRewardAd() {}
void AdManager::GrantReward(int) {}
bool AdManager::IsRewardAdLoaded() const {
    return false;
}
bool AdManager::IsRewardAdLoading() const {
    return false;
}
bool AdManager::IsRewardAdAvailable() const {
    return false;
}
bool AdManager::IsRewardAdUiClickable() const {
    return false;
}
std::string AdManager::GetRewardAdStatus() const {
    return {};
}
void AdManager::ShowInterstitialAd() {}
bool AdManager::IsInterstitialAdLoaded() const {
    return false;
}
void AdManager::LoadAndShowSplashAd() {}
bool AdManager::IsSplashAdLoaded() const {
    return false;
}
void AdManager::NotifyAdShown() {}
void AdManager::OnSplashAdLoaded() {}
void AdManager::OnAdError(const std::string&) {}
void AdManager::NotifySplashAdClosed() {}
void AdManager::ForceCloseAd() {}
void AdManager::OnTikTokRewardedClose(const std::string&) {}
void AdManager::OnTikTokRewardedError(const std::string&) {}
void AdManager::OnTikTokInterstitialClose(const std::string&) {}
void AdManager::OnTikTokInterstitialError(const std::string&) {}
// Gives back the stored choice unchanged. PlayThroughBridge compares it with Douyin to turn away
// kinds that have a douyinLog.
AdManager::AdPlatform AdManager::GetCurrentAdPlatform() const {
    return manualPlatformChoice;
}
void AdManager::SetAdPlatform(AdPlatform) {}
std::string AdManager::GetPlatformStatus() const {
    return {};
}
std::string AdManager::GetPlatformDiagnostic() const {
    return {};
}
void AdManager::CheckAndFixDuplicateEvents() {}
void AdManager::CheckAndFixAdStates() {}
void AdManager::CheckAndFixPreloadStatus() {}
void AdManager::ResetAndRestartRewardAdPreload() {}
void AdManager::ResetAdFailureState() {}
void AdManager::ForcePreloadRewardAd() {}
void AdManager::ForceResetRewardAdState() {}
void AdManager::ForceResetAllAdStates() {}
void AdManager::EmergencyResetRewardAd() {}
void AdManager::DelayedCheckRewardAdState() {}
bool AdManager::CheckAdConfiguration() {
    return false;
}
std::string AdManager::GetAdFailureDiagnosis() const {
    return {};
}
std::string AdManager::GetPreloadStatus() const {
    return {};
}
std::string AdManager::GetDetailedAdStatus() const {
    return {};
}
std::string AdManager::GetRewardAdPreloadStatus() const {
    return {};
}

}  // namespace Reelplot
