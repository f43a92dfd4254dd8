#pragma once

#include "ads/simulated_ad_platform.h"

#include <string>

namespace Reelplot {

/// The ad service of the WeChat mini-game host; unavailable on this build.
class WeChatAdPlatform : public SimulatedAdPlatform {
public:
    explicit WeChatAdPlatform(Component* routineRunner);
    std::string PlatformName() const override { return "WeChat"; }

protected:
    std::string MissingConfigWarning() const override;
    ShowTexts RewardTexts() const override;
    ShowTexts InterstitialTexts() const override;
};

}  // namespace Reelplot
