/*
 * Writes numbers as text with `std::to_chars`, which pays no heed to the locale. `FormatFloat` and
 * `FormatDouble` get the shortest scientific digits and let `FormatShortest` lay them out with or
 * without an exponent. `FormatFixed` takes fixed decimals directly, after adjusting ties.
 */
#include "engine/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace Reelplot::Engine {
namespace {

std::string FormatNonFinite(double value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

/// Lays out the shortest digits, which `to_chars` writes as "-d.ddde+XX".
std::string FormatShortest(std::string_view scientific, int fixedLimit) {
    std::string text;
    if (scientific.front() == '-') {
        text += '-';
        scientific.remove_prefix(1);
    }
    // For "1.25e+01" the digits are "125", the exponent 1 and the scale 2, which gives "12.5".
    const std::size_t exponentMark = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, exponentMark))
        if (c != '.')
            digits += c;
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(exponentMark + 1);
    // `from_chars` takes a minus sign but not a plus, so a plus is skipped.
    std::from_chars(exponentText.data() + (exponentText.front() == '+'), exponentText.data() + exponentText.size(),
                    exponent);

    // value = 0.d1d2d3... × 10^scale
    const int scale = exponent + 1;
    const int digitCount = static_cast<int>(digits.size());
    // With a limit of 7, 1e7 has one digit and scale 8, giving "1E+07", while 16777216 has eight
    // digits and stays plain. 0.0001 has scale -3 and stays plain; 0.00001 has -4 and becomes
    // "1E-05".
    if (scale > std::max(digitCount, fixedLimit) || scale < -3) {
        text += digits.front();
        if (digitCount > 1) {
            text += '.';
            text.append(digits, 1);
        }
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            text += '0';
        text += std::to_string(magnitude);
    } else if (scale <= 0) {
        text += "0.";
        // For 0.05 the scale is -1, so one zero goes before the "5".
        text.append(static_cast<std::size_t>(-scale), '0');
        text += digits;
    } else if (scale >= digitCount) {
        text += digits;
        // For 1500 the digits are "15" and the scale 4, so two zeros follow.
        text.append(static_cast<std::size_t>(scale - digitCount), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(scale));
        text += '.';
        text.append(digits, static_cast<std::size_t>(scale));
    }
    return text;
}

// Keeps the caller's type, because the shortest digits depend on it: 0.1f widened to double would
// need many more digits.
template <class Float>
std::string FormatGeneral(Float value, int fixedLimit) {
    if (!std::isfinite(value))
        return FormatNonFinite(value);
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return FormatShortest(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer)), fixedLimit);
}

template <class Integer>
std::string FormatInteger(Integer value) {
    // The longest result, the lowest 64-bit value, takes 20 characters.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

}  // namespace

std::string FormatFloat(float value) {
    return FormatGeneral(value, 7);
}

std::string FormatDouble(double value) {
    return FormatGeneral(value, 15);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value))
        return FormatNonFinite(value);
    // Also bounds the length: a sign, 309 digits, the point and up to 100 decimals fit the 512
    // characters used below.
    decimals = std::clamp(decimals, 0, 99);

    // `to_chars` rounds an exact tie to even. Only a value with no more binary fractional digits than the decimal
    // digit after the last one kept can be a tie; for one, the next double away from zero rounds up instead.
    const double scaled = std::ldexp(value, decimals + 1);
    // 0.125 to two decimals scales to exactly 1 and its third decimal is 5, so it is nudged up and
    // gives "0.13". 2.675 scales to no whole number and is left alone.
    if (std::isfinite(scaled) && scaled == std::trunc(scaled) && std::trunc(value) != value) {
        char exact[512];
        const auto end = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::fixed, decimals + 1).ptr;
        if (end[-1] == '5')
            value = std::nextafter(value, std::copysign(std::numeric_limits<double>::infinity(), value));
    }

    std::string text(512, '\0');
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(written.ptr - text.data()));
    // Drops the sign when no digit but zero is left, as when -0.001 to two decimals gives "-0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string FormatInt(std::int32_t value) {
    return FormatInteger(value);
}

std::string FormatInt(std::int64_t value) {
    return FormatInteger(value);
}

const char* FormatBool(bool value) {
    return value ? "True" : "False";
}

}  // namespace Reelplot::Engine
