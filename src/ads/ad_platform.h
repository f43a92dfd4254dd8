#pragma once

#include "ads/ad_callbacks.h"
#include "ads/ad_platform_config.h"

#include <string>

namespace Reelplot {

/// One ad network behind the operations the ad manager needs. A show's outcome reaches the caller only through the
/// callbacks handed to it; no operation throws to its caller.
class IAdPlatform {
public:
    virtual ~IAdPlatform() = default;

    virtual std::string PlatformName() const = 0;
    /// The network can load and show now.
    virtual bool IsAvailable() const = 0;
    virtual void Initialize(AdPlatformConfig config) = 0;
    virtual void Uninitialize() = 0;
    virtual void LoadRewardAd() = 0;
    virtual void ShowRewardAd(AdCallbacks callbacks) = 0;
    virtual bool IsRewardAdLoaded() const = 0;
    virtual bool IsRewardAdLoading() const = 0;
    virtual void LoadInterstitialAd() = 0;
    virtual void ShowInterstitialAd(AdCallbacks callbacks) = 0;
    virtual bool IsInterstitialAdLoaded() const = 0;
    /// The caller must load before it can show.
    virtual bool RequiresPreload() const = 0;
    virtual std::string GetStatusInfo() const = 0;
    virtual std::string GetDiagnosticInfo() const = 0;
};

}  // namespace Reelplot
