/*
 * Computes a choice's label from a text pattern with expressions in braces. Each distinct
 * placeholder is evaluated, formatted, held to 0..100 and then put back into the pattern. A
 * failing expression shows as 0, while a failure of the replacement as a whole falls back to the
 * plain choice text.
 */
#include "engine/base/log.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/number_rounding.h"
#include "engine/text/regex.h"
#include "engine/text/utf8.h"
#include "story/choice_node.h"
#include "story/expression_evaluator.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <exception>
#include <set>

namespace Reelplot {
namespace {

/// A placeholder: a brace of either width and either direction, a computed expression, and again a brace.
const Engine::Regex& PlaceholderPattern() {
    // Compiled once; it holds no state of a run.
    static const Engine::Regex pattern("[{}｛｝]([^}｝]+)[{}｛｝]");
    return pattern;
}

std::string ReplacePlaceholders(const std::string& pattern, VariableManager* variableManager) {
    const Engine::RegexMatches found = PlaceholderPattern().FindAll(pattern);
    if (found.failed)
        throw std::runtime_error("placeholder search failed");
    std::string label = pattern;
    // Keyed by the whole match, braces included, so the same expression in ASCII and in full-width
    // braces is computed once for each form.
    std::set<std::string> done;
    for (const Engine::RegexMatch& match : found.matches) {
        // The same placeholder again was replaced everywhere by the first.
        if (!done.insert(match.value).second)
            continue;
        const std::string value = ChoiceNode::ApplyRangeLimitToExpressionResult(
            ChoiceNode::CalculateExpression(Engine::Trim(match.groups[1].value), variableManager));
        // The braces belong to the match and vanish with it: "{a}%" with a at 42 becomes "42%".
        label = Engine::ReplaceAll(label, match.value, value);
    }
    return label;
}

}  // namespace

std::string ChoiceNode::GetDynamicChoiceText(VariableManager* variableManager) const {
    if (!hasDynamicText || dynamicTextPattern.empty())
        return choiceText;
    if (!variableManager)
        variableManager = VariableManager::Instance();
    try {
        return ReplacePlaceholders(dynamicTextPattern, variableManager);
    } catch (const std::exception& failure) {
        Engine::LogError("【动态文本】计算失败: {}, 错误: {}", dynamicTextPattern, failure.what());
        return choiceText;
    }
}

std::string ChoiceNode::CalculateExpression(std::string_view expression, VariableManager*) {
    // The evaluator reads the running variable store itself.
    try {
        const float value = ExpressionEvaluator::EvaluateExpression(std::string(expression));
        // 42.0 gives "42", while 3.14 fails the comparison and gives "3.1".
        if (static_cast<double>(value) == Engine::ToInt32(value))
            return Engine::FormatInt(Engine::ToInt32(value));
        return Engine::FormatFixed(value, 1);
    } catch (const std::exception& failure) {
        Engine::LogError("【动态文本】表达式计算失败: {}, 错误: {}", expression, failure.what());
        return "0";
    }
}

std::string ChoiceNode::ApplyRangeLimitToExpressionResult(std::string_view expressionResult) {
    const std::optional<double> parsed = Engine::ParseDouble(expressionResult);
    if (expressionResult.empty() || !parsed)
        return std::string(expressionResult);
    const double clamped = std::clamp(*parsed, 0.0, 100.0);
    std::string oneDecimal = Engine::FormatFixed(clamped, 1);
    // The test is on the rounded text, so 49.97 arrives here as "50.0". Rounding the number again
    // gives 50, where truncating it would give 49. An input of 250 is clamped first and gives
    // "100".
    if (oneDecimal.ends_with(".0"))
        return Engine::FormatInt(Engine::ToInt32(Engine::RoundHalfAwayFromZero(clamped)));
    return oneDecimal;
}

}  // namespace Reelplot
