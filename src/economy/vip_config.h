#pragma once

#include <string>
#include <vector>

namespace Reelplot::VIP {

/// One daily reward of a level, such as "星屑币x100" or "体力+5".
struct VIPReward {
    std::string rewardText;

    template <class Fields>
    void Describe(Fields& f) {
        f("rewardText", rewardText);
    }
};

struct VIPLevelConfig {
    int level = 0;
    /// Successful ads counted in all, needed for this level.
    int requiredAdCount = 0;
    std::vector<VIPReward> dailyRewards;

    template <class Fields>
    void Describe(Fields& f) {
        f("level", level);
        f("requiredAdCount", requiredAdCount);
        f("dailyRewards", dailyRewards);
    }
};

/// The document "VIPConfig": the levels, in any order.
struct VIPConfig {
    std::vector<VIPLevelConfig> levels;

    /// Level 0 for no ads, without rewards: what is used when no document reads.
    static VIPConfig Default() { return {{{0, 0, {}}}}; }

    template <class Fields>
    void Describe(Fields& f) {
        f("levels", levels);
    }
};

}  // namespace Reelplot::VIP
