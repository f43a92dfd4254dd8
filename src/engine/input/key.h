#pragma once

#include "engine/base/names.h"

#include <string_view>

namespace Reelplot::Engine {

/// The keys the game reads. Escape stands for the device's back button.
enum class Key {
    Unknown,
    Escape,
    Tab,
    Return,
    KeypadEnter,
    Backspace,
    Delete,
    Space,
    Insert,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count,
};

/// The key of a name as scripts write it: "Escape", "Return", "F9", "T", "7", "Left". Unknown for any other.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

}  // namespace Reelplot::Engine
