#include "foundation/string_color_extractor.h"

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {
namespace {

std::string WithoutBlanks(std::string_view text) {
    std::string kept;
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Character character = DecodeUtf8At(text, offset);
        if (!IsWhiteSpace(character.codePoint))
            kept.append(text.substr(offset, character.length));
        offset += character.length;
    }
    return kept;
}

std::string_view WithoutHash(std::string_view text) {
    if (text.starts_with('#'))
        text.remove_prefix(1);
    return text;
}

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

int ChannelByte(float channel) {
    return static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255.0f);
}

}  // namespace

bool StringColorExtractor::IsValidHexColor(std::string_view text) {
    if (text.empty())
        return false;
    const std::string digits = WithoutBlanks(WithoutHash(text));
    return digits.size() == 6 && std::all_of(digits.begin(), digits.end(), [](char c) { return HexValue(c) >= 0; });
}

std::string StringColorExtractor::CleanString(std::string_view text) {
    return ToLower(WithoutBlanks(WithoutHash(text)));
}

Color StringColorExtractor::ToColor(std::string_view text) {
    if (!IsValidHexColor(text))
        return Color(0, 0, 0, 0);
    const std::string digits = Trim(CleanString(text));
    if (digits.size() != 6)
        return Color(0, 0, 0, 0);
    const auto byte = [&digits](int at) { return HexValue(digits[at]) * 16 + HexValue(digits[at + 1]); };
    return Color(byte(0) / 255.0f, byte(2) / 255.0f, byte(4) / 255.0f, 1);
}

std::string StringColorExtractor::ToString(Color color) {
    return fmt::format("#{:02x}{:02x}{:02x}", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
}

}  // namespace Reelplot
