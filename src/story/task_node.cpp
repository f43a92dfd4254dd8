/*
 * Sets up task nodes, decides whether a task's conditions hold, pays out its rewards and words its
 * first condition and first reward for display. The variable manager passed in supplies the values
 * and takes the effects. CheckConditions only returns its answer and leaves isCompleted as it is,
 * while ClaimRewards sets isClaimed itself.
 */
#include "story/task_node.h"

#include "engine/base/log.h"
#include "story/node_conditions.h"
#include "story/variable_manager.h"

namespace Reelplot {

TaskNode::TaskNode() {
    Initialize();
    // Set after Initialize, so this title stands whatever the base initialisation leaves there.
    title = "任务节点";
}

void TaskNode::Initialize() {
    BaseNode::Initialize();
    maxDisplayCount = 3;
    tasks.clear();
}

bool Task::CheckConditions(VariableManager* variableManager) const {
    if (!variableManager) {
        Engine::LogWarning("【任务系统】VariableManager为空，无法检查任务条件");
        return false;
    }
    // The emptiness test comes first because a task without conditions must count as not complete.
    return !conditions.empty() && AllConditionsHold(conditions, variableManager);
}

void Task::ClaimRewards(VariableManager* variableManager) {
    if (!variableManager) {
        Engine::LogWarning("【任务系统】VariableManager为空，无法领取奖励");
        return;
    }
    if (isClaimed) {
        Engine::LogWarning("【任务系统】任务 {} 已经领取过奖励", taskName);
        return;
    }
    // Several rewards go as one batch, which stores once at the end. A task without rewards
    // applies nothing but is still marked as claimed.
    if (rewards.size() == 1)
        variableManager->ApplyEffect(rewards.front());
    else if (rewards.size() > 1)
        variableManager->ApplyEffectsBatch(rewards);
    isClaimed = true;
}

std::string Task::GetProgressText(VariableManager* variableManager) const {
    if (conditions.empty())
        return "无条件";
    const VariableCondition& first = conditions.front();
    const std::string symbol = GetOperationSymbol(first.operation);
    // An expression is shown as written, not evaluated, so this branch needs no manager.
    if (first.useExpression)
        return first.expression + " " + symbol + " " + first.value;
    // Stays when there is no manager or the variable has no value: an undefined 勇气 tested for at
    // least 5 reads "勇气: 0 >= 5".
    std::string current = "0";
    if (variableManager) {
        if (const VariableValue value = variableManager->GetVariable(first.variableName); !value.IsNothing())
            current = value.Text();
    }
    return first.variableName + ": " + current + " " + symbol + " " + first.value;
}

std::string Task::GetRewardText() const {
    if (rewards.empty())
        return "无奖励";
    const VariableEffect& first = rewards.front();
    return first.variableName + " " + GetEffectOperationSymbol(first.operation) + " " + first.value;
}

std::string Task::GetOperationSymbol(VariableOperation operation) {
    const std::string_view symbol = OperatorSymbol(operation);
    return symbol.empty() ? "?" : std::string(symbol);
}

std::string Task::GetEffectOperationSymbol(VariableEffectOperation operation) {
    switch (operation) {
    case VariableEffectOperation::Set: return "=";
    case VariableEffectOperation::Add: return "+=";
    case VariableEffectOperation::Subtract: return "-=";
    case VariableEffectOperation::Multiply: return "*=";
    case VariableEffectOperation::Divide: return "/=";
    }
    // Reached only by a value outside the five enumerators.
    return "=";
}

}  // namespace Reelplot
