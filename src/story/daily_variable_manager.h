#pragma once

#include "engine/scene/component.h"
#include "story/variable_types.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

class VariableManager;

enum class DailyVariableOperation : int {
    Add = 0,
    Subtract = 1,
    Multiply = 2,
    Divide = 3,
};

/// One line of the daily reward: a change to one variable.
struct DailyVariableConfig {
    std::string variableName;
    DailyVariableOperation operation = DailyVariableOperation::Add;
    float value = 0;
};

/// A once-a-day reward of fixed changes to story variables, listed one per line in a built-in text ("好感度 + 10").
/// Claiming applies them as one batch and stores the time, so that the next claim waits for another calendar day.
class DailyVariableManager : public Component {
public:
    using TimeSpan = std::chrono::system_clock::duration;

    static constexpr std::string_view DAILY_VARIABLE_CONFIG_PATH = "Config/DailyVariableConfig";
    static constexpr std::string_view LAST_DAILY_REWARD_TIME_KEY = "LastDailyRewardTime";

    /// The registered manager, else the one in the scene, else a new one.
    static DailyVariableManager* Instance();

    bool CanClaimDailyReward();
    /// Whether the reward was applied.
    bool ClaimDailyReward();
    /// Until the midnight that ends the day of the last claim; negative once that has passed, zero before a claim.
    TimeSpan GetTimeUntilNextDailyReward();
    std::vector<DailyVariableConfig> GetDailyVariableConfigs() const { return dailyVariableConfigs; }
    void ReloadConfig() { LoadDailyVariableConfig(); }
    /// Forgets the last claim.
    void ResetDailyReward();

    static VariableEffectOperation ConvertToVariableEffectOperation(DailyVariableOperation operation);
    static std::string GetOperationSymbol(DailyVariableOperation operation);

    void LoadDailyVariableConfig();
    static std::optional<DailyVariableConfig> ParseDailyVariableConfig(std::string_view line);

    void Awake() override;
    void OnDestroy() override;

private:
    /// Stores the claim's time and applies the rewards; false when they could not be made.
    bool ApplyDailyRewards(VariableManager& variables);

    std::vector<DailyVariableConfig> dailyVariableConfigs;
};

}  // namespace Reelplot
