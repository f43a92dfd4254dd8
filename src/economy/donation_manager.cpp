/*
 * Adds a fixed amount to the stored donation total when the ad manager reports a paying outcome,
 * then raises the events and shows a toast. Awake registers the single instance and subscribes to
 * the ad events, or starts a routine that waits for the ad manager; OnEnable can subscribe too,
 * and OnDestroy undoes both steps. The success callbacks run through AddForAd into AddDonation.
 * The total itself lives in `donationModel`, and `isSubscribedToAdEvents` tells the three
 * subscribing paths whether the work is done.
 */
#include "economy/donation_manager.h"

#include "ads/ad_manager.h"
#include "engine/scene/time.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "ui/common/toast_manager.h"

#include <fmt/format.h>

namespace Reelplot {
namespace {

constexpr float AdManagerWaitSeconds = 10;

}  // namespace

DonationManager* DonationManager::Instance() {
    return SingleInstance<DonationManager>::FindOrCreate("DonationManager");
}

void DonationManager::Awake() {
    if (!SingleInstance<DonationManager>::Register(*this)) {
        // Remembered for the later callbacks: it keeps OnEnable from subscribing this copy, and
        // OnDestroy from unsubscribing and unregistering.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    // Only an object without a parent is made persistent here; one under a parent is left to its
    // parent's lifetime.
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    if (SingleInstance<AdManager>::Find())
        SubscribeToAdEvents();
    else
        StartRoutine(WaitForAdManager());
}

void DonationManager::OnEnable() {
    if (!duplicate && !isSubscribedToAdEvents && SingleInstance<AdManager>::Find())
        SubscribeToAdEvents();
}

void DonationManager::OnDestroy() {
    if (duplicate)
        return;
    UnsubscribeFromAdEvents();
    SingleInstance<DonationManager>::Unregister(*this);
}

Routine DonationManager::WaitForAdManager() {
    float waited = 0;
    while (waited < AdManagerWaitSeconds && !SingleInstance<AdManager>::Find()) {
        co_await NextFrame();
        waited += Time().deltaTime;
    }
    // OnEnable or an outside caller may have subscribed during the wait, in which case nothing is
    // left to do or to warn about.
    if (isSubscribedToAdEvents)
        co_return;
    if (SingleInstance<AdManager>::Find())
        SubscribeToAdEvents();
    else
        LogManager::LogWarning("[DonationManager] 等待AdManager实例超时，无法订阅广告事件");
}

void DonationManager::SubscribeToAdEvents() {
    AdManager* ads = SingleInstance<AdManager>::Find();
    if (!ads) {
        LogManager::LogWarning("[DonationManager] AdManager实例不存在，无法订阅广告事件");
        return;
    }
    // This method is public and may run again while subscribed. Removing first keeps one handler
    // per event; a doubled one would count an ad twice.
    UnsubscribeFromAdEvents();
    ads->onRewardedVideo.Add(this, &DonationManager::OnRewardAdSuccess);
    // A skippable ad counts once, on its reward, which a skip raises too; its close follows errors and abandoned
    // ads alike, so it adds nothing.
    ads->onSkipableRewardVideo.Add(this, &DonationManager::OnSkipableRewardAdSuccess);
    // These two kinds count when they are closed, not on a reward.
    ads->onFullScreenClose.Add(this, &DonationManager::OnFullScreenAdSuccess);
    ads->onSplashClose.Add(this, &DonationManager::OnSplashAdSuccess);
    ads->onAdError.Add(this, &DonationManager::OnAdError);
    isSubscribedToAdEvents = true;
}

void DonationManager::UnsubscribeFromAdEvents() {
    if (AdManager* ads = SingleInstance<AdManager>::Registered()) {
        ads->onRewardedVideo.Remove(this, &DonationManager::OnRewardAdSuccess);
        ads->onSkipableRewardVideo.Remove(this, &DonationManager::OnSkipableRewardAdSuccess);
        ads->onFullScreenClose.Remove(this, &DonationManager::OnFullScreenAdSuccess);
        ads->onSplashClose.Remove(this, &DonationManager::OnSplashAdSuccess);
        ads->onAdError.Remove(this, &DonationManager::OnAdError);
    }
    // Cleared even when no ad manager is registered any more, so that OnEnable can subscribe to a
    // later one.
    isSubscribedToAdEvents = false;
}

void DonationManager::AddDonation(float amount, const std::string& /*source*/) {
    if (amount <= 0) {
        LogManager::LogWarning(fmt::format("[DonationManager] 尝试添加无效的功德值: {}", amount), LogTag::Donation);
        return;
    }
    // Read before the model writes, because the change event reports both totals. With 1.00
    // stored, an amount of 0.10 raises (1.00, 1.10, 0.10) and then (0.10, 1.10).
    const float old = donationModel.TotalDonation();
    const float now = donationModel.AddDonation(amount);
    OnDonationChanged.Raise(old, now, amount);
    OnDonationAdded.Raise(amount, now);
}

void DonationManager::ResetDonation() {
    const float old = donationModel.TotalDonation();
    donationModel.ResetDonation();
    // A reset from 2.50 raises (2.50, 0, -2.50). The negative change lets listeners tell it from a
    // gain, and OnDonationAdded is not raised.
    OnDonationChanged.Raise(old, 0, -old);
}

void DonationManager::AddForAd(float amount) {
    AddDonation(amount);
    // The total is read after the addition, so the toast includes this ad.
    ToastManager::Show(fmt::format("捐献成功，累计捐款{:.2f}元", donationModel.TotalDonation()));
}

void DonationManager::OnRewardAdSuccess() {
    AddForAd(donationModel.RewardAdDonation());
}

void DonationManager::OnSkipableRewardAdSuccess() {
    AddForAd(donationModel.SkipableRewardAdDonation());
}

void DonationManager::OnFullScreenAdSuccess() {
    AddForAd(donationModel.FullScreenAdDonation());
}

void DonationManager::OnSplashAdSuccess() {
    AddForAd(donationModel.SplashAdDonation());
}

void DonationManager::OnAdError(std::string /*message*/) {
    ToastManager::Show("广告播放失败捐献失败");
}

void DonationManager::TestDirectPlayRewardAd() {
    if (AdManager* ads = SingleInstance<AdManager>::Find())
        ads->ShowRewardAd();
    else
        LogManager::LogWarning("[DonationManager] AdManager实例不存在");
}

void DonationManager::TestDirectPlaySkipableRewardAd() {
    if (AdManager* ads = SingleInstance<AdManager>::Find())
        ads->ShowSkipableRewardAd();
    else
        LogManager::LogWarning("[DonationManager] AdManager实例不存在");
}

}  // namespace Reelplot
