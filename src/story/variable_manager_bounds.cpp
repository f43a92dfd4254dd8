/*
 * Works out the lower and upper limits of variables and pulls values inside them. A limit is text,
 * either a number or something to look up as a variable, so resolving one can lead into
 * GetVariable; the shared boundResolutionStack ends circular references. Changing a limit updates
 * the definition, stores the text, then clamps the current value, and stored limits can later be
 * laid over the definitions again.
 */
#include "engine/text/number_rounding.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "story/name_stack_entry.h"
#include "story/number_text.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <exception>
#include <limits>

namespace Reelplot {
namespace {

constexpr float defaultMaximum = 1000000;
constexpr double infinity = std::numeric_limits<double>::infinity();

bool IsMissingBound(const std::string& text) {
    return IsEmptyOrWhiteSpace(text);
}

}  // namespace

// A blank maximum gives 1000000 here, while ClampAccordingToDefinition treats blank as unlimited.
// Clamping meets the default only when the text is present but can't be resolved.
float VariableManager::GetResolvedMaxValue(const VariableData* definition) {
    return ResolveBound(definition, BoundSide::Max, defaultMaximum);
}

float VariableManager::GetResolvedMinValue(const VariableData* definition) {
    return ResolveBound(definition, BoundSide::Min, -std::numeric_limits<float>::infinity());
}

float VariableManager::ResolveBound(const VariableData* definition, BoundSide side, float fallback) {
    if (!definition)
        return fallback;
    const std::string bound = side == BoundSide::Max ? definition->maxValue : definition->minValue;
    if (IsMissingBound(bound))
        return fallback;
    // Numbers are tried first, so a limit that reads as a number is never looked up as a variable.
    if (const std::optional<double> number = ParseNumberLeniently(bound))
        return NarrowToFloat(*number);
    // A bound that reaches back to its own variable counts as absent the second time round.
    const std::string owner = definition->name;
    if (boundResolutionStack.contains(owner))
        return fallback;
    VariableValue value;
    {
        // The block ends the entry's lifetime right after the lookup, while value outlives it.
        const NameStackEntry entry(boundResolutionStack, owner);
        value = GetVariable(bound);
    }
    if (const std::optional<double> number = ParseNumberLeniently(value.Text()))
        return NarrowToFloat(*number);
    return fallback;
}

// Null definitions, absent values, String variables and text that isn't numeric come back
// untouched.
VariableValue VariableManager::ClampAccordingToDefinition(const VariableData* definition, const VariableValue& value) {
    if (!definition || value.IsNothing() || definition->type == VariableType::String)
        return value;
    const std::optional<double> number = ParseNumberLeniently(value.Text());
    if (!number)
        return value;
    const bool noMinimum = IsMissingBound(definition->minValue);
    const bool noMaximum = IsMissingBound(definition->maxValue);
    // A variable whose own limit is being resolved is returned unclamped; going on would clamp it
    // against fallback limits.
    if ((noMinimum && noMaximum) || boundResolutionStack.contains(definition->name))
        return value;

    const VariableType type = definition->type;
    double low = noMinimum ? -infinity : GetResolvedMinValue(definition);
    double high = noMaximum ? infinity : GetResolvedMaxValue(definition);
    // std::clamp requires low not to exceed high, so minimum 10 with maximum 5 is taken as the
    // range 5 to 10.
    if (high < low)
        std::swap(low, high);
    const double x = std::clamp(*number, low, high);
    // The result takes the declared type, not that of the incoming value: text "12" in an Integer
    // variable with maximum 10 becomes the integer 10.
    switch (type) {
    case VariableType::Boolean: return x != 0;
    case VariableType::Float: return NarrowToFloat(x);
    case VariableType::Integer: return ToInt32(x);
    case VariableType::String: break;
    }
    return value;
}

bool VariableManager::HasAnyClampBound(const VariableData* definition) {
    return definition && (!IsMissingBound(definition->minValue) || !IsMissingBound(definition->maxValue));
}

// An absent value matches only another absent one, not 0. Two numeric texts are compared
// approximately as floats, so "1" and "1.0" match; otherwise the texts must be identical.
bool VariableManager::AreValuesEquivalent(const VariableValue& a, const VariableValue& b) {
    if (a.IsNothing() || b.IsNothing())
        return a.IsNothing() && b.IsNothing();
    const std::optional<double> x = ParseNumberLeniently(a.Text());
    const std::optional<double> y = ParseNumberLeniently(b.Text());
    if (x && y)
        return ApproximatelyEqual(NarrowToFloat(*x), NarrowToFloat(*y));
    return a.Text() == b.Text();
}

void VariableManager::SetVariableMax(const std::string& name, const std::string& maxValue) {
    SetVariableBound(name, maxValue, BoundSide::Max);
}

void VariableManager::SetVariableMin(const std::string& name, const std::string& minValue) {
    SetVariableBound(name, minValue, BoundSide::Min);
}

// The definition is changed before clamping so that the new limit applies at once. An unknown name
// stores nothing.
void VariableManager::SetVariableBound(const std::string& name, const std::string& text, BoundSide side) {
    const Definition definition = FindVariableData(name);
    if (!definition)
        return;
    (side == BoundSide::Max ? definition->maxValue : definition->minValue) = text;
    StorageManager::SetString((side == BoundSide::Max ? "VarMax_" : "VarMin_") + name, text);
    StorageManager::Save();

    const VariableValue old = GetVariable(name);
    const VariableValue clamped = ClampAccordingToDefinition(definition.get(), old);
    // With a value of 80, a maximum of 50 writes 50. A maximum of 100 writes nothing, but
    // listeners are still notified, with equal old and new values.
    if (!old.IsNothing() && old.Text() != clamped.Text())
        SetVariable(name, clamped);
    else
        NotifyVariableChanged(name, old, old, std::nullopt, std::nullopt);
}

void VariableManager::ApplyPersistedVariableBounds() {
    ApplyStoredBounds(_variableDataList);
}

void VariableManager::ApplyStoredBounds(const Definitions& definitions) {
    for (const Definition& definition : definitions) {
        const std::string name = definition->name;
        // The try sits inside the loop, so a failed read costs one definition its remaining stored
        // limit and the others are still processed.
        try {
            if (StorageManager::HasKey("VarMax_" + name))
                definition->maxValue = StorageManager::GetString("VarMax_" + name, definition->maxValue);
            if (StorageManager::HasKey("VarMin_" + name))
                definition->minValue = StorageManager::GetString("VarMin_" + name, definition->minValue);
        } catch (const std::exception& failure) {
            LogManager::LogWarning("【变量管理器】读取持久化阈值失败（" + name + "）：" + failure.what(),
                                   LogTag::General);
        }
    }
}

// Reads the limit as a number only. A minimum that names another variable gives 0 here, whereas
// GetResolvedMinValue would look it up.
float VariableManager::GetGameVariableMinValue(const std::string& name) const {
    const Definition definition = FindLoadedDefinition(name);
    if (!definition || definition->minValue.empty())
        return 0;
    return NarrowToFloat(ParseNumberLeniently(definition->minValue).value_or(0));
}

}  // namespace Reelplot
