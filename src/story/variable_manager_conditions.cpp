/*
 * Decides whether a condition on a variable holds. The simple path finds each side as a variable
 * or literal and compares texts for equality and numbers for order; the complex path evaluates the
 * condition's expression as its left side and compares floats. Both read defined variables so that
 * one without a value counts with its default. After the comparison, some conditions are also
 * written to the log as a trace, which doesn't affect the result.
 */
#include "engine/base/run_state.h"
#include "engine/text/number_format.h"
#include "engine/text/regex.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "story/expression_evaluator.h"
#include "story/number_text.h"
#include "story/variable_manager.h"

#include <exception>

namespace Reelplot {
namespace {

struct ConditionPatterns {
    // The name must stand as a whole word before an opening parenthesis, with blanks allowed
    // between: "MAX (" matches, "climax(" and "maxHp" don't.
    Regex function{R"(\b(sqrt|abs|max|min|pow)\s*\()", RegexOptions{.ignoreCase = true}};
};

// A leading minus counts too, so "-5" is reported as having an operator.
bool HasOperatorCharacter(std::string_view text) {
    return text.find_first_of("+-*/()") != std::string_view::npos;
}

bool CallsFunction(std::string_view text) {
    return RunState<ConditionPatterns>().function.IsMatch(text);
}

/// A text that reads as a plain number once its blanks are gone.
bool IsPlainNumber(std::string_view text) {
    const std::string compact = RemoveBlanks(text);
    return ParseNumberLeniently(text).has_value() && MatchesPureNumber(compact);
}

bool CompareNumbers(VariableOperation operation, double left, double right) {
    switch (operation) {
    case VariableOperation::GreaterThan: return left > right;
    case VariableOperation::LessThan: return left < right;
    case VariableOperation::GreaterOrEqual: return left >= right;
    case VariableOperation::LessOrEqual: return left <= right;
    // Equality is left to the callers because they differ: the simple path compares text, the
    // complex one allows a small tolerance.
    case VariableOperation::Equals:
    case VariableOperation::NotEquals: break;
    }
    return false;
}

}  // namespace

bool VariableManager::CheckCondition(const VariableCondition& condition) {
    const bool result = UsesSimplePath(condition) ? CheckSimpleVariableCondition(condition)
                                                  : CheckComplexExpressionCondition(condition);
    if (ShouldLogSingleConditionTrace(condition))
        LogManager::Log(
            [&condition, result] {
                return "[流程追踪] 单次变量判断 条件=" + FormatConditionForLog(condition) +
                       " 结果=" + FormatBool(result);
            },
            LogTag::StoryPlayer);
    return result;
}

// The simple path doesn't read the expression, so it is chosen when the expression is switched off
// or adds nothing. For name "hp" and value "10", expression "hp" goes the simple way and "hp*2"
// the complex way.
bool VariableManager::UsesSimplePath(const VariableCondition& condition) {
    const std::string value = Trim(condition.value);
    const std::string expression = Trim(condition.expression);
    const std::string name = Trim(condition.variableName);
    const bool numeric = IsPureNumericLiteral(value);
    const bool needsLeft = RequiresLeftExpressionEvaluation(condition, expression, name);

    if (numeric && !needsLeft && !name.empty())
        return true;
    if (!condition.useExpression)
        return true;
    // An expression equal to value merely repeats the right side, so the named variable remains
    // the left side; the simple path can still evaluate that value as arithmetic.
    if (condition.expression.empty() || (!name.empty() && expression == name && !HasOperatorCharacter(expression)) ||
        (!condition.variableName.empty() && expression == value))
        return true;
    return IsPlainNumber(expression);
}

// Blanks inside the text are dropped before matching, and an empty text isn't a number.
bool VariableManager::IsPureNumericLiteral(std::string_view trimmed) {
    return !trimmed.empty() && MatchesPureNumber(RemoveBlanks(trimmed));
}

// Expression and name must arrive trimmed, since they are compared as they are.
bool VariableManager::RequiresLeftExpressionEvaluation(const VariableCondition& condition, std::string_view expression,
                                                       std::string_view name) {
    if (!condition.useExpression || expression.empty())
        return false;
    // Without a name, the expression is the only source for the left side.
    if (HasOperatorCharacter(expression) || CallsFunction(expression) || name.empty())
        return true;
    // A bare word needs evaluating only when it differs from the name: name "hp" with expression
    // "mp" does.
    return expression != name;
}

bool VariableManager::CheckSimpleVariableCondition(const VariableCondition& condition) {
    const VariableValue left = SimpleLeftSide(Trim(condition.variableName));
    // The left side has to be found first, because its type decides how a literal on the right is
    // parsed.
    const VariableValue right = SimpleRightSide(Trim(condition.value), left);
    switch (condition.operation) {
    // Equality is by text, so "1" and "1.0" differ here although the complex path would treat them
    // as equal.
    case VariableOperation::Equals: return left.Text() == right.Text();
    case VariableOperation::NotEquals: return left.Text() != right.Text();
    case VariableOperation::GreaterThan:
    case VariableOperation::LessThan:
    case VariableOperation::GreaterOrEqual:
    case VariableOperation::LessOrEqual: {
        const std::optional<double> x = ParseNumberLeniently(left.Text());
        const std::optional<double> y = ParseNumberLeniently(right.Text());
        // If either side isn't numeric, all four ordering operators give false, so "abc" is
        // neither above 3 nor at most 3.
        return x && y && CompareNumbers(condition.operation, *x, *y);
    }
    }
    return false;
}

// Tries the definition, then a bound name, then a stored variable, then values kept without a
// definition. What is still absent becomes 0, so an unknown variable passes a test for at least 0.
VariableValue VariableManager::SimpleLeftSide(const std::string& name) {
    VariableValue left;
    if (const Definition definition = FindVariableData(name))
        left = DefinedValueOrDefault(name, *definition);
    else if (IsBoundName(name))
        left = GetVariable(name);
    else if (AdoptStoredVariable(name))
        left = GetVariable(name);
    else
        left = TryGetVariableValueWithoutDefinition(name).value_or(VariableValue(0));
    return left.IsNothing() ? VariableValue(0) : left;
}

// Variables take precedence over literals: a value that matches a variable's name stands for that
// variable's content, not for the word itself.
VariableValue VariableManager::SimpleRightSide(const std::string& value, const VariableValue& left) {
    if (const Definition definition = FindVariableData(value))
        return DefinedValueOrDefault(value, *definition);
    if (std::optional<VariableValue> raw = TryGetVariableValueWithoutDefinition(value))
        return *raw;
    if (AdoptStoredVariable(value))
        return GetVariable(value);
    // A number compared with arithmetic ("hp > limit - 5") compares with what the arithmetic gives.
    const bool numericLeft = left.IsInt() || left.IsFloat();
    if (numericLeft && (IsComplexExpression(value) || CallsFunction(value)))
        return ExpressionEvaluator::EvaluateExpression(value);
    // Parsing with the left side's type gives both sides a like form, which matters because
    // equality compares their texts.
    const VariableValue literal = ParseValue(value, left.Type());
    // The parsed text may differ from the original value, so it gets one more definition lookup
    // before it counts as plain text.
    if (literal.IsText() && !literal.AsText().empty())
        if (const Definition definition = FindVariableData(literal.AsText()))
            return DefinedValueOrDefault(literal.AsText(), *definition);
    return literal;
}

VariableValue VariableManager::DefinedValueOrDefault(const std::string& name, const VariableData& definition) {
    // Type and default are copied before GetVariable runs, so the fallback doesn't depend on what
    // that call does to the definition.
    const VariableType type = definition.type;
    const std::string defaultText = definition.defaultValue;
    VariableValue value = GetVariable(name);
    return value.IsNothing() ? ParseValue(defaultText, type) : value;
}

std::optional<VariableValue> VariableManager::TryGetVariableValueWithoutDefinition(const std::string& name) {
    if (name.empty())
        return std::nullopt;
    // The bound result is returned even when empty, so an entry of the same name in the stores
    // below is never used in its place.
    if (IsBoundName(name))
        return BoundVariableValue(name);
    // The first store holding the name wins: accumulative, then shop effects, then the current
    // chapter. Values of other chapters aren't searched, and without a current chapter that step
    // is skipped.
    if (const VariableValue* entry = accumulativeVariables.Find(name))
        return *entry;
    if (const VariableValue* entry = shopEffectVariables.Find(name))
        return *entry;
    if (const std::optional<std::string> chapterId = CurrentChapterId())
        if (const Values* values = chapterVariables.Find(*chapterId))
            if (const VariableValue* entry = values->Find(name))
                return *entry;
    return std::nullopt;
}

bool VariableManager::CheckComplexExpressionCondition(const VariableCondition& condition) {
    const std::string value = Trim(condition.value);
    float left = 0;
    try {
        left = ExpressionEvaluator::EvaluateExpression(condition.expression);
    } catch (const std::exception&) {
        // A left side that can't be evaluated fails the condition for every operator, NotEquals
        // included.
        return false;
    }
    float right = 0;
    try {
        // A numeric value skips the evaluator.
        const std::optional<double> literal = ParseNumberLeniently(value);
        right = literal ? NarrowToFloat(*literal) : ExpressionEvaluator::EvaluateExpression(value);
    } catch (const std::exception&) {
        // When the evaluator rejects the text, it gets a second chance as the name of a defined
        // variable, whose value or default must then be numeric.
        const Definition definition = FindVariableData(value);
        if (!definition)
            return false;
        const std::optional<double> named = ParseNumberLeniently(DefinedValueOrDefault(value, *definition).Text());
        if (!named)
            return false;
        right = NarrowToFloat(*named);
    }
    switch (condition.operation) {
    // The tolerance absorbs float rounding, so 0.1 + 0.2 equals 0.3 here. The ordering operators
    // below have no tolerance.
    case VariableOperation::Equals: return ApproximatelyEqual(left, right);
    case VariableOperation::NotEquals: return !ApproximatelyEqual(left, right);
    case VariableOperation::GreaterThan:
    case VariableOperation::LessThan:
    case VariableOperation::GreaterOrEqual:
    case VariableOperation::LessOrEqual: return CompareNumbers(condition.operation, left, right);
    }
    return false;
}

// Traces are kept to conditions without a name, names with no loaded definition, and chapter
// constants; other variables are checked without a trace.
bool VariableManager::ShouldLogSingleConditionTrace(const VariableCondition& condition) {
    if (Trim(condition.variableName).empty())
        return true;
    const Definition definition = FindLoadedDefinition(Trim(condition.variableName));
    return !definition || definition->persistenceType == VariablePersistenceType::ChapterConstant;
}

std::string VariableManager::FormatConditionForLog(const VariableCondition& condition) {
    std::string operation(OperatorSymbol(condition.operation));
    // An operator without a symbol is shown as its number.
    if (operation.empty())
        operation = FormatInt(static_cast<std::int32_t>(condition.operation));
    const bool nameIsEmpty = Trim(condition.variableName).empty();
    // The expression is shown only where it says more than the name. For name "hp" and value "10",
    // expression "hp*2" appears as the left side, while expression "10" gives way to "hp".
    const bool showsExpression = condition.useExpression && !condition.expression.empty() &&
                                 !IsPlainNumber(condition.expression) &&
                                 (nameIsEmpty || Trim(condition.expression) != Trim(condition.value));
    const std::string& left = showsExpression || nameIsEmpty ? condition.expression : condition.variableName;
    return left + " " + operation + " " + condition.value;
}

}  // namespace Reelplot
