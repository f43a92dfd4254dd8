#pragma once

#include "story/variable_effect.h"
#include "story/variable_types.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// One story variable's definition.
struct VariableData {
    /// The key by which conditions, effects, storage and screens refer to the variable.
    std::string name;
    std::string displayName;
    std::string description;
    VariableType type = VariableType::Boolean;
    VariablePersistenceType persistenceType = VariablePersistenceType::ChapterConstant;
    /// The initial value as text, or a formula.
    std::string defaultValue;
    /// A number, or the name of another variable whose value is the bound; empty for none.
    std::string minValue;
    std::string maxValue;
    /// A value set directly is written a second time, typed by `type`.
    bool usePlayerPrefs = false;
    std::string playerPrefsDefaultValue;
    bool showAsProgress = false;
    std::string iconPath;
    int priority = 0;
    /// Left out of the variable panel and of change notifications.
    bool isHidden = false;
    int order = 0;
    int addValueForDay = 0;
    int addValueForWeek = 0;
    int addValueForMonth = 0;
    /// Indexed by how many times the period has passed for the player.
    std::vector<int> newUserAddValueForDay;
    std::vector<int> newUserAddValueForWeek;
    std::vector<int> newUserAddValueForMonth;
    bool isResetDaily = false;
    int resetDailyValue = 0;
    bool isResident = false;
    ResidentDisplayMode residentDisplayMode = ResidentDisplayMode::IconAndName;
    /// The value is an inventory item's count.
    bool isInventoryItem = false;
    std::optional<VariableEffect> useEffect;
    bool canUse = false;
    bool canSell = false;
    int sellPrice = 0;

    const std::string& GetDisplayName() const { return displayName.empty() ? name : displayName; }

    template <class Fields>
    void Describe(Fields& f) {
        f("name", name);
        f("displayName", displayName);
        f("description", description);
        f("type", type);
        f("persistenceType", persistenceType);
        f("defaultValue", defaultValue);
        f("minValue", minValue);
        f("maxValue", maxValue);
        f("usePlayerPrefs", usePlayerPrefs);
        f("playerPrefsDefaultValue", playerPrefsDefaultValue);
        f("showAsProgress", showAsProgress);
        f("iconPath", iconPath);
        f("priority", priority);
        f("isHidden", isHidden);
        f("order", order);
        f("addValueForDay", addValueForDay);
        f("addValueForWeek", addValueForWeek);
        f("addValueForMonth", addValueForMonth);
        f("newUserAddValueForDay", newUserAddValueForDay);
        f("newUserAddValueForWeek", newUserAddValueForWeek);
        f("newUserAddValueForMonth", newUserAddValueForMonth);
        f("isResetDaily", isResetDaily);
        f("resetDailyValue", resetDailyValue);
        f("isResident", isResident);
        f("residentDisplayMode", residentDisplayMode);
        f("isInventoryItem", isInventoryItem);
        f("useEffect", useEffect);
        f("canUse", canUse);
        f("canSell", canSell);
        f("sellPrice", sellPrice);
    }
};

}  // namespace Reelplot
