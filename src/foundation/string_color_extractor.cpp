/*
 * Converts between hexadecimal colour texts and colour values. Reading drops a leading hash, then
 * the blanks, and hands what is left to the HTML colour parser; writing turns each channel into a
 * byte and formats the three.
 */
#include "foundation/string_color_extractor.h"

#include "engine/text/html_color.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace Reelplot {
namespace {

std::string_view WithoutHash(std::string_view text) {
    // Looks at the very first character, before blanks are removed: " #ff0000" keeps its hash,
    // comes to seven characters and is rejected as a colour.
    if (text.starts_with('#'))
        text.remove_prefix(1);
    return text;
}

/// Six hexadecimal digits, and nothing else, as the colour they write.
std::optional<Color> SixDigitColor(const std::string& digits) {
    // The length is checked first so that shorter forms such as "fff" never reach the parser.
    return digits.size() == 6 ? ParseHtmlColor("#" + digits) : std::nullopt;
}

int ChannelByte(float channel) {
    // Clamping first keeps the result within two hexadecimal digits; the cast then truncates, so
    // 0.5 becomes 127, not 128.
    return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (std::size_t offset = 0; offset < text.size();) {
        // Decoding whole characters lets a blank of several bytes be recognised and keeps other
        // characters from being cut.
        const Utf8Character character = DecodeUtf8At(text, offset);
        if (!IsWhiteSpace(character.codePoint))
            kept.append(text.substr(offset, character.length));
        offset += character.length;
    }
    return kept;
}

bool StringColorExtractor::IsValidHexColor(std::string_view text) {
    if (text.empty())
        return false;
    return SixDigitColor(WithoutBlanks(WithoutHash(text))).has_value();
}

std::string StringColorExtractor::CleanString(std::string_view text) {
    return ToLower(WithoutBlanks(WithoutHash(text)));
}

Color StringColorExtractor::ToColor(std::string_view text) {
    if (!IsValidHexColor(text))
        return Color(0, 0, 0, 0);
    return SixDigitColor(Trim(CleanString(text))).value_or(Color(0, 0, 0, 0));
}

std::string StringColorExtractor::ToString(Color color) {
    return fmt::format("#{:02x}{:02x}{:02x}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

}  // namespace Reelplot
