/*
 * Turns a story expression into a float by rewriting its text step by step until plain arithmetic
 * is left. EvaluateExpression normalizes brackets, drops option labels, puts numbers in place of
 * variable names, resolves the math calls and passes the remainder to ComputeArithmetic. A call's
 * argument goes back through EvaluateExpression, so the two are mutually recursive.
 * ValidateExpression follows a similar path but puts 1 for calls and names, so it reads no
 * variables. Helpers signal trouble by throwing, and EvaluateExpression and ValidateExpression
 * catch it.
 */
#include "story/expression_evaluator.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/regex.h"
#include "engine/text/utf8.h"
#include "story/arithmetic_engine.h"
#include "story/number_text.h"
#include "story/regex_replace.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Reelplot {
namespace {

/// Compiled once a run: every evaluation uses them.
struct EvaluatorPatterns {
    // The word boundary keeps this to a lone capital: nothing matches in "AB:", while "A:力量+1"
    // loses its "A:".
    Regex optionLabel{R"(\b[A-Z]:)"};
    // Digits and underscores may follow the first character but not start a name, so "7" is no
    // name.
    Regex identifier{"[a-zA-Z\\u4e00-\\u9fa5][a-zA-Z0-9\\u4e00-\\u9fa5_]*"};
    // In the five call patterns, group 1 is the argument that ReplaceCalls hands on. It needs at
    // least one character, so "sqrt()" does not match.
    Regex sqrtCall{R"(sqrt\(([^)]+)\))"};
    Regex absCall{R"(abs\(([^)]+)\))"};
    Regex maxCall{R"(max\(([^)]+)\))"};
    Regex minCall{R"(min\(([^)]+)\))"};
    Regex powCall{R"(pow\(([^)]+)\))"};
};

const EvaluatorPatterns& Patterns() {
    return RunState<EvaluatorPatterns>();
}

// Carries a failed match or computation up to the catch in EvaluateExpression, which logs it and
// gives 0, or in ValidateExpression, which answers false.
class EvaluationFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Replaces every call of one function by the number it computes.
std::string ReplaceCalls(const Regex& call, std::string_view text,
                         const std::function<std::string(const std::string&)>& compute) {
    RegexReplaceResult replaced =
        ReplaceEachMatch(call, text, [&compute](const RegexMatch& match) { return compute(match.groups[1].value); });
    if (replaced.failed)
        throw EvaluationFailure("正则匹配失败: " + call.Pattern());
    return std::move(replaced.text);
}

/// The two-argument functions: exactly two parts, else "0".
std::string ComputePair(const std::string& argument, float (*combine)(float, float)) {
    // "max(2+3, 4)" arrives as "2+3, 4": the parts evaluate to 5 and 4, and 5 goes back as text.
    // Three parts, as in "max(1, 2, 3)", give "0" without a log line.
    const std::vector<std::string> parts = Split(argument, ",");
    if (parts.size() != 2)
        return "0";
    // An operand that fails to evaluate counts as 0 here, since EvaluateExpression logs the
    // failure itself instead of throwing.
    const float a = ExpressionEvaluator::EvaluateExpression(Trim(parts[0]));
    const float b = ExpressionEvaluator::EvaluateExpression(Trim(parts[1]));
    return FormatFloat(combine(a, b));
}

/// The names of the text that may be variables, longest first, so that a name goes before a shorter one inside it.
std::vector<std::string> CollectNames(std::string_view text) {
    std::vector<std::string> names = ExpressionEvaluator::VariableNamesIn(text);
    // Length is counted in characters because a Chinese character takes three bytes in UTF-8. The
    // stable sort keeps names of equal length in order of first occurrence.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CharacterCount(a) > CharacterCount(b); });
    return names;
}

/// A name's value; a variable that is only in storage yet is taken in first.
VariableValue LookUp(const std::string& name) {
    // Without a manager the result is nothing, which ReplaceVariables turns into 0 with a warning.
    VariableManager* manager = VariableManager::Instance();
    if (!manager)
        return {};
    VariableValue value = manager->GetVariable(name);
    if (value.IsNothing() && manager->AdoptStoredVariable(name))
        value = manager->GetVariable(name);
    return value;
}

std::string ReplaceWholeName(std::string_view text, const std::string& name, const std::string& replacement) {
    // The lookarounds refuse a name that touches another word character, so replacing "hp" leaves
    // "hp2" alone.
    const Regex standalone("(?<!\\w)" + RegexEscape(name) + "(?!\\w)");
    RegexReplaceResult replaced =
        ReplaceEachMatch(standalone, text, [&replacement](const RegexMatch&) { return replacement; });
    if (replaced.failed)
        throw EvaluationFailure("变量替换失败: " + name);
    return std::move(replaced.text);
}

float Compute(std::string_view prepared, const std::string& original) {
    const ArithmeticResult result = ComputeArithmetic(prepared);
    if (!result.Ok())
        throw EvaluationFailure(result.error);
    // A result with neither error nor value is not treated as a failure: it gives 0, and the
    // warning shows the expression as it was before rewriting.
    if (!result.value) {
        LogWarning("表达式计算结果为空: {}", original);
        return 0;
    }
    return NarrowToFloat(*result.value);
}

}  // namespace

// With 力量 at 5 and 削弱 at 3, "(力量+削弱-7)/0.05" is computed as (5+3-7)/0.05 and gives 20. An empty
// text gives 0 without a log line.
float ExpressionEvaluator::EvaluateExpression(std::string_view expression) {
    if (expression.empty())
        return 0;
    const std::string trimmed = Trim(expression);
    try {
        std::string text = NormalizeExpression(trimmed);
        // Labels must go before variables are replaced; otherwise the "A" of "A:" would be looked
        // up as a variable.
        const RegexReplacement unlabelled = Patterns().optionLabel.Replace(text, "");
        if (unlabelled.failed)
            throw EvaluationFailure("正则匹配失败: " + Patterns().optionLabel.Pattern());
        // Variables come before functions so that call arguments already hold numbers when they
        // are evaluated. The function names survive because VariableNamesIn skips them.
        text = ReplaceVariables(unlabelled.text);
        text = ProcessMathFunctions(text);
        return Compute(text, trimmed);
    } catch (const std::exception& failure) {
        LogError("表达式计算失败: {}, 错误: {}", trimmed, failure.what());
        return 0;
    }
}

// "max(a, 3)+b" becomes "1+b", then "1+1", which computes, so the text is valid. An empty text is
// not.
bool ExpressionEvaluator::ValidateExpression(std::string_view expression) {
    if (expression.empty())
        return false;
    try {
        std::string text = NormalizeExpression(expression);
        if (!HasValidBrackets(text))
            return false;
        // Calls must be collapsed before names are, or "max" would itself be replaced by 1.
        text = ProcessMathFunctionsForValidation(text);
        const RegexReplacement named = Patterns().identifier.Replace(text, "1");
        if (named.failed)
            return false;
        const ArithmeticResult result = ComputeArithmetic(named.text);
        // Both tests matter: a result without a value is invalid here, although Compute accepts it
        // as 0.
        return result.Ok() && result.value.has_value();
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::string> ExpressionEvaluator::VariableNamesIn(std::string_view text) {
    const RegexMatches found = Patterns().identifier.FindAll(text);
    if (found.failed)
        throw EvaluationFailure("正则匹配失败: " + Patterns().identifier.Pattern());
    std::vector<std::string> names;
    for (const RegexMatch& match : found.matches) {
        if (IsMathFunctionOrConstant(match.value))
            continue;
        // Duplicates are compared with letter case, so "HP" and "hp" are two names, whereas the
        // reserved words match in any case.
        if (std::find(names.begin(), names.end(), match.value) == names.end())
            names.push_back(match.value);
    }
    return names;
}

std::string ExpressionEvaluator::NormalizeExpression(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> brackets{{
        {"（", "("},
        {"）", ")"},
        {"｛", "{"},
        {"｝", "}"},
        {"【", "["},
        {"】", "]"},
    }};
    std::string normalized(text);
    // Only brackets are converted; other full-width signs pass through unchanged.
    for (const auto& [wide, narrow] : brackets)
        normalized = ReplaceAll(normalized, wide, narrow);
    return normalized;
}

std::string ExpressionEvaluator::ReplaceVariables(std::string_view text) {
    std::string replaced(text);
    if (replaced.empty())
        return replaced;
    // The names are gathered once from the incoming text, while the replacements build up in
    // `replaced`. A variable that cannot be found becomes 0, so the rest of the expression still
    // computes.
    for (const std::string& name : CollectNames(text)) {
        const VariableValue value = LookUp(name);
        std::string number = "0";
        if (value.IsNothing())
            LogWarning("未找到变量: {}，使用0", name);
        else
            number = FormatFloat(ConvertToFloat(value));
        replaced = ReplaceWholeName(replaced, name, number);
    }
    return replaced;
}

std::string ExpressionEvaluator::ProcessMathFunctions(std::string_view text) {
    // The order decides which nested calls resolve, because each step sees the numbers left by the
    // ones before. In "pow(max(1, 2), 3)" max runs first and leaves "pow(2, 3)", which gives 8.
    std::string processed = ProcessSqrtFunction(text);
    processed = ProcessAbsFunction(processed);
    processed = ProcessMaxFunction(processed);
    processed = ProcessMinFunction(processed);
    return ProcessPowFunction(processed);
}

std::string ExpressionEvaluator::ProcessSqrtFunction(std::string_view text) {
    // The argument may be a whole expression: "sqrt(9+7)" evaluates it to 16 and leaves 4 in the
    // text.
    return ReplaceCalls(Patterns().sqrtCall, text, [](const std::string& argument) {
        return FormatFloat(std::sqrt(EvaluateExpression(argument)));
    });
}

std::string ExpressionEvaluator::ProcessAbsFunction(std::string_view text) {
    return ReplaceCalls(Patterns().absCall, text, [](const std::string& argument) {
        return FormatFloat(std::fabs(EvaluateExpression(argument)));
    });
}

std::string ExpressionEvaluator::ProcessMaxFunction(std::string_view text) {
    return ReplaceCalls(Patterns().maxCall, text, [](const std::string& argument) {
        return ComputePair(argument, [](float a, float b) { return std::max(a, b); });
    });
}

std::string ExpressionEvaluator::ProcessMinFunction(std::string_view text) {
    return ReplaceCalls(Patterns().minCall, text, [](const std::string& argument) {
        return ComputePair(argument, [](float a, float b) { return std::min(a, b); });
    });
}

std::string ExpressionEvaluator::ProcessPowFunction(std::string_view text) {
    return ReplaceCalls(Patterns().powCall, text, [](const std::string& argument) {
        // The power is computed in double and narrowed to float only at the end.
        return ComputePair(argument, [](float a, float b) {
            return NarrowToFloat(std::pow(static_cast<double>(a), static_cast<double>(b)));
        });
    });
}

bool ExpressionEvaluator::IsMathFunctionOrConstant(std::string_view name) {
    static constexpr std::array<std::string_view, 10> reserved{"sin", "cos", "tan", "sqrt", "abs",
                                                               "max", "min", "pow", "pi",   "e"};
    // The whole name must match, so "maximum" and "e1" are still looked up as variables.
    return std::any_of(reserved.begin(), reserved.end(),
                       [name](std::string_view word) { return EqualsIgnoreCase(name, word); });
}

float ExpressionEvaluator::ConvertToFloat(const VariableValue& value) {
    if (value.IsNothing())
        return 0;
    if (value.IsInt())
        return static_cast<float>(value.AsInt());
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsBool())
        return value.AsBool() ? 1.0f : 0.0f;
    // Whatever reaches this line is read as text, and text without a readable number counts as 0.
    return NarrowToFloat(ParseNumber(value.Text()).value_or(0));
}

bool ExpressionEvaluator::HasValidBrackets(std::string_view text) {
    int depth = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        // Full-width brackets take several bytes in UTF-8, so the text is walked by character
        // rather than by byte.
        const Utf8Character character = DecodeUtf8At(text, offset);
        offset += static_cast<std::size_t>(character.length);
        if (character.codePoint == U'(' || character.codePoint == U'（')
            ++depth;
        else if (character.codePoint == U')' || character.codePoint == U'）')
            --depth;
        // The early exit catches ")(", whose final depth would be 0.
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

std::string ExpressionEvaluator::ProcessMathFunctionsForValidation(std::string_view text) {
    std::string processed(text);
    const EvaluatorPatterns& patterns = Patterns();
    // Arguments are dropped unevaluated, so no variable is needed: "pow(a, 2)+1" becomes "1+1".
    for (const Regex* call :
         {&patterns.sqrtCall, &patterns.absCall, &patterns.maxCall, &patterns.minCall, &patterns.powCall}) {
        const RegexReplacement replaced = call->Replace(processed, "1");
        if (replaced.failed)
            throw EvaluationFailure("正则匹配失败: " + call->Pattern());
        processed = replaced.text;
    }
    return processed;
}

}  // namespace Reelplot
