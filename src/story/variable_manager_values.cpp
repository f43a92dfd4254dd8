/*
 * Reads and writes story variables across three layers in memory (accumulative, shop and per
 * chapter), with StorageManager behind them. GetVariable builds a value from the layers or a
 * formula and clamps it; SetVariable clamps and converts a value, then hands it to the layer that
 * the definition's persistence type names. Reading has side effects: it can store a missing
 * default or write a clamped value back, which runs handlers that may read variables again. The
 * setters notify last, so handlers see the finished write.
 */
#include "engine/text/number_rounding.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "story/name_stack_entry.h"
#include "story/number_text.h"
#include "story/variable_manager.h"
#include "story/variable_value_arithmetic.h"

#include <algorithm>
#include <iterator>

namespace Reelplot {

// Unknown names read as nothing. Bound names are answered first and skip definitions, layers and
// clamping.
VariableValue VariableManager::GetVariable(const std::string& name) {
    if (IsBoundName(name))
        return BoundVariableValue(name).value_or(VariableValue());
    const Definition definition = FindVariableData(name);
    if (!definition)
        return {};

    const bool isFormula = IsDynamicDefaultFormula(definition.get());
    if (!isFormula)
        EnsureCurrentChapterVariableInitialized(name, *definition);
    const VariableValue accumulative = AccumulativePart(name, *definition, isFormula);
    const VariableValue* shopEntry = shopEffectVariables.Find(name);
    const VariableValue shop = shopEntry ? *shopEntry : VariableValue();
    const bool isChapterVariable = definition->persistenceType == VariablePersistenceType::ChapterConstant;
    // A ChapterConstant variable reads its chapter layer alone; for the others, 5 accumulative and
    // 3 from the shop read as 8.
    const VariableValue unclamped =
        isChapterVariable ? ChapterPart(name, *definition, isFormula) : AddValues(accumulative, shop);

    // With a shop entry the clamped sum is not written back, because it contains the shop part: 5
    // plus 3 capped at 6 would put 6 in the accumulative layer, and the next read would add the 3
    // again.
    const VariableValue clamped = ClampAccordingToDefinition(definition.get(), unclamped);
    // A formula ignores what is written, so writing its clamped value back would only announce it again and again.
    if (!isFormula && HasAnyClampBound(definition.get()) && !AreValuesEquivalent(clamped, unclamped) &&
        !ShopEffectVariableHasEntry(name))
        WriteBackClampedValue(name, clamped);
    if (IsValueEqualToFour(clamped))
        TraceValueOfFour(name, CurrentChapterId().value_or(""), clamped, "GetVariable");
    return clamped;
}

VariableValue VariableManager::AccumulativePart(const std::string& name, const VariableData& definition,
                                                bool isFormula) {
    const bool isAccumulative = definition.persistenceType == VariablePersistenceType::Accumulative;
    if (isFormula && isAccumulative)
        return EvaluateDynamicDefaultValue(&definition);
    VariableValue entry = AccumulativeEntry(name);
    // The first read fixes the default in memory, without storing or announcing it. For other
    // persistence types a missing entry stays nothing.
    if (!accumulativeVariables.Contains(name) && isAccumulative) {
        entry = DefaultOf(definition);
        accumulativeVariables.Set(name, entry);
    }
    return entry;
}

// Tries the current chapter, then the nearest earlier one, then the default. GetVariable
// initialises the current chapter beforehand, so for a plain variable an earlier chapter counts
// only when the current entry holds nothing. A formula's result replaces whatever was found.
VariableValue VariableManager::ChapterPart(const std::string& name, const VariableData& definition, bool isFormula) {
    const std::optional<std::string> chapterId = CurrentChapterId();
    VariableValue part;
    if (chapterId) {
        part = ChapterEntry(*chapterId, name);
        if (part.IsNothing())
            part = PreviousChaptersEntry(*chapterId, name);
    }
    if (isFormula)
        part = EvaluateDynamicDefaultValue(&definition);
    if (part.IsNothing())
        part = DefaultOf(definition);
    return part;
}

// With c1, c2 and c3 in the list, c1 holding 2 and c2 holding 5, a search from c3 gives 5.
// Presence decides, so an entry that holds nothing ends the search too.
VariableValue VariableManager::PreviousChaptersEntry(const std::string& currentChapterId,
                                                     const std::string& name) const {
    const std::vector<std::string> chapters = ChapterIds();
    const auto current = std::find(chapters.begin(), chapters.end(), currentChapterId);
    if (current == chapters.end())
        return {};  // A chapter outside the list has none before it.
    // The reverse iterator made from current points at the chapter just before it; for the first
    // chapter it equals rend and the loop does not run.
    for (auto earlier = std::make_reverse_iterator(current); earlier != chapters.rend(); ++earlier) {
        const Values* values = chapterVariables.Find(*earlier);
        if (values && values->Contains(name))
            return *values->Find(name);
    }
    return {};
}

void VariableManager::WriteBackClampedValue(const std::string& name, const VariableValue& clamped) {
    // The write announces itself; a handler that reads the variable again must not start another write.
    if (clampWriteBackStack.contains(name))
        return;
    // Must stand before the write: SetVariable notifies handlers, and a GetVariable from one of
    // them can come back here with the same name.
    const NameStackEntry entry(clampWriteBackStack, name);
    SetVariable(name, clamped);
}

void VariableManager::SetVariable(const std::string& name, const VariableValue& value) {
    const Definition definition = FindVariableData(name);
    if (!definition)
        return;
    // The type comes last, so that a clamped number takes it too: for an Integer variable with a
    // maximum of 10, a float 12 ends as the integer 10.
    const VariableValue bounded = ConformToType(ClampAccordingToDefinition(definition.get(), value), definition->type);

    switch (definition->persistenceType) {
    case VariablePersistenceType::Accumulative:
        SetAccumulativeVariable(name, bounded);
        // SetAccumulativeVariable has already stored the value under its own type; this later save
        // settles the key on the definition's type. A text "5" for an Integer variable is stored
        // as a string first, then as the integer 5.
        if (definition->usePlayerPrefs)
            SaveToStorageManager("Accumulative_" + name, bounded, definition->type);
        return;
    case VariablePersistenceType::Shop:
        // The shop entry is what a shop variable reads; the chapter layer would swallow the write.
        SetShopVariableFromWrite(name, *definition, bounded);
        return;
    case VariablePersistenceType::ChapterConstant:
    case VariablePersistenceType::Null: break;
    }
    const std::optional<std::string> chapterId = CurrentChapterId();
    if (!chapterId) {
        LogManager::Info(LogTag::StoryPlayer, "[WebGL变量测试] 章节变量未生效(无当前章节): {} = {}", name,
                         value.Text());
        return;
    }
    SetVariableForCurrentChapter(name, bounded);
    if (definition->usePlayerPrefs)
        SaveToStorageManager(ChapterKey(*chapterId, name), bounded, definition->type);
}

// Handlers get the accumulative entry, not the total: beside a shop part of 3, a change from 5 to
// 6 is announced as that and not as 8 to 9.
void VariableManager::SetAccumulativeVariable(const std::string& name, const VariableValue& value) {
    const VariableValue old = AccumulativeEntry(name);
    const Definition definition = FindVariableData(name);
    const VariableValue bounded = ClampAccordingToDefinition(definition.get(), value);
    accumulativeVariables.Set(name, bounded);
    SaveToStorageManager("Accumulative_" + name, bounded, GetVariableType(bounded));
    NotifyVariableChanged(name, old, bounded, VariableEffectOperation::Set, std::nullopt);
}

void VariableManager::SetVariableForCurrentChapter(const std::string& name, const VariableValue& value) {
    const std::optional<std::string> chapterId = CurrentChapterId();
    if (!chapterId)
        return;
    // Looks at this chapter alone, so the old value is nothing when the chapter has no entry, even
    // if an earlier chapter has one.
    const VariableValue old = ChapterEntry(*chapterId, name);
    const Definition definition = FindVariableData(name);
    const VariableValue bounded = ClampAccordingToDefinition(definition.get(), value);
    PutChapterEntry(*chapterId, name, bounded);
    SaveToStorageManager(ChapterKey(*chapterId, name), bounded, GetVariableType(bounded));
    NotifyVariableChanged(name, old, bounded, VariableEffectOperation::Set, std::nullopt);
}

void VariableManager::SetShopVariableFromWrite(const std::string& name, const VariableData& definition,
                                               const VariableValue& value) {
    const VariableValue* entry = shopEffectVariables.Find(name);
    // Copied before StoreShopEntry runs, since the pointer leads into shopEffectVariables, whose
    // entry may be overwritten or moved.
    const VariableValue old = entry ? *entry : VariableValue();
    StoreShopEntry(name, value, &definition);
    NotifyVariableChanged(name, old, value, VariableEffectOperation::Set, true);
}

void VariableManager::EnsureCurrentChapterVariableInitialized(const std::string& name, const VariableData& definition) {
    if (definition.persistenceType != VariablePersistenceType::ChapterConstant)
        return;
    const std::optional<std::string> chapterId = CurrentChapterId();
    if (!chapterId)
        return;
    // Creates the chapter's set if needed, so that Find on the next line cannot return null.
    chapterVariables.GetOrAdd(*chapterId);
    if (chapterVariables.Find(*chapterId)->Contains(name))
        return;
    const VariableValue initial = DefaultOf(definition);
    PutChapterEntry(*chapterId, name, initial);
    SaveToStorageManager(ChapterKey(*chapterId, name), initial, definition.type);
    if (IsValueEqualToFour(initial))
        TraceValueOfFour(name, *chapterId, initial, "默认值");
}

VariableManager::Values VariableManager::GetAllVariables() {
    Values all;
    // Loops over a copy, as GetVariable may run handlers, and a list changed by them must not
    // upset the loop.
    const Definitions definitions = _variableDataList;
    for (const Definition& definition : definitions)
        if (!all.Contains(definition->name))
            all.Set(definition->name, GetVariable(definition->name));
    return all;
}

VariableValue VariableManager::ChapterEntry(const std::string& chapterId, const std::string& name) const {
    const Values* values = chapterVariables.Find(chapterId);
    const VariableValue* entry = values ? values->Find(name) : nullptr;
    return entry ? *entry : VariableValue();
}

void VariableManager::PutChapterEntry(const std::string& chapterId, const std::string& name,
                                      const VariableValue& value) {
    chapterVariables.GetOrAdd(chapterId).Set(name, value);
}

VariableValue VariableManager::AccumulativeEntry(const std::string& name) const {
    const VariableValue* entry = accumulativeVariables.Find(name);
    return entry ? *entry : VariableValue();
}

bool VariableManager::ShopEffectVariableHasEntry(const std::string& name) const {
    if (name.empty())
        return false;
    // Storage counts as well, so a shop part that is stored but not in memory still holds off the
    // clamp write-back in GetVariable.
    return shopEffectVariables.Contains(name) || StorageManager::HasKey("Shop_" + name);
}

VariableValue VariableManager::ParseValue(std::string_view text, VariableType type) {
    if (text.empty()) {
        switch (type) {
        case VariableType::Float: return 0.0f;
        case VariableType::Integer: return 0;
        case VariableType::Boolean: return false;
        case VariableType::String: return std::string();
        }
    }
    switch (type) {
    case VariableType::Float: return NarrowToFloat(ParseNumberLeniently(text).value_or(0));
    case VariableType::Integer:
        if (const std::optional<std::int32_t> whole = ParseInteger(text))
            return *whole;
        return ToInt32(ParseNumberLeniently(text).value_or(0));
    case VariableType::Boolean:
        // Truth words are tried first, then whole numbers, where nonzero is true; a text that is
        // neither gives false.
        if (const std::optional<bool> truth = ParseBoolean(text))
            return *truth;
        if (const std::optional<std::int32_t> whole = ParseInteger(text))
            return *whole != 0;
        return false;
    case VariableType::String: break;
    }
    return std::string(text);
}

VariableType VariableManager::GetVariableType(const VariableValue& value) {
    return value.Type();
}

float VariableManager::ConvertToFloat(const VariableValue& value) {
    // Qualified, because the bare name would find this member and call itself without end.
    return Reelplot::ConvertToFloat(value);
}

bool VariableManager::IsNumericOrBoolType(VariableType type) {
    return type == VariableType::Boolean || type == VariableType::Integer || type == VariableType::Float;
}

// Booleans, texts and nothing keep their own kind, whatever type is asked for.
VariableValue VariableManager::ConformToType(const VariableValue& value, VariableType type) {
    // Numbers take the definition's type, so that what is stored reads back the way initialisation loads it.
    if (!value.IsInt() && !value.IsFloat())
        return value;
    // A double holds each 32-bit integer exactly, where a float would turn 16777217 into 16777216.
    const double number = value.IsInt() ? value.AsInt() : static_cast<double>(value.AsFloat());
    switch (type) {
    case VariableType::Integer: return value.IsInt() ? value : VariableValue(ToInt32(number));
    case VariableType::Float: return NarrowToFloat(number);
    case VariableType::Boolean: return number != 0;
    case VariableType::String: return value.Text();
    }
    return value;
}

}  // namespace Reelplot
