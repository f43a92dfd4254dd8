#pragma once

#include "story/base_node.h"
#include "story/variable_condition.h"
#include "story/variable_effect.h"
#include "story/variable_types.h"

#include <string>
#include <vector>

namespace Reelplot {

/// One task of a task node.
struct Task {
    std::string taskName;
    /// The task is complete when all of them hold; a task without conditions never is.
    std::vector<VariableCondition> conditions;
    /// Applied when the reward is claimed.
    std::vector<VariableEffect> rewards;
    /// Kept by the task manager.
    bool isCompleted = false;
    bool isClaimed = false;

    bool CheckConditions(VariableManager* variableManager) const;
    /// Applies the rewards once; a second claim is refused.
    void ClaimRewards(VariableManager* variableManager);
    /// The first condition, with the variable's current value: "勇气: 2 >= 5".
    std::string GetProgressText(VariableManager* variableManager) const;
    /// The first reward: "勇气 += 1".
    std::string GetRewardText() const;

    static std::string GetOperationSymbol(VariableOperation operation);
    static std::string GetEffectOperationSymbol(VariableEffectOperation operation);

    template <class Fields>
    void Describe(Fields& f) {
        f("taskName", taskName);
        f("conditions", conditions);
        f("rewards", rewards);
        f("isCompleted", isCompleted);
        f("isClaimed", isClaimed);
    }
};

/// A list of tasks, of which the first `maxDisplayCount` show at once.
class TaskNode final : public BaseNode {
public:
    int maxDisplayCount = 3;
    std::vector<Task> tasks;

    TaskNode();

    void Initialize() override;

    template <class Fields>
    void Describe(Fields& f) {
        DescribeBase(f);
        f("maxDisplayCount", maxDisplayCount);
        f("tasks", tasks);
    }
};

}  // namespace Reelplot
