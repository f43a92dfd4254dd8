/*
 * Converts between numbers, bools and their text without regard to the locale, and narrows doubles
 * to floats. The parsers trim blanks first and then accept only a complete match, so trailing
 * characters refuse the whole text rather than being dropped.
 */
#include "engine/json/json_numbers.h"

#include <array>

namespace Reelplot::Engine {

std::string ShortestDoubleText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Ample room: the longest shortest form of a double takes 24 characters, so to_chars cannot
    // run out.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Goes through text, because plain widening keeps the float's rounding error: 0.1f would become
// 0.10000000149011612, while its text "0.1" reads back as the double 0.1. NaN and infinities are
// returned unchanged.
double ShortestFloatAsDouble(float value) {
    if (!std::isfinite(value))
        return value;
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    double widened = value;
    std::from_chars(buffer.data(), written.ptr, widened);
    return widened;
}

float GuardedFloat(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    // Half a step above the largest float still rounds down to it; from there on, it is infinity.
    constexpr double roundsToInfinity = largest + 0x1p103;
    // NaN fails both this comparison and the next, and passes through the final cast as NaN.
    if (std::abs(value) >= roundsToInfinity)
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    if (std::abs(value) > largest)
        return value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

std::string_view TrimAsciiBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // For " 5 \n" both searches find position 1, so the length is 1 - 1 + 1 = 1.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<bool> ParseBoolText(std::string_view text) {
    text = TrimAsciiBlanks(text);
    const auto is = [&](std::string_view word) {
        // Equal lengths also keep `text[at]` in range below.
        if (text.size() != word.size())
            return false;
        for (size_t at = 0; at < word.size(); ++at) {
            const char c = text[at];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != word[at])
                return false;
        }
        return true;
    };
    if (is("true"))
        return true;
    if (is("false"))
        return false;
    return std::nullopt;
}

std::optional<double> ParseNumberText(std::string_view text) {
    text = TrimAsciiBlanks(text);
    // from_chars takes no leading plus, so one is dropped. "+-5" keeps its plus and is therefore
    // refused, where dropping it would read -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Beyond the range of a double is refused too: there is no right answer to give.
    if (failure != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace Reelplot::Engine
