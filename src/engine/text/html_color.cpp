/*
 * Turns a colour written as text into a `Color`. A leading `#` sends the rest to `ParseHex`, whose
 * failure is final; other text is lowercased and compared with the name table. Spaces are not
 * trimmed, so " red" gives nothing.
 */
#include "engine/text/html_color.h"

#include "engine/text/letter_case.h"

#include <array>
#include <utility>

namespace Reelplot::Engine {
namespace {

/// The names the game's documents use. Dark blue is the #0000A0 of the game's rich text, not the #00008B of CSS.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 23> namedColors = {{
    {"red", 0xFF0000},    {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0}, {"lightblue", 0xADD8E6},
    {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},    {"fuchsia", 0xFF00FF},  {"white", 0xFFFFFF},
    {"silver", 0xC0C0C0}, {"grey", 0x808080},   {"gray", 0x808080},    {"black", 0x000000},    {"orange", 0xFFA500},
    {"brown", 0xA52A2A},  {"maroon", 0x800000}, {"green", 0x008000},   {"olive", 0x808000},    {"navy", 0x000080},
    {"teal", 0x008080},   {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

// Gives 0 to 15, or -1 for a character that is not a hex digit: 'c' and 'C' both give 12.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    const std::size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8)
        return std::nullopt;
    const bool shortForm = size <= 4;
    // Alpha starts opaque, and the loop leaves it alone for three or six digits.
    std::array<int, 4> channels = {0, 0, 0, 255};
    for (std::size_t channel = 0; channel < (size == 3 || size == 6 ? 3u : 4u); ++channel) {
        const std::size_t at = shortForm ? channel : channel * 2;
        const int high = HexDigit(digits[at]);
        // A short form's digit counts twice, so "8" means "88": 8 * 16 + 8 = 136, and "F" reaches
        // the full 255.
        const int low = shortForm ? high : HexDigit(digits[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[channel] = high * 16 + low;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.starts_with('#'))
        return ParseHex(text.substr(1));
    const std::string name = ToLower(text);
    // The table's names must be in lower case to be found.
    for (const auto& [known, rgb] : namedColors)
        if (name == known)
            return Color::FromBytes(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                                    static_cast<int>(rgb & 0xFF));
    return std::nullopt;
}

}  // namespace Reelplot::Engine
