#pragma once

#include "economy/donation_model.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

#include <string>

namespace Reelplot {

/// Turns watched ads into a running donation total: each ad that pays, and each splash ad closed, adds its kind's
/// amount, with a toast. Grants no currency.
///
/// One persistent instance, made on first use of `Instance` when the scene has none. It listens to the ad
/// manager's outcomes for as long as it lives, waiting up to 10 s for the ad manager at creation.
class DonationManager : public Component {
public:
    /// (old total, new total, change).
    Event<float, float, float> OnDonationChanged;
    /// (amount, new total).
    Event<float, float> OnDonationAdded;
    DonationModel donationModel;

    /// The registered instance, else the first in the scene, else a new persistent "DonationManager". Null only
    /// while the game quits.
    static DonationManager* Instance();

    void AddDonation(float amount, const std::string& source = "手动");
    float GetTotalDonation() const { return donationModel.TotalDonation(); }
    std::string GetDonationDisplayText() const { return donationModel.GetDonationDisplayText(); }
    void ResetDonation();
    void SubscribeToAdEvents();
    void UnsubscribeFromAdEvents();
    bool IsSubscribedToAdEvents() const { return isSubscribedToAdEvents; }
    /// The toast of each ad's donation says it all.
    void ShowDonationMessage(float /*amount*/, float /*total*/) {}

    // Developer operations, run by hand.
    void TestAddDonation(float amount = 0.1f) { AddDonation(amount, "测试"); }
    void TestResetDonation() { ResetDonation(); }
    void TestSimulateAdSuccess() { OnRewardAdSuccess(); }
    void TestDirectPlayRewardAd();
    void TestDirectPlaySkipableRewardAd();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Routine WaitForAdManager();
    void AddForAd(float amount);
    void OnRewardAdSuccess();
    void OnSkipableRewardAdSuccess();
    void OnFullScreenAdSuccess();
    void OnSplashAdSuccess();
    void OnAdError(std::string message);

    bool isSubscribedToAdEvents = false;
    bool duplicate = false;
};

}  // namespace Reelplot
