/*
 * Initializes effect nodes and gates them, refusing inactive ones before looking at their
 * conditions.
 */
#include "story/effect_node.h"

#include "story/node_conditions.h"

namespace Reelplot {

EffectNode::EffectNode() {
    Initialize();
}

bool EffectNode::CheckConditions(VariableManager* variableManager) const {
    return isActive && AllConditionsHold(conditions, variableManager);
}

}  // namespace Reelplot
