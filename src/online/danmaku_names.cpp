/*
 * Turns the kinds and colours of comments into text and back. Each enum has one name table that
 * serves both directions, and the public functions only cast between the enum and its number
 * around the shared templates ParseEnum and NameOf.
 */
#include "online/danmaku_names.h"

#include <array>
#include <charconv>
#include <limits>

namespace Reelplot {

namespace {

// A name's index is taken as the enum's number, so the order here must match the enum: "Top" is 1.
// The same holds for the colours.
constexpr std::array<std::string_view, 5> TypeNames = {"Scroll", "Top", "Bottom", "Reverse", "Special"};
constexpr std::array<std::string_view, 9> ColorNames = {"White",  "Red",  "Green", "Blue",  "Yellow",
                                                        "Purple", "Cyan", "Pink",  "Orange"};

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Tries the names first, then a whole number: "Top" gives 1, " +3 " gives 3, while "top" and "3x"
// give nothing.
template <std::size_t Count>
std::optional<int> ParseEnum(std::string_view text, const std::array<std::string_view, Count>& names) {
    text = TrimBlanks(text);
    for (std::size_t index = 0; index < names.size(); ++index)
        if (text == names[index])
            return static_cast<int>(index);
    // `from_chars` accepts a minus sign but no plus, so a leading plus is taken off first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Read wider than int so that a number beyond int's range is seen and refused, not cut down to
    // a wrong value.
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(number);
}

// A value outside the table is written as its number, which ParseEnum reads back: 12 becomes "12"
// and then 12 again.
template <std::size_t Count>
std::string NameOf(int value, const std::array<std::string_view, Count>& names) {
    if (value >= 0 && value < static_cast<int>(names.size()))
        return std::string(names[value]);
    return std::to_string(value);
}

}  // namespace

std::string DanmakuTypeName(DanmakuType type) {
    return NameOf(static_cast<int>(type), TypeNames);
}

std::string DanmakuColorName(DanmakuColor color) {
    return NameOf(static_cast<int>(color), ColorNames);
}

std::optional<DanmakuType> ParseDanmakuType(std::string_view text) {
    if (const std::optional<int> value = ParseEnum(text, TypeNames))
        return static_cast<DanmakuType>(*value);
    return std::nullopt;
}

std::optional<DanmakuColor> ParseDanmakuColor(std::string_view text) {
    if (const std::optional<int> value = ParseEnum(text, ColorNames))
        return static_cast<DanmakuColor>(*value);
    return std::nullopt;
}

}  // namespace Reelplot
