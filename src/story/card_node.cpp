/*
 * Resets a card node to its defaults and decides whether the card may be offered.
 */
#include "story/card_node.h"

#include "story/node_conditions.h"

namespace Reelplot {

CardNode::CardNode() {
    Initialize();
    title = "卡牌节点";
}

void CardNode::Initialize() {
    BaseNode::Initialize();
    static_cast<CardNodeContent&>(*this) = CardNodeContent{};
}

bool CardNode::CheckConditions(VariableManager* variableManager) const {
    // An inactive card is refused before its conditions are looked at.
    return isActive && AllConditionsHold(conditions, variableManager);
}

}  // namespace Reelplot
