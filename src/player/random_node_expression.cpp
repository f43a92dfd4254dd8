/*
 * Turns a probability text into a weight. CalculateProbability puts the values of story variables
 * in place of their names and hands the text to EvaluateExpression, which resolves parentheses,
 * then products and quotients, then sums and differences. Each stage takes text and gives text
 * back, so intermediate results are written by PlainDecimal in a form that Tokenise reads again.
 * An exception before the arithmetic makes the weight 100, one inside it makes the value 0.
 */
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/random_node_manager.h"
#include "story/variable_manager.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace Reelplot {

namespace {

/// A value written back into an expression: no exponent and no grouping, so that the next pass reads it back.
std::string PlainDecimal(double value) {
    // Six decimals are written, then cut: 2.5 goes from "2.500000" to "2.5", and 100 from
    // "100.000000" over "100." to "100". Zeros are only cut behind a point, so a whole number
    // keeps its own.
    std::string text = Engine::FormatFixed(value, 6);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    // A tiny negative value such as -0.0000001 is rounded to "-0.000000" and cut down to "-0".
    return text == "-0" ? "0" : text;
}

// A negative value keeps its sign in the text: with hp at -3, "10-hp" becomes "10--3", which
// Tokenise reads as 10 minus -3, so the result is 13.
std::string ValueText(const VariableValue& value) {
    if (value.IsInt())
        return Engine::FormatInt(value.AsInt());
    if (value.IsFloat())
        return PlainDecimal(value.AsFloat());
    return value.Text();
}

bool IsLatinLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsIdeograph(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FA5;
}
bool StartsIdentifier(char32_t c) {
    return IsLatinLetter(c) || IsIdeograph(c);
}
bool ContinuesIdentifier(char32_t c) {
    // Digits and "_" may continue a name but not begin one, so the 2 in "2*hp" stays a number.
    return StartsIdentifier(c) || (c >= '0' && c <= '9') || c == '_';
}

// After a successful Tokenise there is one number more than there are operators, and operators[i]
// stands between numbers[i] and numbers[i + 1]. The functions below index by this without
// checking.
struct Tokens {
    std::vector<double> numbers;
    std::vector<char> operators;
};

/// Numbers and the operators between them. A "-" that follows no digit is a sign, and two such signs cancel.
Tokens Tokenise(std::string_view text, std::string_view operatorSet) {
    Tokens tokens;
    std::string buffer;
    bool negative = false;
    const auto endNumber = [&] {
        // Nothing to store is no error yet: "3+" ends with one number and one operator, and the
        // count check after the loop rejects it.
        if (buffer.empty())
            return;
        const std::optional<double> number = Engine::ParseDouble(buffer);
        if (!number)
            throw std::runtime_error("无效的数字: " + buffer);
        tokens.numbers.push_back(negative ? -*number : *number);
        buffer.clear();
        negative = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool afterNumber = i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.');
        // In "5--3" the first "-" follows a digit and is an operator, the second follows "-" and
        // is a sign, which gives the numbers 5 and -3.
        if (c == '-' && !afterNumber) {
            negative = !negative;
        } else if ((c >= '0' && c <= '9') || c == '.') {
            buffer += c;
        } else if (operatorSet.find(c) != std::string_view::npos) {
            endNumber();
            tokens.operators.push_back(c);
        }
    }
    endNumber();
    if (tokens.numbers.empty() || tokens.operators.size() + 1 != tokens.numbers.size())
        throw std::runtime_error("运算符两侧缺少数字");
    return tokens;
}

std::string Write(const Tokens& tokens) {
    std::string text = PlainDecimal(tokens.numbers.front());
    for (std::size_t i = 0; i < tokens.operators.size(); ++i)
        text += tokens.operators[i] + PlainDecimal(tokens.numbers[i + 1]);
    return text;
}

/// A failed division makes the whole pass, and so the expression or the parenthesised part, zero.
struct DivisionByZero {};

}  // namespace

// Case is ignored, so "PI" counts as "pi". ProcessVariableExpression copies such a name unchanged,
// so it does not look up a story variable called "max" or "e".
bool RandomNodeManager::IsMathFunctionOrConstant(const std::string& name) {
    static constexpr std::array<std::string_view, 10> Names = {"sin", "cos", "tan", "sqrt", "abs",
                                                               "max", "min", "pow", "pi",   "e"};
    for (std::string_view known : Names)
        if (Engine::EqualsIgnoreCase(name, known))
            return true;
    return false;
}

std::string RandomNodeManager::ProcessVariableExpression(const std::string& expression) {
    // Whole identifiers only: "hp" must not eat the start of "hpMax".
    std::string result;
    std::size_t offset = 0;
    while (offset < expression.size()) {
        // The text is walked by whole UTF-8 characters, because an ideograph in a name takes
        // several bytes and must not be split.
        const Engine::Utf8Character first = Engine::DecodeUtf8At(expression, offset);
        if (!StartsIdentifier(first.codePoint)) {
            result.append(expression, offset, static_cast<std::size_t>(first.length));
            offset += static_cast<std::size_t>(first.length);
            continue;
        }
        std::size_t end = offset + static_cast<std::size_t>(first.length);
        while (end < expression.size()) {
            const Engine::Utf8Character next = Engine::DecodeUtf8At(expression, end);
            if (!ContinuesIdentifier(next.codePoint))
                break;
            end += static_cast<std::size_t>(next.length);
        }
        const std::string name = expression.substr(offset, end - offset);
        offset = end;
        if (IsMathFunctionOrConstant(name)) {
            result += name;
            continue;
        }
        // The manager is only needed once a name has to be replaced; purely numeric text works
        // without it. CalculateProbability answers the exception with 100.
        VariableManager* variables = VariableManager::Instance();
        if (!variables)
            throw std::runtime_error("VariableManager 不存在");
        const VariableValue value = variables->GetVariable(name);
        if (value.IsNothing()) {
            LogManager::LogWarning("【随机节点】未找到变量: " + name + "，使用0");
            result += "0";
        } else {
            result += ValueText(value);
        }
    }
    return result;
}

float RandomNodeManager::CalculateProbability(const std::string& expression) {
    if (expression.empty()) {
        LogManager::LogWarning("【随机节点】概率表达式为空，返回默认概率100%");
        return 100;
    }
    try {
        std::string text = Engine::Trim(expression);
        text = Engine::ReplaceAll(Engine::ReplaceAll(text, "（", "("), "）", ")");
        // A plain number is returned without a clamp: "250" gives 250 and "-5" gives -5.
        // SelectRandomNode raises negative weights to 0 itself.
        if (const std::optional<float> number = Engine::ParseFloat(text))
            return *number;
        return EvaluateExpression(ProcessVariableExpression(text));
    } catch (const std::exception& failure) {
        LogManager::LogError("【随机节点】计算概率表达式时出错: " + expression + ", 错误: " + failure.what());
        return 100;
    }
}

float RandomNodeManager::EvaluateExpression(const std::string& expression) {
    std::string text;
    // Spaces must go before Tokenise sees the text: in "5 - 3" the "-" follows a space, so it
    // would count as a sign and the digits would run together into -53.
    for (char c : expression)
        if (c != ' ')
            text += c;
    try {
        text = ProcessParentheses(text);
        // A "(" that is still here was not closed. The arithmetic is skipped and the text does not
        // parse as a number, so the value is 0.
        if (text.find('(') == std::string::npos) {
            text = ProcessMultiplicationAndDivision(text);
            text = ProcessAdditionAndSubtraction(text);
        }
        if (const std::optional<double> value = Engine::ParseDouble(text))
            return static_cast<float>(*value);
        LogManager::LogError("【随机节点】无法解析表达式结果: " + text);
        return 0;
    } catch (const std::exception& failure) {
        LogManager::LogError("【随机节点】表达式计算出错: " + text + ", 错误: " + failure.what());
        return 0;
    }
}

std::string RandomNodeManager::ProcessParentheses(const std::string& expression) {
    std::string text = expression;
    for (;;) {
        // The last "(" has no other behind it, so the next ")" closes it. "2*(3+(4-1))" becomes
        // "2*(3+3)", then "2*6". Each pass removes one pair, so the loop ends.
        const std::size_t open = text.rfind('(');
        if (open == std::string::npos)
            return text;
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos)
            return text;  // Left with its "(", which nothing can read.
        const float inner = EvaluateExpression(text.substr(open + 1, close - open - 1));
        text = text.substr(0, open) + PlainDecimal(inner) + text.substr(close + 1);
    }
}

std::string RandomNodeManager::ProcessMultiplicationAndDivision(const std::string& expression) {
    // Sums are left for the next stage, yet "+" and "-" must be in the set to keep numbers apart:
    // without them "2+3*4" would read as 23*4.
    Tokens tokens = Tokenise(expression, "*/+-");
    try {
        std::size_t i = 0;
        while (i < tokens.operators.size()) {
            const char op = tokens.operators[i];
            if (op != '*' && op != '/') {
                ++i;
                continue;
            }
            const double left = tokens.numbers[i];
            const double right = tokens.numbers[i + 1];
            if (op == '/' && right == 0) {
                LogManager::Error(LogTag::General, "【随机节点】除零错误: {} / {}", PlainDecimal(left),
                                  PlainDecimal(right));
                throw DivisionByZero{};
            }
            // The result takes the left number's place and i stays put, so equal ranks are worked
            // out from left to right: "1+12/3*2" goes to 1+4*2 and then to 1+8.
            tokens.numbers[i] = op == '*' ? left * right : left / right;
            tokens.numbers.erase(tokens.numbers.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            tokens.operators.erase(tokens.operators.begin() + static_cast<std::ptrdiff_t>(i));
        }
    } catch (const DivisionByZero&) {
        return "0";
    }
    return Write(tokens);
}

std::string RandomNodeManager::ProcessAdditionAndSubtraction(const std::string& expression) {
    // Products must be resolved by now. "*" is not in this set and would be passed over, so that
    // "2*3" would read as 23.
    const Tokens tokens = Tokenise(expression, "+-");
    double result = tokens.numbers.front();
    for (std::size_t i = 0; i < tokens.operators.size(); ++i)
        result = tokens.operators[i] == '+' ? result + tokens.numbers[i + 1] : result - tokens.numbers[i + 1];
    return PlainDecimal(result);
}

}  // namespace Reelplot
