#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "story/achievement_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class ConfigManager;

/// The game's achievements: their definitions from "achievements_config", and the unlocked ones and those whose
/// reward was claimed, both kept in storage. A story node unlocks one by its title; reaching a chapter's end tests
/// the conditions of the rest.
///
/// Placed in the scene; `Instance` only returns the one that registered itself. Its warnings and errors go straight
/// to the engine's log.
class AchievementManager : public Component {
public:
    static constexpr std::string_view UnlockedAchievementsKey = "UnlockedAchievements";
    static constexpr std::string_view ClaimedAchievementRewardsKey = "ClaimedAchievementRewards";

    std::string achievementsConfigFile = "achievements_config";
    std::string achievementsResourcePath = "GameProduceFiles/Configs/achievements_config";

    /// Once for each achievement newly unlocked.
    Event<std::string> OnAchievementUnlocked;

    /// The registered instance, or null.
    static AchievementManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    void UnlockAchievementByName(const std::string& name);
    /// Unlocks every achievement whose conditions all hold.
    void CheckAchievementConditions();
    void UnlockAchievement(const std::string& achievementId);
    bool IsAchievementUnlocked(const std::string& achievementId) const;
    bool HasClaimedReward(const std::string& achievementId) const;
    /// Records the claim; the screen grants the reward.
    void SaveAchievementRewardStatus(const std::string& achievementId);
    /// Takes back a claim whose save the store undid, so that the reward can be claimed again.
    void UndoRewardClaim(const std::string& achievementId);
    std::vector<AchievementData>& GetAchievements() { return achievements; }
    /// Unlocked achievements over loaded ones, counting only those still defined; 0 without any.
    float GetCompletionRate() const;
    int GetTotalPoints() const;
    void ResetAchievements();

    void LoadAchievements();
    /// The document's key, as `ConfigFileKey` makes it.
    static std::string ResolveConfigKey(std::string_view name);
    /// One condition: "key>=10", "key==A", "key!=A", or a bare key that must hold any text.
    static bool EvaluateCondition(const std::string& condition);

private:
    void SubscribeToConfigManager();
    void HandleConfigFileLoaded(const std::string& fileName);
    void LoadAchievementsFromFallback();
    void ApplyAchievementsFromJson(const std::string& text);
    void LoadStoredSets();
    void UpdateAchievementsClaimStatus();
    static std::vector<std::string> ReadIdList(std::string_view key, std::string_view errorPrefix);
    static void WriteIdList(std::string_view key, const std::vector<std::string>& ids, std::string_view errorPrefix);
    AchievementData* FindRecord(const std::string& achievementId);

    std::vector<AchievementData> achievements;
    std::vector<std::string> unlockedAchievements;
    std::vector<std::string> claimedRewards;
    Handle<ConfigManager> configManager;
    bool configSubscribed = false;
    bool isReloadingAchievements = false;
    bool duplicate = false;
};

}  // namespace Reelplot
