#pragma once

#include <string>

namespace Reelplot {

/// The amounts in yuan that each kind of watched ad counts as donated, and the running total, kept in the
/// preferences store under `totalDonationKey` and read afresh on every access.
class DonationModel {
public:
    float rewardAdDonation = 0.1f;
    float splashAdDonation = 0.05f;
    float fullScreenAdDonation = 0.05f;
    float skipableRewardAdDonation = 0.1f;
    std::string totalDonationKey = "TotalDonation";

    float TotalDonation() const;
    void SetTotalDonation(float total);
    /// Refuses an amount of 0 or less. Returns the new total.
    float AddDonation(float amount);
    void ResetDonation();
    /// "已捐{0:F2}元".
    std::string GetDonationDisplayText() const;

    float RewardAdDonation() const { return rewardAdDonation; }
    float SplashAdDonation() const { return splashAdDonation; }
    float FullScreenAdDonation() const { return fullScreenAdDonation; }
    float SkipableRewardAdDonation() const { return skipableRewardAdDonation; }
};

}  // namespace Reelplot
