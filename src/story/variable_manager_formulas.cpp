/*
 * Decides whether a variable's default text is a formula and, if it is, computes a value of the
 * variable's type from it. Control enters at DefaultOf: plain text goes straight to ParseValue,
 * while a formula loses its marker and is handed to ExpressionEvaluator. The names being evaluated
 * are held in _dynamicDefaultEvalStack, so a formula that leads back to its own variable ends with
 * the parsed default text instead of recursing without end.
 */
#include "engine/text/letter_case.h"
#include "engine/text/number_rounding.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "story/expression_evaluator.h"
#include "story/name_stack_entry.h"
#include "story/number_text.h"
#include "story/variable_manager.h"

#include <exception>

namespace Reelplot {

bool VariableManager::IsDynamicDefaultFormula(const VariableData* definition) {
    if (!definition || definition->type == VariableType::String || IsEmptyOrWhiteSpace(definition->defaultValue))
        return false;
    const std::string trimmed = Trim(definition->defaultValue);
    if (trimmed.starts_with('=') || StartsWithIgnoreCase(trimmed, "expr:"))
        return true;
    // A signed number holds an operator character too, so plain numbers are ruled out before the
    // operator search: "-5" is a value, "a-5" a formula.
    const std::string compact = RemoveBlanks(trimmed);
    if (ParseNumber(compact) && MatchesPureNumber(compact))
        return false;
    return compact.find_first_of("+-*/()") != std::string::npos;
}

std::string VariableManager::ExtractDynamicDefaultExpression(std::string_view text) {
    if (IsEmptyOrWhiteSpace(text))
        return {};
    const std::string trimmed = Trim(text);
    if (trimmed.starts_with('='))
        return Trim(std::string_view(trimmed).substr(1));
    // The marker is matched without regard to case and takes five characters, so "Expr: a+1"
    // yields "a+1".
    if (StartsWithIgnoreCase(trimmed, "expr:"))
        return Trim(std::string_view(trimmed).substr(5));
    return trimmed;
}

VariableValue VariableManager::EvaluateDynamicDefaultValue(const VariableData* definition) {
    if (!definition)
        return {};
    const std::string& name = definition->name;
    const std::string expression = ExtractDynamicDefaultExpression(definition->defaultValue);
    // A bare "=" or "expr:" leaves nothing to evaluate, so the text goes through ParseValue like a
    // plain default.
    if (expression.empty())
        return ParseValue(definition->defaultValue, definition->type);
    if (_dynamicDefaultEvalStack.contains(name)) {
        LogManager::LogWarning("[变量系统] 检测到默认值公式循环引用: " + name + " -> " + expression,
                               LogTag::StoryPlayer);
        return ParseValue(definition->defaultValue, definition->type);
    }
    // The definition may be replaced while its formula reads other variables; keep what is needed.
    const VariableType type = definition->type;
    const std::string defaultText = definition->defaultValue;
    const NameStackEntry entry(_dynamicDefaultEvalStack, name);
    try {
        const float x = ExpressionEvaluator::EvaluateExpression(expression);
        // The evaluator answers with a float for all types. For a Boolean whatever is not
        // approximately zero counts as true, so -3 gives true just as 1 does.
        switch (type) {
        case VariableType::Boolean: return !ApproximatelyEqual(x, 0);
        case VariableType::Integer: return ToInt32(x);
        case VariableType::Float: return x;
        case VariableType::String: break;
        }
        return ParseValue(defaultText, VariableType::String);
    } catch (const std::exception& failure) {
        LogManager::LogWarning("[变量系统] 默认值公式解析失败: var=" + name + ", expr=" + expression +
                                   ", err=" + failure.what(),
                               LogTag::StoryPlayer);
        return ParseValue(defaultText, type);
    }
}

VariableValue VariableManager::DefaultOf(const VariableData& definition) {
    if (IsDynamicDefaultFormula(&definition))
        return EvaluateDynamicDefaultValue(&definition);
    return ParseValue(definition.defaultValue, definition.type);
}

}  // namespace Reelplot
