/*
 * Evaluates condition texts such as "a > 1 & b == 2 | c < 3" to true or false. The text is split
 * at '|' into alternatives and these at '&' into parts that must all hold, so '&' binds tighter. A
 * part wholly in brackets goes back to the top as an expression of its own; any other is cut into
 * left side, operator and right side and handed to CheckCondition.
 */
#include "engine/base/run_state.h"
#include "engine/text/regex.h"
#include "engine/text/utf8.h"
#include "story/number_text.h"
#include "story/variable_manager.h"

#include <array>
#include <exception>
#include <utility>

namespace Reelplot {
namespace {

// The left side is captured lazily, so the cut falls at the first place where the operator occurs.
// The lookahead keeps a lone > or < from taking the first half of >= or <=.
struct MonitorPatterns {
    /// In the order they are tried: the two-character operators before the one-character ones.
    std::array<std::pair<Regex, VariableOperation>, 6> comparisons{{
        {Regex(R"(^(.*?)\s*>=\s*(.*)$)"), VariableOperation::GreaterOrEqual},
        {Regex(R"(^(.*?)\s*<=\s*(.*)$)"), VariableOperation::LessOrEqual},
        {Regex(R"(^(.*?)\s*==\s*(.*)$)"), VariableOperation::Equals},
        {Regex(R"(^(.*?)\s*!=\s*(.*)$)"), VariableOperation::NotEquals},
        {Regex(R"(^(.*?)\s*>\s*(?!\s*=)(.*)$)"), VariableOperation::GreaterThan},
        {Regex(R"(^(.*?)\s*<\s*(?!\s*=)(.*)$)"), VariableOperation::LessThan},
    }};
    // A name starts with a letter, an underscore or a Chinese character and may have digits only
    // after that, so "2*gold+1" yields "gold".
    Regex variableName{"[\\u4e00-\\u9fa5a-zA-Z_][\\u4e00-\\u9fa5a-zA-Z0-9_]*"};
};

const MonitorPatterns& Patterns() {
    return RunState<MonitorPatterns>();
}

/// "(…)" whose first bracket closes only at the very end.
bool IsWhollyBracketed(std::string_view piece) {
    if (piece.size() < 2 || piece.front() != '(' || piece.back() != ')')
        return false;
    int depth = 0;
    // Looking at the two ends is not enough: "(a+b)>(c)" starts and ends with brackets, but its
    // first one closes at index 4 and not at 8, so it is a comparison and not a group.
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '(')
            ++depth;
        else if (piece[i] == ')' && --depth == 0)
            return i == piece.size() - 1;
    }
    return false;
}

}  // namespace

// The first alternative that holds ends the search. An exception makes the whole expression false,
// and alternatives after the failing one are not tried.
bool VariableManager::EvaluateCompleteMonitorExpression(std::string_view expression) {
    if (expression.empty())
        return false;
    try {
        for (const std::string& term : SplitByOperator(expression, '|')) {
            const std::string trimmed = Trim(term);
            if (!trimmed.empty() && EvaluateMonitorTerm(trimmed))
                return true;
        }
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

bool VariableManager::EvaluateMonitorTerm(std::string_view term) {
    for (const std::string& piece : SplitByOperator(term, '&')) {
        const std::string trimmed = Trim(piece);
        // Blank parts are passed over, so "a > 1 & " depends on a > 1 alone.
        if (trimmed.empty())
            continue;
        // A bracketed group is an expression of its own: "(a > 1 | b > 2) & c == 3".
        const bool holds =
            IsWhollyBracketed(trimmed) ? EvaluateBracketedGroup(trimmed) : EvaluateSingleCondition(trimmed);
        if (!holds)
            return false;
    }
    return true;
}

bool VariableManager::EvaluateBracketedGroup(std::string_view group) {
    // Groups nest no deeper than an author writes them; a text of thousands would exhaust the stack.
    constexpr int maxNesting = 32;
    if (monitorNesting >= maxNesting)
        return false;
    // The count covers all groups currently open, across the recursion. A standard exception
    // inside the group is caught by EvaluateCompleteMonitorExpression, so the decrement is still
    // reached.
    ++monitorNesting;
    const bool holds = EvaluateCompleteMonitorExpression(group.substr(1, group.size() - 2));
    --monitorNesting;
    return holds;
}

// Cuts only outside brackets: "(a|b)|c" at '|' gives "(a|b)" and "c". Empty pieces are dropped,
// which lets "||" and "&&" work like their single forms.
std::vector<std::string> VariableManager::SplitByOperator(std::string_view text, char separator) {
    // Brackets and separators are single bytes, which no byte inside a longer UTF-8 character equals.
    std::vector<std::string> pieces;
    std::string current;
    int depth = 0;
    for (const char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (c == separator && depth == 0) {
            if (!current.empty())
                pieces.push_back(std::move(current));
            // A moved-from string has no specified content, so it is cleared before the next piece
            // is collected.
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.empty())
        pieces.push_back(std::move(current));
    // Empty text, or text made up of separators alone, comes back whole, so callers get at least
    // one piece.
    if (pieces.empty())
        pieces.emplace_back(text);
    return pieces;
}

// The first pattern that matches decides, even if the resulting condition is false. Text without a
// comparison operator is false.
bool VariableManager::EvaluateSingleCondition(std::string_view text) {
    if (text.empty())
        return false;
    const std::string trimmed = Trim(text);
    for (const auto& [pattern, operation] : Patterns().comparisons) {
        const RegexMatch match = pattern.Search(trimmed);
        if (!match.success)
            continue;
        const std::string left = Trim(match.groups[1].value);
        const std::string right = Trim(match.groups[2].value);
        VariableCondition condition;
        condition.operation = operation;
        condition.value = right;
        const bool leftIsComplex = IsComplexExpression(left);
        // For "gold*2 > 10" the expression is "gold*2" and the variable name "gold". If only the
        // right side is complex, the left side serves as both expression and name.
        if (leftIsComplex || IsComplexExpression(right)) {
            condition.expression = left;
            condition.useExpression = true;
            condition.variableName = leftIsComplex ? ExtractFirstVariableName(left).value_or("表达式结果") : left;
        } else {
            condition.variableName = left;
        }
        return CheckCondition(condition);
    }
    return false;
}

bool VariableManager::IsComplexExpression(std::string_view text) {
    if (text.empty())
        return false;
    const std::string trimmed = Trim(text);
    // Numbers are excluded first, because the minus in "-5" would otherwise make it look like a
    // calculation.
    return !ParseNumberLeniently(trimmed) && trimmed.find_first_of("+-*/()") != std::string::npos;
}

std::optional<std::string> VariableManager::ExtractFirstVariableName(std::string_view text) {
    const RegexMatch match = Patterns().variableName.Search(text);
    if (!match.success)
        return std::nullopt;
    return match.value;
}

}  // namespace Reelplot
