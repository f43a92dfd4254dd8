/*
 * Keeps the shop part of each variable, an amount held apart from its accumulative and chapter
 * values and stored under a "Shop_" key. The set, add and subtract methods read the merged value
 * with GetVariable, store the new amount, register the name, then read again and notify with both
 * values. Other methods put held layers back, or compute a value from the accumulative and chapter
 * parts. The daily, weekly and monthly amounts pass through AddShopVariable and so follow the same
 * path.
 */
#include "engine/json/json.h"
#include "engine/text/number_format.h"
#include "engine/text/number_rounding.h"
#include "foundation/storage_manager.h"
#include "story/number_text.h"
#include "story/variable_manager.h"
#include "story/variable_value_arithmetic.h"

#include <algorithm>

namespace Reelplot {

// A missing entry counts as 0, so adding and subtracting need no special case for a first
// purchase.
VariableValue VariableManager::GetShopVariable(const std::string& name) const {
    const VariableValue* entry = shopEffectVariables.Find(name);
    return entry ? *entry : VariableValue(0.0f);
}

// The old value must be read before the entry is stored, or the notification would carry the new
// one twice. Since setting can move the total either way, the reported operation is inferred from
// the two totals.
void VariableManager::SetShopVariable(const std::string& name, const VariableValue& value) {
    const VariableValue old = GetVariable(name);
    const Definition definition = FindVariableData(name);
    const VariableValue bounded = definition ? ClampAccordingToDefinition(definition.get(), value) : value;
    StoreShopEntry(name, bounded, definition.get());
    RegisterShopVariableName(name);
    const VariableValue now = GetVariable(name);
    NotifyVariableChanged(name, old, now, InferNotifyOperationFromMergedTotals(old, now), true);
}

void VariableManager::AddShopVariable(const std::string& name, float amount) {
    const VariableValue old = GetVariable(name);
    // The amount is added to the shop part, not to the merged value, and the definition's limits
    // are likewise applied to the shop part alone.
    float x = ConvertToFloat(GetShopVariable(name)) + amount;
    const Definition definition = FindVariableData(name);
    if (definition)
        x = ConvertToFloat(ClampAccordingToDefinition(definition.get(), x));
    StoreShopEntry(name, x, definition.get());
    RegisterShopVariableName(name);
    NotifyVariableChanged(name, old, GetVariable(name), VariableEffectOperation::Add, true);
}

void VariableManager::SubtractShopVariable(const std::string& name, float amount) {
    const VariableValue old = GetVariable(name);
    // The shop part stops at zero: 3 minus 5 leaves 0, and the missing 2 is not taken from the
    // other layers.
    const float x = std::max(ConvertToFloat(GetShopVariable(name)) - amount, 0.0f);
    const Definition definition = FindVariableData(name);
    StoreShopEntry(name, x, definition.get());
    RegisterShopVariableName(name);
    NotifyVariableChanged(name, old, GetVariable(name), VariableEffectOperation::Subtract, true);
}

// Puts the shop layer in memory back to the held one and notifies for each differing entry. It
// writes no "Shop_" key itself.
void VariableManager::RestoreShopLayer(const Values& layer) {
    // The names come from both layers, so entries added since are erased and entries removed since
    // return. Keeping them in a separate list also allows erasing during the loop.
    std::vector<std::string> names = shopEffectVariables.Keys();
    for (const auto& [name, value] : layer)
        if (!shopEffectVariables.Contains(name))
            names.push_back(name);
    for (const std::string& name : names) {
        const VariableValue* was = layer.Find(name);
        const VariableValue* is = shopEffectVariables.Find(name);
        if (was && is && *was == *is)
            continue;
        const VariableValue old = GetVariable(name);
        if (was)
            shopEffectVariables.Set(name, *was);
        else
            shopEffectVariables.Erase(name);
        const VariableValue now = GetVariable(name);
        NotifyVariableChanged(name, old, now, InferNotifyOperationFromMergedTotals(old, now), true);
    }
}

// Puts all three layers back. Values are noted before anything is replaced, since the old totals
// cannot be computed afterwards.
void VariableManager::RestoreLayers(const Layers& held) {
    // Each name that may change back, with its value now.
    std::vector<std::pair<std::string, VariableValue>> before;
    const auto note = [&](const Values& layer) {
        for (const auto& [name, value] : layer)
            if (std::none_of(before.begin(), before.end(), [&](const auto& seen) { return seen.first == name; }))
                before.emplace_back(name, GetVariable(name));
    };
    note(accumulativeVariables);
    note(held.accumulative);
    for (const auto& [chapterId, values] : chapterVariables)
        note(values);
    for (const auto& [chapterId, values] : held.chapters)
        note(values);
    // Both layers are replaced before the first notification, so listeners do not see one restored
    // and the other not. The shop layer still has its present amounts at that point; it follows at
    // the end with its own notifications.
    chapterVariables = held.chapters;
    accumulativeVariables = held.accumulative;
    for (const auto& [name, old] : before) {
        const VariableValue now = GetVariable(name);
        if (!(now == old))
            NotifyVariableChanged(name, old, now, InferNotifyOperationFromMergedTotals(old, now), std::nullopt);
    }
    RestoreShopLayer(held.shop);
}

void VariableManager::StoreShopEntry(const std::string& name, const VariableValue& value,
                                     const VariableData* definition) {
    // The entry is loaded back by this type, so memory holds what a restart will read (7, not 7.5, for an Integer).
    const VariableType type = definition ? definition->type : VariableType::Float;
    const VariableValue typed = ConformToType(value, type);
    shopEffectVariables.Set(name, typed);
    SaveToStorageManager("Shop_" + name, typed, type);
}

// LoadOrphanShopVariables depends on this list. A known name returns early, so repeated changes to
// one variable neither lengthen the list nor write it again. Stored text that is not a JSON array
// is replaced by a new list with just this name.
void VariableManager::RegisterShopVariableName(const std::string& name) {
    JsonResult<Json> parsed = ParseJson(StorageManager::GetString(std::string(ShopVarNamesKey), "[]"));
    Json names = parsed.Ok() && parsed.value.is_array() ? std::move(parsed.value) : Json::array();
    const bool known = std::any_of(names.begin(), names.end(),
                                   [&name](const Json& entry) { return entry.is_string() && entry == name; });
    if (known)
        return;
    names.push_back(name);
    StorageManager::SetString(std::string(ShopVarNamesKey), WriteJson(names));
    StorageManager::Save();
}

// Going from 3 to 5 gives Add and from 5 to 3 gives Subtract. Equal totals, or one that is not a
// number, give Set.
VariableEffectOperation VariableManager::InferNotifyOperationFromMergedTotals(const VariableValue& oldValue,
                                                                              const VariableValue& newValue) {
    float before = 0;
    float after = 0;
    if (!TryParseNotifyNumber(oldValue, before) || !TryParseNotifyNumber(newValue, after))
        return VariableEffectOperation::Set;
    if (after > before)
        return VariableEffectOperation::Add;
    if (after < before)
        return VariableEffectOperation::Subtract;
    return VariableEffectOperation::Set;
}

// The number is read from the value's text, so a string variable holding "12" counts as numeric.
// On false the output argument is left untouched.
bool VariableManager::TryParseNotifyNumber(const VariableValue& value, float& number) {
    if (value.IsNothing())
        return false;
    const std::optional<double> parsed = ParseNumber(value.Text());
    if (!parsed)
        return false;
    number = NarrowToFloat(*parsed);
    return true;
}

// An unknown name gives an empty value. A formula default is not fixed in the current chapter
// here, whereas a plain default is initialized before the parts are read.
VariableValue VariableManager::GetGameVariable(const std::string& name) {
    const Definition definition = FindVariableData(name);
    if (!definition)
        return {};
    const bool isFormula = IsDynamicDefaultFormula(definition.get());
    if (!isFormula)
        EnsureCurrentChapterVariableInitialized(name, *definition);
    const VariableValue accumulative = AccumulativePart(name, *definition, isFormula);
    if (definition->persistenceType != VariablePersistenceType::ChapterConstant)
        return accumulative;
    return AddValues(accumulative, SumOverChapters(name, *definition));
}

VariableValue VariableManager::SumOverChapters(const std::string& name, const VariableData& definition) {
    float sum = 0;
    bool found = false;
    for (const auto& [chapterId, values] : chapterVariables) {
        if (const VariableValue* entry = values.Find(name)) {
            found = true;
            sum += ConvertToFloat(*entry);
        }
    }
    // The flag tells "no chapter has an entry" from "the entries add up to 0"; only the first case
    // uses the default.
    if (!found)
        return DefaultOf(definition);
    // The sum is brought back to the variable's type. Chapter entries of 2 and 3 give 5 for an
    // Integer, "5" as text for a String, and true for a Boolean.
    switch (definition.type) {
    case VariableType::Boolean: return sum > 0;
    case VariableType::Float: return sum;
    case VariableType::Integer: return ToInt32(sum);
    case VariableType::String: return FormatFloat(sum);
    }
    return sum;
}

// Nothing here records that the amounts were applied, so each call adds them again; the caller
// decides when a day has passed. The weekly and monthly versions work alike.
void VariableManager::ApplyDailyFixedValues() {
    ApplyFixedValue(&VariableData::addValueForDay);
}

void VariableManager::ApplyWeeklyFixedValues() {
    ApplyFixedValue(&VariableData::addValueForWeek);
}

void VariableManager::ApplyMonthlyFixedValues() {
    ApplyFixedValue(&VariableData::addValueForMonth);
}

void VariableManager::ApplyNewUserDailyFixedValue(int index) {
    ApplyNewUserFixedValue(&VariableData::newUserAddValueForDay, index);
}

void VariableManager::ApplyNewUserWeeklyFixedValue(int index) {
    ApplyNewUserFixedValue(&VariableData::newUserAddValueForWeek, index);
}

void VariableManager::ApplyNewUserMonthlyFixedValue(int index) {
    ApplyNewUserFixedValue(&VariableData::newUserAddValueForMonth, index);
}

// The member pointer picks which amount to read, so one loop serves all three periods. It runs
// over a copy of the list because AddShopVariable looks names up and notifies, which may replace
// definitions. An amount of 0 is skipped and causes no notification.
void VariableManager::ApplyFixedValue(int VariableData::*selector) {
    const Definitions definitions = _variableDataList;
    for (const Definition& definition : definitions)
        if (const int amount = (*definition).*selector; amount != 0)
            AddShopVariable(definition->name, static_cast<float>(amount));
}

// The index counts from zero and is checked per variable, as their lists may differ in length.
// With amounts {5, 8}, index 1 adds 8 and index 2 adds nothing.
void VariableManager::ApplyNewUserFixedValue(std::vector<int> VariableData::*selector, int index) {
    const Definitions definitions = _variableDataList;
    for (const Definition& definition : definitions) {
        const std::vector<int>& amounts = (*definition).*selector;
        if (index < 0 || static_cast<std::size_t>(index) >= amounts.size())
            continue;
        if (const int amount = amounts[static_cast<std::size_t>(index)]; amount != 0)
            AddShopVariable(definition->name, static_cast<float>(amount));
    }
}

void VariableManager::ResetValueDaily() {
    const Definitions definitions = _variableDataList;
    for (const Definition& definition : definitions) {
        if (!definition->isResetDaily)
            continue;
        // Name, default text and reset value are copied before SetVariable runs, so the
        // notification after it does not depend on the definition.
        const std::string name = definition->name;
        const std::string defaultText = definition->defaultValue;
        const std::int32_t resetValue = definition->resetDailyValue;
        SetVariable(name, resetValue);
        NotifyVariableChanged(name, defaultText.empty() ? VariableValue() : VariableValue(defaultText), resetValue,
                              std::nullopt, std::nullopt);
    }
}

}  // namespace Reelplot
