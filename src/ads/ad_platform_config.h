#pragma once

#include <string>

namespace Reelplot {

/// The settings an ad network adapter is initialised with. Each adapter reads only some of them: the Pangle adapter
/// takes its slot ids from the ad position table instead, and no adapter reads `enableDebug`, `splashAdId` or
/// `maxDailyCount`.
struct AdPlatformConfig {
    std::string appId;
    std::string rewardAdId;
    std::string interstitialAdId;
    std::string splashAdId;
    bool enableDebug = false;
    /// Play simulated ads when no slot id is configured.
    bool enableTestMode = false;
    /// When no slot id is configured, tell the player and refuse.
    bool forceUnavailableToast = false;
    /// Run the automatic preloading loops.
    bool autoPreload = true;
    /// Least game seconds between two loads of one ad kind.
    float preloadInterval = 1.0f;
    /// Game seconds before a reload after a failure or a close.
    float retryDelay = 1.0f;
    /// Least game seconds between two plays of one ad kind.
    float minPlayInterval = 2.0f;
    /// The caller's daily limit, carried along.
    int maxDailyCount = 0;
    /// A skipped rewarded video still grants its reward.
    bool skipRewardedAdCountsAsSuccess = true;
};

}  // namespace Reelplot
