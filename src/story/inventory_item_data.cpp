/*
 * Answers questions about an inventory entry from its optional variable definition, and falls back
 * to the name, empty text, false or 0 when there is none.
 */
#include "story/inventory_item_data.h"

namespace Reelplot {

std::string InventoryItemData::GetDisplayName() const {
    if (variableData && !variableData->GetDisplayName().empty())
        return variableData->GetDisplayName();
    return variableName;
}

std::string InventoryItemData::GetDescription() const {
    return variableData ? variableData->description : std::string();
}

bool InventoryItemData::IsUsable() const {
    return variableData && variableData->canUse && variableData->useEffect.has_value();
}

bool InventoryItemData::IsSellable() const {
    return variableData && variableData->canSell && variableData->sellPrice > 0;
}

// Does not look at canSell, so an item that cannot be sold may still report a price.
int InventoryItemData::GetSellPrice() const {
    return variableData ? variableData->sellPrice : 0;
}

}  // namespace Reelplot
