/*
 * Turns text into integers and floating-point numbers with `from_chars`, which ignores the locale.
 * The public functions choose a number type for one of two templates, and both pass the text
 * through `Prepare` first. A number counts only if parsing consumes all of the prepared text, so
 * empty input and trailing characters give no value.
 */
#include "engine/text/number_parse.h"

#include "engine/text/utf8.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace Reelplot::Engine {
namespace {

/// The text without its surrounding blanks and a leading "+", which `from_chars` refuses.
std::string Prepare(std::string_view text) {
    std::string number = Trim(text);
    // The plus stays in "+-5" so that `from_chars` refuses it; with the plus removed it would read
    // as -5.
    if (number.starts_with('+') && !number.starts_with("+-"))
        number.erase(0, 1);
    return number;
}

template <class Number>
std::optional<Number> ParseInteger(std::string_view text) {
    const std::string number = Prepare(text);
    Number value{};
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

template <class Float>
std::optional<Float> ParseFloating(std::string_view text) {
    const std::string number = Prepare(text);
    Float value{};
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value, std::chars_format::general);
    // Checked before the range error, because an out-of-range number still moves `stop` past its
    // digits: "1e99px" fails here.
    if (stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small is zero; too large has no value.
        long double wide = 0;
        const auto [wideStop, wideError] = std::from_chars(number.data(), end, wide, std::chars_format::general);
        // As a float, "-1e-50" is out of range but reads here as a tiny value, so it becomes -0;
        // "1e50" is refused.
        if (wideError != std::errc() || wideStop != end || std::fabs(wide) >= 1)
            return std::nullopt;
        return number.front() == '-' ? -Float(0) : Float(0);
    }
    if (error != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> ParseInt(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

}  // namespace Reelplot::Engine
