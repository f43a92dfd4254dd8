/*
 * Reads variable text as numbers or booleans and compares or narrows the results. The number
 * readers first check the characters themselves and only then call the engine's parser; the
 * lenient one strips group commas and goes on through the strict one. Text that does not fit gives
 * an empty optional, so callers can tell it from zero or false.
 */
#include "story/number_text.h"

#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Reelplot {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Drops "," between digits of the integer part; nothing when a "," stands anywhere else.
std::optional<std::string> WithoutGroupSeparators(std::string_view text) {
    std::string number = Trim(text);
    // Without a point or exponent the search gives npos, which min turns into the full length. In
    // "1,000.5" the integer part ends at 5.
    const std::size_t integerEnd = std::min(number.find_first_of(".eE"), number.size());
    std::string cleaned;
    cleaned.reserve(number.size());
    for (std::size_t i = 0; i < number.size(); ++i) {
        if (number[i] != ',') {
            cleaned += number[i];
            continue;
        }
        // For a comma at the very end, number[i + 1] is the string's terminating null, which is no
        // digit, so "1," is refused. The spacing of commas is not checked: "1,2" becomes "12".
        const bool betweenDigits =
            i > 0 && i < integerEnd && IsDigit(number[i - 1]) && (IsDigit(number[i + 1]) || number[i + 1] == ',');
        if (!betweenDigits)
            return std::nullopt;
    }
    return cleaned;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text) {
    const std::string trimmed = Trim(text);
    // The platform parser also knows NaN and infinity, which are no numbers here.
    const bool numeral = std::all_of(trimmed.begin(), trimmed.end(), [](char c) {
        return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
    });
    // all_of also holds for empty text; requiring a digit is what refuses blanks, "." and "-".
    if (!numeral || !std::any_of(trimmed.begin(), trimmed.end(), IsDigit))
        return std::nullopt;
    return ParseDouble(trimmed);
}

std::optional<double> ParseNumberLeniently(std::string_view text) {
    if (text.find(',') == std::string_view::npos)
        return ParseNumber(text);
    const std::optional<std::string> cleaned = WithoutGroupSeparators(text);
    return cleaned ? ParseNumber(*cleaned) : std::nullopt;
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    return ParseInt(text);
}

std::optional<bool> ParseBoolean(std::string_view text) {
    std::string word = Trim(text);
    // Only A to Z are lowered, by hand, so the result does not depend on the locale.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return std::nullopt;
}

// Walks the text once and must end exactly at its end: "-2.50" passes, while "5.", ".5" and "1e3"
// do not.
bool MatchesPureNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t digitsStart = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    if (i == digitsStart)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != '.')
        return false;
    // Steps over the point first, so an unmoved i means that no digit followed it.
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i > fractionStart && i == text.size();
}

std::string RemoveBlanks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Character character = DecodeUtf8At(text, offset);
        if (!IsWhiteSpace(character.codePoint))
            kept.append(text.substr(offset, static_cast<std::size_t>(character.length)));
        // Moving by the decoded length keeps multi-byte characters whole.
        offset += static_cast<std::size_t>(character.length);
    }
    return kept;
}

bool ApproximatelyEqual(float a, float b) {
    // At 1000 the tolerance is about 0.001. The floor keeps it above zero, without which the
    // strict comparison below would call two zeros unequal.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

float NarrowToFloat(double value) {
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    // Float limits convert to double exactly, so the comparison loses nothing; 1e39 becomes
    // infinity.
    if (value > std::numeric_limits<float>::max())
        return std::numeric_limits<float>::infinity();
    if (value < std::numeric_limits<float>::lowest())
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace Reelplot
