#pragma once

#include "story/variable_condition.h"
#include "story/variable_effect.h"

#include <vector>

namespace Reelplot {

class VariableManager;

/// Whether every condition holds, tested in list order up to the first that fails. No conditions hold; without a
/// variable store to ask, conditions cannot hold.
bool AllConditionsHold(const std::vector<VariableCondition>& conditions, VariableManager* variableManager);

/// Applies each effect on its own, in list order. Nothing happens without a variable store.
void ApplyEachEffect(const std::vector<VariableEffect>& effects, VariableManager* variableManager);

}  // namespace Reelplot
