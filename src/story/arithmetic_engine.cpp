/*
 * Evaluates a text of arithmetic directly while parsing it, without building a tree. Each
 * precedence level is a method that calls the next tighter one and folds results from left to
 * right, and a bracket starts again at the loosest level. Errors travel as an exception private to
 * this code, which ComputeArithmetic turns into the result's error text. Comparison results carry
 * a mark that keeps them out of further arithmetic.
 */
#include "story/arithmetic_engine.h"

#include "engine/text/utf8.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Reelplot {
namespace {

// isTruth marks the result of a comparison. Results built from a number alone leave it false,
// which is how arithmetic yields plain numbers.
struct Operand {
    double value = 0;
    bool isTruth = false;
};

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A recursive descent over the text: comparison < sum < product < sign < number or bracket.
class Parser {
public:
    explicit Parser(std::string_view text) : text(text) {}

    bool AtEnd() {
        SkipBlanks();
        return position >= text.size();
    }

    // The whole text must be used up: "2 3" reads the 2, then fails at position 2. Positions are
    // byte offsets counted from 0.
    Operand Whole() {
        Operand result = Comparison();
        if (!AtEnd())
            throw Failure(fmt::format("无法识别的内容 \"{}\" (位置 {})", Rest(), position));
        return result;
    }

private:
    /// Bounds the recursion, so that a text of a thousand brackets fails instead of exhausting the stack.
    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser(parser) {
            // If this throws, the destructor does not run and depth stays raised, which has no
            // effect because a Failure ends the whole parse.
            if (++parser.depth > maxDepth)
                throw Failure("嵌套层数过多");
        }
        ~Nesting() { --parser.depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser;
    };

    static constexpr int maxDepth = 256;

    // A single comparison returns its truth value, but a chain is refused: in "1<2<3" the first
    // result becomes the left side of the second comparison, and Number rejects it.
    Operand Comparison() {
        Operand left = Sum();
        while (true) {
            const std::string_view comparison = TakeComparison();
            if (comparison.empty())
                return left;
            const Operand right = Sum();
            left = Compare(comparison, Number(left), Number(right));
        }
    }

    Operand Sum() {
        // Folding in a loop makes the operators group to the left: "10-4-3" is (10-4)-3 = 3, not
        // 9.
        Operand left = Product();
        while (true) {
            if (Take('+'))
                left = {Number(left) + Number(Product())};
            else if (Take('-'))
                left = {Number(left) - Number(Product())};
            else
                return left;
        }
    }

    Operand Product() {
        Operand left = Sign();
        while (true) {
            if (Take('*')) {
                left = {Number(left) * Number(Sign())};
            } else if (Take('/')) {
                // The right side is read through Sign, so "6/-2" works and gives -3. The zero test
                // has to come before the division, which would otherwise yield an infinity or NaN
                // instead of an error.
                const double divisor = Number(Sign());
                if (divisor == 0)
                    throw Failure("除数为零");
                left = {Number(left) / divisor};
            } else if (Take('%')) {
                const double divisor = Number(Sign());
                if (divisor == 0)
                    throw Failure("除数为零");
                // The remainder takes the sign of the left side and accepts fractions: "-7%3"
                // gives -1 and "5.5%2" gives 1.5.
                left = {std::fmod(Number(left), divisor)};
            } else {
                return left;
            }
        }
    }

    Operand Sign() {
        // Every sign and every bracket recurses through this method, so counting here bounds both.
        // A number inside 255 brackets uses 256 levels and passes; one more bracket fails. A long
        // flat sum such as "1+1+1" does not add depth.
        const Nesting nesting(*this);
        if (Take('-'))
            return {-Number(Sign())};
        if (Take('+'))
            return {Number(Sign())};
        return Primary();
    }

    Operand Primary() {
        if (Take('(')) {
            // The truth mark survives the brackets, so "(1<2)" is still a truth value and
            // "(1<2)+1" fails.
            Operand inner = Comparison();
            if (!Take(')'))
                throw Failure("缺少右括号");
            return inner;
        }
        return {NumberLiteral()};
    }

    double NumberLiteral() {
        SkipBlanks();
        const std::size_t start = position;
        while (position < text.size() && IsDigit(text[position]))
            ++position;
        if (position < text.size() && text[position] == '.') {
            ++position;
            while (position < text.size() && IsDigit(text[position]))
                ++position;
        }
        const std::size_t mantissaEnd = position;
        // Digits may be missing on one side of the point, so ".5" and "5." are numbers, but a lone
        // "." is not.
        if (mantissaEnd == start || (mantissaEnd - start == 1 && text[start] == '.')) {
            // Going back to the start lets the message quote the text from there. "1+" has nothing
            // left and is reported as incomplete instead.
            position = start;
            throw Failure(AtEnd() ? std::string("表达式不完整") : fmt::format("无法识别的内容 \"{}\"", Rest()));
        }
        if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
            // The exponent is scanned with its own index, and position moves only once digits are
            // found. "2e3" gives 2000, while "2e" fails with a message that quotes from the "e".
            std::size_t exponent = position + 1;
            if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
                ++exponent;
            const std::size_t digitsStart = exponent;
            while (exponent < text.size() && IsDigit(text[exponent]))
                ++exponent;
            if (exponent == digitsStart)
                throw Failure(fmt::format("无法识别的内容 \"{}\"", Rest()));
            position = exponent;
        }
        double value = 0;
        const std::string_view literal = text.substr(start, position - start);
        const auto [stop, error] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
        if (error == std::errc::result_out_of_range)
            return HUGE_VAL;
        if (error != std::errc() || stop != literal.data() + literal.size())
            throw Failure(fmt::format("无法识别的数字 \"{}\"", literal));
        return value;
    }

    static Operand Compare(std::string_view comparison, double left, double right) {
        bool holds = false;
        // Equality is exact on doubles, with no tolerance: "0.1+0.2=0.3" gives 0.
        if (comparison == "=")
            holds = left == right;
        else if (comparison == "<>")
            holds = left != right;
        else if (comparison == "<=")
            holds = left <= right;
        else if (comparison == ">=")
            holds = left >= right;
        else if (comparison == "<")
            holds = left < right;
        else
            holds = left > right;
        return {holds ? 1.0 : 0.0, true};
    }

    /// A truth value is no operand of arithmetic or of another comparison.
    static double Number(const Operand& operand) {
        if (operand.isTruth)
            throw Failure("比较结果不能参与运算");
        return operand.value;
    }

    std::string_view TakeComparison() {
        SkipBlanks();
        // The two-character signs must be tried first; otherwise "<=" would be taken as "<" and
        // leave a stray "=" behind.
        for (std::string_view comparison : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (text.substr(position).starts_with(comparison)) {
                // "==" is no comparison of this engine.
                if (comparison == "=" && text.substr(position).starts_with("=="))
                    throw Failure("不支持的运算符 \"==\"");
                position += comparison.size();
                return comparison;
            }
        }
        return {};
    }

    bool Take(char symbol) {
        SkipBlanks();
        if (position < text.size() && text[position] == symbol) {
            ++position;
            return true;
        }
        return false;
    }

    void SkipBlanks() {
        while (position < text.size()) {
            // Blanks are judged by code point and skipped by their length in bytes, so one that
            // takes several bytes is passed over whole.
            const Utf8Character character = DecodeUtf8At(text, position);
            if (!IsWhiteSpace(character.codePoint))
                return;
            position += static_cast<std::size_t>(character.length);
        }
    }

    std::string Rest() const { return CutToCharacters(text.substr(position), 20); }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // This is a view, so the caller's text has to outlive the parser.
    std::string_view text;
    std::size_t position = 0;
    int depth = 0;
};

}  // namespace

ArithmeticResult ComputeArithmetic(std::string_view text) {
    Parser parser(text);
    // A text of nothing but blanks gives neither a value nor an error, so Ok() is true and callers
    // must still test value before reading it.
    if (parser.AtEnd())
        return {};
    try {
        const Operand result = parser.Whole();
        return {.value = result.value, .isTruth = result.isTruth};
    } catch (const Failure& failure) {
        return {.error = failure.what()};
    }
}

}  // namespace Reelplot
