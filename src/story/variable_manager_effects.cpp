/*
 * Applies variable effects, alone or as a batch: an effect combines a variable's value with an
 * operand and puts the result back into its layer. Coin, battle pass and VIP names go to
 * ApplyBoundEffect. The others pass through ApplyOrdinaryEffect, which finds or makes a
 * definition, computes, bounds and stores. In a batch the layers change at once, so later effects
 * see earlier results, while accumulative and chapter writes to storage wait until the ordinary
 * effects are through.
 */
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/number_rounding.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "story/expression_evaluator.h"
#include "story/number_text.h"
#include "story/variable_manager.h"
#include "story/variable_value_arithmetic.h"

#include <exception>

namespace Reelplot {

/// The accumulative and chapter keys that a batch stores once it is through.
struct VariableManager::EffectBatch {
    // Carries no value: FlushEffectBatch reads it from the layer, so an entry cannot go stale when
    // a later effect changes the variable.
    struct Store {
        std::string key;
        std::string name;
        /// The chapter whose entry is stored; none for the accumulative layer.
        std::optional<std::string> chapterId;
        VariableType type;
    };

    /// A key stored again keeps its place.
    void Collect(Store store) {
        for (Store& collected : stores) {
            if (collected.key == store.key) {
                collected = std::move(store);
                return;
            }
        }
        stores.push_back(std::move(store));
    }

    std::vector<Store> stores;
};

namespace {

enum class BoundName { None, Coin, BattlePassExp, VipLevel };

// These names match in any letter case, "Coin" as well as "COIN", while the names of definitions
// are compared exactly.
BoundName BoundNameOfEffect(const std::string& name) {
    if (ToLower(name) == "coin")
        return BoundName::Coin;
    if (ToUpper(name) == "BPEXP")
        return BoundName::BattlePassExp;
    if (ToLower(name) == "viplevel")
        return BoundName::VipLevel;
    return BoundName::None;
}

// A number outside the enum falls out of the switch. A new operation needs a case here and in
// ApplyOrdinaryEffect, or its effects are dropped.
bool IsKnownEffectOperation(VariableEffectOperation operation) {
    switch (operation) {
    case VariableEffectOperation::Set:
    case VariableEffectOperation::Add:
    case VariableEffectOperation::Subtract:
    case VariableEffectOperation::Multiply:
    case VariableEffectOperation::Divide: return true;
    }
    return false;
}

/// A number as the definition's type.
VariableValue NumberAsType(double x, VariableType type, const std::string& textForString) {
    // A String takes the caller's text instead of the number, so "007" does not turn into "7".
    switch (type) {
    case VariableType::Boolean: return x != 0;
    case VariableType::Integer: return ToInt32(x);
    case VariableType::String: return textForString;
    case VariableType::Float: break;
    }
    return NarrowToFloat(x);
}

}  // namespace

void VariableManager::ApplyEffect(const VariableEffect& given) {
    const VariableEffect effect = given;  // The caller's record may sit in a list that the effect replaces.
    if (effect.variableName.empty()) {
        LogManager::LogWarning("效果为空或变量名为空", LogTag::StoryPlayer);
        return;
    }
    if (BoundNameOfEffect(effect.variableName) != BoundName::None) {
        ApplyBoundEffect(effect);
        return;
    }
    ApplyOrdinaryEffect(effect, nullptr);
}

void VariableManager::ApplyEffectsBatch(const std::vector<VariableEffect>& given) {
    if (given.empty()) {
        LogManager::LogWarning("批量应用效果：效果列表为空", LogTag::StoryPlayer);
        return;
    }
    const std::vector<VariableEffect> effects = given;
    // Order holds within a group but not across groups: coin, hp, coin runs as hp, coin, coin.
    // Ordinary effects thus run before the bound changes of their batch.
    std::vector<VariableEffect> ordinary, coin, battlePassExp, vipLevel;
    for (const VariableEffect& effect : effects) {
        if (effect.variableName.empty()) {
            LogManager::LogWarning("批量应用效果：跳过空效果", LogTag::StoryPlayer);
            continue;
        }
        switch (BoundNameOfEffect(effect.variableName)) {
        case BoundName::Coin: coin.push_back(effect); break;
        case BoundName::BattlePassExp: battlePassExp.push_back(effect); break;
        case BoundName::VipLevel: vipLevel.push_back(effect); break;
        case BoundName::None: ordinary.push_back(effect); break;
        }
    }

    EffectBatch batch;
    for (const VariableEffect& effect : ordinary)
        ApplyOrdinaryEffect(effect, &batch);
    if (!batch.stores.empty())
        FlushEffectBatch(batch);
    for (const std::vector<VariableEffect>* group : {&coin, &battlePassExp, &vipLevel})
        for (const VariableEffect& effect : *group)
            ApplyBoundEffect(effect);
}

void VariableManager::FlushEffectBatch(const EffectBatch& batch) {
    // Each key gets the layer's final value, whatever the effects did to it on the way.
    for (const EffectBatch::Store& store : batch.stores) {
        // Uses the chapter recorded when the effect ran, not the one that is current now.
        const VariableValue value =
            store.chapterId ? ChapterEntry(*store.chapterId, store.name) : AccumulativeEntry(store.name);
        SaveToStorageManager(store.key, value, store.type);
    }
    StorageManager::Save();
}

// The order of steps matters: the definition names the layer of the old value and the type of the
// operand, and the old value must be read before StoreEffectResult replaces it. A null batch means
// that storage is written without delay.
void VariableManager::ApplyOrdinaryEffect(const VariableEffect& effect, EffectBatch* batch) {
    const std::string& name = effect.variableName;
    const VariableEffectOperation operation = effect.operation;
    // An operation no document defines has no result; applying it would store nothing over the value.
    if (!IsKnownEffectOperation(operation))
        return;
    const Definition definition = DefinitionForEffect(effect);
    const VariableValue before = ValueBeforeEffect(name, *definition);
    // A lone effect takes any expression it has; in a batch the flag decides.
    const bool useExpression = batch ? effect.useExpression && !effect.expression.empty() : !effect.expression.empty();
    const VariableValue operand = EffectOperand(effect, *definition, useExpression);

    VariableValue result;
    switch (operation) {
    case VariableEffectOperation::Set: result = operand; break;
    case VariableEffectOperation::Add: result = AddValues(before, operand); break;
    case VariableEffectOperation::Subtract:
        if (!batch)
            LogManager::Info(LogTag::StoryPlayer, "[流程追踪] ApplyEffect Subtract: 变量={} 扣除值(value解析后)={}",
                             name, operand.TextOrNull());
        result = SmartSubtractValues(name, operand, *definition);
        break;
    case VariableEffectOperation::Multiply: result = MultiplyValues(before, operand); break;
    case VariableEffectOperation::Divide: result = DivideValues(before, operand); break;
    }

    // Bounds come before the type: with a range of 0 to 999, 990 plus 20 makes 1010, is held to
    // 999 and is then converted.
    const VariableValue bounded = ConformToType(ClampAccordingToDefinition(definition.get(), result), definition->type);
    StoreEffectResult(name, *definition, bounded, operation, batch);
    // Read back through GetVariable, so listeners are told what a reader would now get. A Subtract
    // raises no notification from here.
    const VariableValue after = GetVariable(name);
    if (operation != VariableEffectOperation::Subtract)
        NotifyVariableChanged(name, before, after, operation, std::nullopt);
}

// Never returns null, which the caller relies on. Storage is searched before a new definition is
// made, since a fresh one would ignore the saved value and the effect would then overwrite it. The
// new definition takes the effect's persistence type, which picks the layer.
VariableManager::Definition VariableManager::DefinitionForEffect(const VariableEffect& effect) {
    const std::string& name = effect.variableName;
    if (Definition found = FindVariableData(name))
        return found;
    // A value that an earlier run stored for this name is taken in, so that the effect builds on it.
    if (AdoptStoredVariable(name))
        if (Definition adopted = FindLoadedDefinition(name))
            return adopted;
    const int order = static_cast<int>(_variableDataList.size()) + 1;
    return AddVariableDefinition(HiddenDefinition(name, VariableType::Integer, effect.persistenceType, "999", order));
}

// Reads the layer that the definition names, so a value of the same name in another layer is not
// mixed in. Without a current chapter, a chapter variable gives an empty value.
VariableValue VariableManager::ValueBeforeEffect(const std::string& name, const VariableData& definition) {
    switch (definition.persistenceType) {
    case VariablePersistenceType::Shop: return GetShopVariable(name);
    case VariablePersistenceType::Accumulative: return GetGameVariable(name);
    case VariablePersistenceType::Null: return GetVariable(name);
    case VariablePersistenceType::ChapterConstant: break;
    }
    // A chapter variable not read yet in this chapter starts from its default, as a read would.
    if (!IsDynamicDefaultFormula(&definition))
        EnsureCurrentChapterVariableInitialized(name, definition);
    const std::optional<std::string> chapterId = CurrentChapterId();
    return chapterId ? ChapterEntry(*chapterId, name) : VariableValue();
}

// Multiply and Divide keep the fraction even for an Integer variable: "1.5" stays 1.5, where
// converting it to the definition's type first would lose the half before the calculation.
VariableValue VariableManager::EffectOperand(const VariableEffect& effect, const VariableData& definition,
                                             bool useExpression) {
    const bool keepsDecimals =
        effect.operation == VariableEffectOperation::Multiply || effect.operation == VariableEffectOperation::Divide;
    if (useExpression)
        return keepsDecimals ? ParseEffectValuePreserveDecimal(effect.expression)
                             : ParseComplexExpressionEffect(effect);
    return keepsDecimals ? ParseEffectValuePreserveDecimal(effect.value) : ParseEffectValue(effect.value, definition);
}

// Shop results are written to storage at once, even in a batch and for a Subtract. The other
// layers skip a Subtract here and leave the writing to StoreLayerValue. A chapter result is
// dropped when no chapter is current.
void VariableManager::StoreEffectResult(const std::string& name, const VariableData& definition,
                                        const VariableValue& result, VariableEffectOperation operation,
                                        EffectBatch* batch) {
    switch (definition.persistenceType) {
    case VariablePersistenceType::Shop: {
        // The caller clamped before converting to the definition's type, so the converted value is
        // held to the bounds once more.
        const VariableValue bounded = ClampAccordingToDefinition(&definition, result);
        shopEffectVariables.Set(name, bounded);
        SaveToStorageManager("Shop_" + name, bounded, definition.type);
        return;
    }
    case VariablePersistenceType::Accumulative:
        if (operation == VariableEffectOperation::Subtract)
            return;
        accumulativeVariables.Set(name, result);
        StoreLayerValue(name, std::nullopt, result, definition.type, batch);
        return;
    case VariablePersistenceType::ChapterConstant:
    case VariablePersistenceType::Null: {
        if (operation == VariableEffectOperation::Subtract)
            return;
        const std::optional<std::string> chapterId = CurrentChapterId();
        if (!chapterId)
            return;
        PutChapterEntry(*chapterId, name, result);
        StoreLayerValue(name, chapterId, result, definition.type, batch);
        return;
    }
    }
}

// The layer must already hold the value when this is called, because a batch notes only the key
// and reads the value later.
void VariableManager::StoreLayerValue(const std::string& name, const std::optional<std::string>& chapterId,
                                      const VariableValue& value, VariableType type, EffectBatch* batch) {
    const std::string key = chapterId ? ChapterKey(*chapterId, name) : "Accumulative_" + name;
    if (batch)
        batch->Collect({key, name, chapterId, type});
    else
        SaveToStorageManager(key, value, type);
}

// Tries the plain readings before the general one: number, variable name, truth word, literal
// text, expression. For an Integer, "hp" gives the value of a defined hp, while "hp + 5" reaches
// the evaluator. An exception on the way falls back to ParseValue.
VariableValue VariableManager::ParseEffectValue(std::string_view text, const VariableData& definition) {
    const VariableType type = definition.type;
    if (text.empty())
        return ParseValue(text, type);
    const std::string trimmed = Trim(text);
    try {
        if (const std::optional<double> x = ParseNumber(trimmed))
            return NumberAsType(*x, type, std::string(text));
        if (const std::optional<VariableValue> named = ValueOfNamedVariable(trimmed)) {
            const std::string wText = named->Text();
            if (const std::optional<double> x = ParseNumberLeniently(wText))
                return NumberAsType(*x, type, wText);
            if (type == VariableType::String)
                return wText;
            if (type == VariableType::Boolean)
                if (const std::optional<bool> truth = ParseBoolean(wText))
                    return *truth;
        }
        // Words are not arithmetic: "true" sets a flag, "red" names a colour.
        if (type == VariableType::Boolean)
            if (const std::optional<bool> truth = ParseBoolean(trimmed))
                return *truth;
        // A String is computed when its names are known and the expression validates, as "2 + 3"
        // does; "red", with no such variable, is kept as given, blanks included.
        if (type == VariableType::String && !IsComputableOverKnownVariables(trimmed))
            return std::string(text);
        const float x = ExpressionEvaluator::EvaluateExpression(trimmed);
        return NumberAsType(x, type, FormatFloat(x));
    } catch (const std::exception& failure) {
        LogManager::LogWarning("[变量效果] 表达式解析失败，回退 ParseValue: value=" + trimmed +
                                   ", 错误=" + failure.what(),
                               LogTag::StoryPlayer);
        return ParseValue(trimmed, type);
    }
}

// Ignores the definition's type. Empty text and a failed evaluation both give 0, which goes into
// the calculation as the operand.
VariableValue VariableManager::ParseEffectValuePreserveDecimal(std::string_view text) {
    if (text.empty())
        return 0.0f;
    const std::string trimmed = Trim(text);
    try {
        if (const std::optional<double> x = ParseNumber(trimmed))
            return NarrowToFloat(*x);
        if (const std::optional<VariableValue> named = ValueOfNamedVariable(trimmed))
            if (const std::optional<double> x = ParseNumberLeniently(named->Text()))
                return NarrowToFloat(*x);
        return ExpressionEvaluator::EvaluateExpression(trimmed);
    } catch (const std::exception& failure) {
        LogManager::LogWarning("[变量效果] 小数运算值解析失败，回退为0: value=" + trimmed + ", 错误=" + failure.what(),
                               LogTag::StoryPlayer);
        return 0.0f;
    }
}

// A failure gives 0.0f whatever the variable's type and leaves no log line; ApplyOrdinaryEffect
// conforms the final result to the type.
VariableValue VariableManager::ParseComplexExpressionEffect(const VariableEffect& effect) {
    try {
        const float x = ExpressionEvaluator::EvaluateExpression(effect.expression);
        const Definition definition = FindVariableData(effect.variableName);
        return NumberAsType(x, definition ? definition->type : VariableType::Float, FormatFloat(x));
    } catch (const std::exception&) {
        return 0.0f;
    }
}

// Nullopt, for an undefined name or one without a value, sends the parsers on to their next
// reading. The search may reload or adopt definitions, so it can change the loaded list.
std::optional<VariableValue> VariableManager::ValueOfNamedVariable(const std::string& name) {
    Definition definition = FindVariableData(name);
    if (!definition) {
        // FindVariableData may have given up on its refresh interval without trying a fetch; this
        // attempt depends on the fetch interval alone.
        const std::optional<std::vector<VariableData>> reloaded = TryReloadVariableDefinitionsFromConfigThrottled();
        if (reloaded && !reloaded->empty()) {
            ReplaceDefinitions(*reloaded);
            definition = FindLoadedDefinition(name);
        }
    }
    if (!definition && AdoptStoredVariable(name))
        definition = FindLoadedDefinition(name);
    if (!definition)
        return std::nullopt;
    VariableValue value = GetVariable(name);
    if (value.IsNothing())
        return std::nullopt;
    return value;
}

// More than a test: AdoptStoredVariable may add a hidden definition for a name it finds in
// storage. Bound names pass without one, and an exception counts as not computable.
bool VariableManager::IsComputableOverKnownVariables(std::string_view text) {
    try {
        for (const std::string& name : ExpressionEvaluator::VariableNamesIn(text))
            if (!IsBoundName(name) && !AdoptStoredVariable(name))
                return false;
    } catch (const std::exception&) {
        return false;
    }
    return ExpressionEvaluator::ValidateExpression(text);
}

}  // namespace Reelplot
