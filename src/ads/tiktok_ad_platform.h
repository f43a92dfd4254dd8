#pragma once

#include "ads/simulated_ad_platform.h"

#include <optional>
#include <string>

namespace Reelplot {

/// The ad service of the TikTok mini-game host; unavailable on this build. The host's page would report the end of
/// a show through the ad manager, which hands it on here.
class TikTokAdPlatform : public SimulatedAdPlatform {
public:
    explicit TikTokAdPlatform(Component* routineRunner);
    std::string PlatformName() const override { return "TikTok"; }

    void OnForceCloseAd() override;
    void OnResetState() override { OnForceCloseAd(); }

    /// "1" when the video was watched to its end.
    void OnRewardedCloseFromJS(const std::string& isEndedStr);
    void OnRewardedErrorFromJS(const std::string& msg);
    void OnInterstitialCloseFromJS(const std::string& obj);
    void OnInterstitialErrorFromJS(const std::string& msg);

protected:
    std::string MissingConfigWarning() const override;
    ShowTexts RewardTexts() const override;
    ShowTexts InterstitialTexts() const override;
    void OnUninitialize() override { OnForceCloseAd(); }

private:
    /// The callbacks of a show handed to the host's page, which this build never does.
    std::optional<AdCallbacks> pendingRewardCallbacks;
    std::optional<AdCallbacks> pendingInterstitialCallbacks;
};

}  // namespace Reelplot
