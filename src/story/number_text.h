#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

// How variable values written as text are read as numbers. Documents write "." for decimals; the lenient form also
// takes "," as a digit group separator, as a player's device may show numbers.

/// White space around, an optional sign, digits with an optional decimal point and an optional exponent.
std::optional<double> ParseNumber(std::string_view text);
/// As `ParseNumber`, with "," between the digits before the decimal point ("1,000.5").
std::optional<double> ParseNumberLeniently(std::string_view text);
/// White space around, an optional sign and decimal digits, within the 32-bit range.
std::optional<std::int32_t> ParseInteger(std::string_view text);
/// "true" or "false" in any letter case, white space around allowed.
std::optional<bool> ParseBoolean(std::string_view text);

/// An optional minus, digits and an optional decimal part: no sign, exponent or blank ("-5", "2.50").
bool MatchesPureNumber(std::string_view text);
/// The text without any white space.
std::string RemoveBlanks(std::string_view text);

/// Equal within a millionth of the larger size, or within a few of the smallest floats near zero.
bool ApproximatelyEqual(float a, float b);

/// A number as a 32-bit float: out-of-range values become infinite rather than undefined.
float NarrowToFloat(double value);

}  // namespace Reelplot
