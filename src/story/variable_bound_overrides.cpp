/*
 * Hands a node's maximum and minimum overrides to the variable manager one at a time. If a call
 * throws, the entries before it stay applied and the later ones are not reached.
 */
#include "story/variable_bound_overrides.h"

#include "story/variable_manager.h"

namespace Reelplot {

void SetOverriddenMaxima(VariableManager& variables, const std::vector<VariableMaxOverride>& overrides) {
    for (const VariableMaxOverride& entry : overrides)
        if (!entry.variableName.empty())
            variables.SetVariableMax(entry.variableName, entry.maxValue);
}

void SetOverriddenMinima(VariableManager& variables, const std::vector<VariableMinOverride>& overrides) {
    for (const VariableMinOverride& entry : overrides)
        if (!entry.variableName.empty())
            variables.SetVariableMin(entry.variableName, entry.minValue);
}

}  // namespace Reelplot
