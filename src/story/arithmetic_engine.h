#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// What a computed text gave.
struct ArithmeticResult {
    /// Nothing for a text with nothing in it to compute.
    std::optional<double> value;
    /// The result is a comparison's truth value, 1 or 0.
    bool isTruth = false;
    /// Why the text could not be computed; empty on success.
    std::string error;

    bool Ok() const { return error.empty(); }
};

/// Computes a text of numbers with + - * / % (remainder), unary signs, parentheses and the comparisons = <> < > <= >=,
/// which bind loosest and give a truth value. A division always gives a real number, and dividing by zero is an
/// error, as is anything else the text holds (a name, another bracket, "==").
ArithmeticResult ComputeArithmetic(std::string_view text);

}  // namespace Reelplot
