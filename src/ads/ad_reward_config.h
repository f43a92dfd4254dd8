#pragma once

#include <optional>
#include <string>

namespace Reelplot {

/// The gold one kind of ad grants.
struct RewardConfig {
    int gold = 0;
    std::string description;

    template <class Fields>
    void Describe(Fields& f) {
        f("gold", gold);
        f("description", description);
    }
};

/// The gold amounts of each kind of ad. A section the document leaves out stays absent.
struct AdRewardConfig {
    std::optional<RewardConfig> rewardAd;
    std::optional<RewardConfig> splashAd;
    std::optional<RewardConfig> fullScreenAd;
    std::optional<RewardConfig> editorMode;

    template <class Fields>
    void Describe(Fields& f) {
        f("rewardAd", rewardAd);
        f("splashAd", splashAd);
        f("fullScreenAd", fullScreenAd);
        f("editorMode", editorMode);
    }
};

/// The root of the built-in document.
struct AdRewardConfigWrapper {
    std::optional<AdRewardConfig> adRewardConfig;

    template <class Fields>
    void Describe(Fields& f) {
        f("adRewardConfig", adRewardConfig);
    }
};

}  // namespace Reelplot
