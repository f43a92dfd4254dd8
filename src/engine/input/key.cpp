/*
 * Converts between keys and their script names through one table whose positions are the Key
 * values. Lookup by name ignores ASCII case and also accepts a few aliases.
 */
#include "engine/input/key.h"

#include <array>

namespace Reelplot::Engine {
namespace {

// Must follow the order of Key exactly, as both directions use the index as the key. The array is
// sized by Key::Count, so a surplus name fails to compile, but a forgotten one leaves an empty
// entry at the end.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> names{
    "Unknown", "Escape",   "Tab",      "Return",    "KeypadEnter", "Backspace",   "Delete",
    "Space",   "Insert",   "Left",     "Right",     "Up",          "Down",        "Home",
    "End",     "PageUp",   "PageDown", "LeftShift", "RightShift",  "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "F1",       "F2",        "F3",          "F4",          "F5",
    "F6",      "F7",       "F8",       "F9",        "F10",         "F11",         "F12",
    "A",       "B",        "C",        "D",         "E",           "F",           "G",
    "H",       "I",        "J",        "K",         "L",           "M",           "N",
    "O",       "P",        "Q",        "R",         "S",           "T",           "U",
    "V",       "W",        "X",        "Y",         "Z",           "0",           "1",
    "2",       "3",        "4",        "5",         "6",           "7",           "8",
    "9",
};

bool SameIgnoringCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size())
        return false;
    for (size_t index = 0; index < left.size(); ++index) {
        const auto lower = [](char letter) {
            return letter >= 'A' && letter <= 'Z' ? char(letter - 'A' + 'a') : letter;
        };
        if (lower(left[index]) != lower(right[index]))
            return false;
    }
    return true;
}

}  // namespace

Key KeyFromName(std::string_view name) {
    // Starts at 1, as index 0 is Unknown, which is also the result when nothing matches.
    for (size_t index = 1; index < names.size(); ++index)
        if (SameIgnoringCase(names[index], name))
            return static_cast<Key>(index);
    // The other spellings scripts use.
    if (SameIgnoringCase(name, "Enter"))
        return Key::Return;
    if (SameIgnoringCase(name, "Back"))
        return Key::Escape;
    if (SameIgnoringCase(name, "Shift"))
        return Key::LeftShift;
    // "Alpha7" has six characters and ends in '7', so it gives Digit0 + 7, which is Digit7. A bare
    // "7" was already found in the table.
    if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "Alpha") && name[5] >= '0' && name[5] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[5] - '0'));
    return Key::Unknown;
}

std::string_view KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    // Key::Count and other values outside the table read as "Unknown". The views point at string
    // literals, so they stay valid.
    return index < names.size() ? names[index] : names[0];
}

}  // namespace Reelplot::Engine
