#pragma once

#include "engine/base/names.h"

#include <map>
#include <string>

namespace Reelplot::Engine {

/// Who the player is, as the ad network's mediation is told, for its targeting.
struct MediationUserInfo {
    int age = 0;
    std::string gender;
    std::string channel;
    std::string subChannel;
    std::string userId;
    std::string userValueGroup;
    std::map<std::string, std::string> customInfos;
};

/// The mediation side of the start: the local configuration the network issued for the account (empty for none)
/// and the player's information.
struct MediationConfig {
    std::string customLocalConfig;
    MediationUserInfo userInfo;
};

/// What the mediated networks may use of the device.
struct MediationPrivacyConfig {
    bool canUseOaid = false;
    bool limitPersonalAds = false;
    bool programmaticRecommend = false;
    bool forbiddenCaid = false;
};

/// What the ad network may use of the device.
struct AdPrivacyConfig {
    bool canUsePhoneState = false;
    bool canUseLocation = false;
    double latitude = 0;
    double longitude = 0;
    MediationPrivacyConfig mediation;
};

/// How the ad network is started.
struct AdSdkConfiguration {
    std::string appId;
    std::string appName;
    bool useMediation = false;
    bool debug = false;
    MediationConfig mediationConfig;
    AdPrivacyConfig privacyConfig;
    int ageGroup = 0;
    bool paid = false;
    int titleBarTheme = 0;
    std::string keywords;
};

}  // namespace Reelplot::Engine
