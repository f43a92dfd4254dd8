/*
 * Reads a colour from hex digits after a "#" or from a fixed list of names. Names are stored with
 * their hex digits and go through the same `ParseHex`, so both forms give channels from 0 to 1.
 */
#include "engine/text/rich_text.h"

#include <array>
#include <utility>

namespace Reelplot::Engine {
namespace {

int HexDigit(char digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHex(std::string_view digits) {
    // Three or four digits give one per channel, six or eight give two; the check below refuses
    // other lengths.
    const std::size_t perChannel = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    // Three or six digits fill only three channels, so the fourth stays 1.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t channel = 0; channel * perChannel < digits.size(); ++channel) {
        int value = 0;
        for (std::size_t place = 0; place < perChannel; ++place) {
            const int digit = HexDigit(digits[channel * perChannel + place]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + digit;
        }
        // Dividing by 15 equals doubling the digit: "8" gives 8/15, the same as "88", 136/255.
        channels[channel] = perChannel == 1 ? value / 15.0f : value / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

constexpr std::pair<std::string_view, std::string_view> names[] = {
    {"aqua", "00ffff"},      {"black", "000000"},   {"blue", "0000ff"},    {"brown", "a52a2a"},  {"cyan", "00ffff"},
    {"darkblue", "0000a0"},  {"fuchsia", "ff00ff"}, {"green", "008000"},   {"grey", "808080"},   {"gray", "808080"},
    {"lightblue", "add8e6"}, {"lime", "00ff00"},    {"magenta", "ff00ff"}, {"maroon", "800000"}, {"navy", "000080"},
    {"olive", "808000"},     {"orange", "ffa500"},  {"purple", "800080"},  {"red", "ff0000"},    {"silver", "c0c0c0"},
    {"teal", "008080"},      {"white", "ffffff"},   {"yellow", "ffff00"},
};

}  // namespace

std::optional<Color> ParseColorName(std::string_view text) {
    if (text.starts_with('#'))
        return ParseHex(text.substr(1));
    // The comparison is exact, so "Red" is not found, nor are hex digits without their "#".
    for (const auto& [name, hex] : names)
        if (name == text)
            return ParseHex(hex);
    return std::nullopt;
}

}  // namespace Reelplot::Engine
