#pragma once

#include <optional>
#include <string>

namespace Reelplot {

/// The settings of one mini-game ad network in "AdConfig".
struct AdPlatformConfigJson {
    std::string appId;
    std::string rewardAdId;
    std::string interstitialAdId;
    bool enableTestMode = false;
    bool showUnavailableToast = false;

    template <class Fields>
    void Describe(Fields& f) {
        f("appId", appId);
        f("rewardAdId", rewardAdId);
        f("interstitialAdId", interstitialAdId);
        f("enableTestMode", enableTestMode);
        f("showUnavailableToast", showUnavailableToast);
    }
};

/// "AdConfig" as the ad manager reads it; its "pangle" object is the ad position table's.
struct AdConfigRoot {
    std::optional<AdPlatformConfigJson> douyin;
    std::optional<AdPlatformConfigJson> wechat;
    std::optional<AdPlatformConfigJson> tiktok;

    template <class Fields>
    void Describe(Fields& f) {
        f("douyin", douyin);
        f("wechat", wechat);
        f("tiktok", tiktok);
    }
};

}  // namespace Reelplot
