#pragma once

#include "engine/base/names.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Reelplot::Engine {

/// The shortest text that reads back as the same double: "3", "0.5", "1e+07"; "NaN", "Infinity", "-Infinity".
std::string ShortestDoubleText(double value);

/// The double nearest to the float's shortest decimal form, so that what is written shows that form ("0.1").
double ShortestFloatAsDouble(float value);

/// Beyond the range of a float is infinity, as the hardware would give, but without undefined behaviour.
float GuardedFloat(double value);

/// "true" or "false" in any letter case, with blanks around allowed.
std::optional<bool> ParseBoolText(std::string_view text);

/// A number in C locale form ("-1.5e3", "NaN", "Infinity"), with blanks around allowed.
std::optional<double> ParseNumberText(std::string_view text);

std::string_view TrimAsciiBlanks(std::string_view text);

/// A whole number with an optional sign, with blanks around allowed; null when it does not fit `I`.
template <std::integral I>
std::optional<I> ParseIntegerText(std::string_view text) {
    text = TrimAsciiBlanks(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    I value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// The doubles that bound `I`: the lowest value it holds, and the first one above its range. Both are powers of two
/// (or zero), so exact.
template <std::integral I>
std::pair<double, double> IntegerBounds() {
    const double beyond = std::ldexp(1.0, std::numeric_limits<I>::digits);
    return {std::is_signed_v<I> ? -beyond : 0.0, beyond};
}

/// The value when it is a whole number that `I` holds exactly, else null.
template <std::integral I>
std::optional<I> WholeNumberInRange(double value) {
    const auto [lowest, beyond] = IntegerBounds<I>();
    if (!(value >= lowest && value < beyond) || std::trunc(value) != value)
        return std::nullopt;
    return static_cast<I>(value);
}

/// Float to integer as a forgiving reader does it: toward zero, held to the range of `I`; NaN gives the fallback.
template <std::integral I>
I SaturatingInteger(double value, I fallback) {
    if (std::isnan(value))
        return fallback;
    const auto [lowest, beyond] = IntegerBounds<I>();
    if (value < lowest)
        return std::numeric_limits<I>::min();
    if (value >= beyond)
        return std::numeric_limits<I>::max();
    return static_cast<I>(value);
}

}  // namespace Reelplot::Engine
