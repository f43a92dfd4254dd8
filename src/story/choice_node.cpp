/*
 * Resets a choice node, tests whether it may be offered and applies its effects.
 */
#include "story/choice_node.h"

#include "story/node_conditions.h"

namespace Reelplot {

ChoiceNode::ChoiceNode() {
    Initialize();
    title = "选择节点";
}

void ChoiceNode::Initialize() {
    // The assignment covers the ChoiceNodeContent part alone, so showWhenUnavailable,
    // unavailableMessage and showEarly keep their values.
    static_cast<ChoiceNodeContent&>(*this) = ChoiceNodeContent{};
}

bool ChoiceNode::CheckConditions(VariableManager* variableManager) const {
    return isActive && AllConditionsHold(conditions, variableManager);
}

void ChoiceNode::ApplyEffects(VariableManager* variableManager) const {
    ApplyEachEffect(effects, variableManager);
}

}  // namespace Reelplot
