#pragma once

#include "story/variable_value.h"

#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// Computes the arithmetic that story documents write over their variables ("(力量+削弱-7)/0.05", "max(a, 3)") to a
/// float. It puts the variables' current values in place of their names, computes sqrt, abs, max, min and pow, and
/// hands the rest to the arithmetic engine. It never fails outward: a problem gives 0 and a line in the engine log.
class ExpressionEvaluator {
public:
    static float EvaluateExpression(std::string_view expression);
    /// Whether the text is well formed, taking every name as a number.
    static bool ValidateExpression(std::string_view expression);
    /// The names in the text that are looked up as variables, each once, in order of first occurrence.
    static std::vector<std::string> VariableNamesIn(std::string_view text);

    /// Full-width brackets become their ASCII forms.
    static std::string NormalizeExpression(std::string_view text);
    static std::string ReplaceVariables(std::string_view text);
    static std::string ProcessMathFunctions(std::string_view text);
    static std::string ProcessSqrtFunction(std::string_view text);
    static std::string ProcessAbsFunction(std::string_view text);
    static std::string ProcessMaxFunction(std::string_view text);
    static std::string ProcessMinFunction(std::string_view text);
    static std::string ProcessPowFunction(std::string_view text);
    /// The names that are never looked up as variables: sin, cos, tan, sqrt, abs, max, min, pow, pi and e, in any case.
    static bool IsMathFunctionOrConstant(std::string_view name);
    /// Nothing is 0, a boolean 1 or 0, a text its number or 0.
    static float ConvertToFloat(const VariableValue& value);
    /// Every "(" is closed, and no ")" comes before its "(".
    static bool HasValidBrackets(std::string_view text);
    static std::string ProcessMathFunctionsForValidation(std::string_view text);
};

}  // namespace Reelplot
