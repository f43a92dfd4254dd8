#pragma once

#include "story/variable_data.h"

#include <optional>
#include <string>

namespace Reelplot {

/// An inventory entry, made from a variable that is an inventory item.
struct InventoryItemData {
    std::string variableName;
    std::optional<VariableData> variableData;
    int count = 0;

    InventoryItemData(std::string variableName, std::optional<VariableData> variableData, int count)
        : variableName(std::move(variableName)), variableData(std::move(variableData)), count(count) {}

    /// The definition's display name, else the variable's name.
    std::string GetDisplayName() const;
    std::string GetDescription() const;
    /// The item can be used and has an effect to apply.
    bool IsUsable() const;
    /// The item can be sold for more than nothing.
    bool IsSellable() const;
    int GetSellPrice() const;
};

}  // namespace Reelplot
