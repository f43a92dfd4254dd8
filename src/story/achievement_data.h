/*
 * Holds achievement records and the list around them, each offering its fields by key to a visitor
 * that can read or fill them.
 */
#pragma once

#include <string>
#include <vector>

namespace Reelplot {

/// An achievement of "achievements_config".
struct AchievementData {
    std::string achievementId;
    /// The chapter it belongs to.
    std::string chapterId;
    std::string title;
    std::string description;
    std::string iconPath;
    int points = 0;
    int coinReward = 0;
    bool hasClaimedReward = false;
    /// Condition texts that the achievement manager tests.
    std::vector<std::string> conditions;

    // The fields are passed as modifiable references, so a visitor may write into them. A new
    // field needs a line here too, or visitors will not see it.
    template <class Fields>
    void Describe(Fields& f) {
        // The keys are plain strings, independent of the member names, so renaming a member need
        // not change its key.
        f("achievementId", achievementId);
        f("chapterId", chapterId);
        f("title", title);
        f("description", description);
        f("iconPath", iconPath);
        f("points", points);
        f("coinReward", coinReward);
        f("hasClaimedReward", hasClaimedReward);
        f("conditions", conditions);
    }
};

struct AchievementsData {
    std::vector<AchievementData> achievements;

    template <class Fields>
    void Describe(Fields& f) {
        f("achievements", achievements);
    }
};

}  // namespace Reelplot
