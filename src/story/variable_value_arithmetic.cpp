/*
 * Chooses how two values combine from their kinds, then does the arithmetic. The four public
 * operations hand their operator to Combine, which tests the kinds in a fixed order and passes
 * plain numbers to IntegerResult or FloatResult. No state is kept between calls. ConvertToFloat
 * stands apart and turns one value into a number on its own.
 */
#include "story/variable_value_arithmetic.h"

#include "story/number_text.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace Reelplot {
namespace {

enum class Arithmetic { Add, Subtract, Multiply, Divide };

std::int32_t Wrap(std::uint32_t bits) {
    return static_cast<std::int32_t>(bits);
}

// Works on unsigned copies because signed overflow is undefined in C++, while unsigned overflow
// wraps: 2147483647 + 1 gives -2147483648.
std::int32_t IntegerResult(Arithmetic operation, std::int32_t a, std::int32_t b) {
    const auto ua = static_cast<std::uint32_t>(a);
    const auto ub = static_cast<std::uint32_t>(b);
    switch (operation) {
    case Arithmetic::Add: return Wrap(ua + ub);
    case Arithmetic::Subtract: return Wrap(ua - ub);
    case Arithmetic::Multiply: return Wrap(ua * ub);
    case Arithmetic::Divide:
        if (b == 0)
            return 0;
        if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
            return a;  // The one quotient that does not fit wraps back onto itself.
        return a / b;
    }
    return 0;
}

float FloatResult(Arithmetic operation, float a, float b) {
    switch (operation) {
    case Arithmetic::Add: return a + b;
    case Arithmetic::Subtract: return a - b;
    case Arithmetic::Multiply: return a * b;
    // Dividing by 0.0 or -0.0 gives 0 instead of an infinity or NaN.
    case Arithmetic::Divide: return b == 0 ? 0.0f : a / b;
    }
    return 0;
}

VariableValue Combine(Arithmetic operation, const VariableValue& a, const VariableValue& b) {
    // Tested before the operation is looked at, so nothing minus 5 is 5, not -5.
    if (a.IsNothing())
        return b;
    if (b.IsNothing())
        return a;
    if (a.IsInt() && b.IsInt())
        return IntegerResult(operation, a.AsInt(), b.AsInt());
    if (a.IsFloat() && b.IsFloat())
        return FloatResult(operation, a.AsFloat(), b.AsFloat());
    if (operation == Arithmetic::Add && a.IsBool() && b.IsBool())
        return a.AsBool() || b.AsBool();
    // Mixed kinds, such as an integer with a float, are matched through their text, as are
    // booleans under any operation but Add.
    const std::optional<double> x = ParseNumberLeniently(a.Text());
    const std::optional<double> y = ParseNumberLeniently(b.Text());
    if (x && y)
        return FloatResult(operation, NarrowToFloat(*x), NarrowToFloat(*y));
    return b;
}

}  // namespace

VariableValue AddValues(const VariableValue& a, const VariableValue& b) {
    return Combine(Arithmetic::Add, a, b);
}

VariableValue CombineValues(const VariableValue& a, const VariableValue& b) {
    return AddValues(a, b);
}

VariableValue SubtractValues(const VariableValue& a, const VariableValue& b) {
    return Combine(Arithmetic::Subtract, a, b);
}

VariableValue MultiplyValues(const VariableValue& a, const VariableValue& b) {
    return Combine(Arithmetic::Multiply, a, b);
}

VariableValue DivideValues(const VariableValue& a, const VariableValue& b) {
    return Combine(Arithmetic::Divide, a, b);
}

// Integers beyond 24 bits may round: 16777217 becomes 16777216.
float ConvertToFloat(const VariableValue& value) {
    if (value.IsNothing())
        return 0;
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsInt())
        return static_cast<float>(value.AsInt());
    if (value.IsBool())
        return value.AsBool() ? 1.0f : 0.0f;
    return NarrowToFloat(ParseNumberLeniently(value.Text()).value_or(0));
}

}  // namespace Reelplot
