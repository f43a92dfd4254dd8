/*
 * Checks conditions and applies effects by handing them one at a time to the variable store, which
 * does the actual work.
 */
#include "story/node_conditions.h"

#include "story/variable_manager.h"

namespace Reelplot {

bool AllConditionsHold(const std::vector<VariableCondition>& conditions, VariableManager* variableManager) {
    // Tested before the store, so an empty list holds even when the store is null.
    if (conditions.empty())
        return true;
    if (!variableManager)
        return false;
    for (const VariableCondition& condition : conditions) {
        if (!variableManager->CheckCondition(condition))
            return false;
    }
    return true;
}

void ApplyEachEffect(const std::vector<VariableEffect>& effects, VariableManager* variableManager) {
    if (!variableManager)
        return;
    for (const VariableEffect& effect : effects)
        variableManager->ApplyEffect(effect);
}

}  // namespace Reelplot
