#pragma once

#include "ads/ad_platform_base.h"

#include <string>

namespace Reelplot {

/// The ad service of the Douyin mini-game host. Its real calls exist only in that host's web build; here it is
/// unavailable and refuses every show.
class DouyinAdPlatform : public AdPlatformBase {
public:
    /// This build is not the host's web build.
    static constexpr bool isWebGLPlatform = false;

    explicit DouyinAdPlatform(Component* routineRunner);

    std::string PlatformName() const override { return "Douyin"; }
    bool IsAvailable() const override;
    bool RequiresPreload() const override { return false; }

    void LoadRewardAd() override {}
    void ShowRewardAd(AdCallbacks callbacks) override;
    /// Answers whether a slot id is configured, though a show always fails here.
    bool IsRewardAdLoaded() const override;
    void LoadInterstitialAd() override {}
    void ShowInterstitialAd(AdCallbacks callbacks) override;
    bool IsInterstitialAdLoaded() const override;

protected:
    void OnInitialize() override;
    void OnUninitialize() override {}

private:
    void Show(bool rewarded, const AdCallbacks& callbacks);
    bool HasSlot(bool rewarded) const;
};

}  // namespace Reelplot
