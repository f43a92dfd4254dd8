#pragma once

#include "engine/base/vector2.h"
#include "engine/input/key.h"

#include <string>

namespace Reelplot::Engine {

/// One thing the player did, as the input step hands it to the UI. Positions are screen pixels, Y up, origin at
/// the bottom left, like every rectangle of the scene.
struct InputEvent {
    enum class Kind {
        PointerMove,
        PointerDown,
        PointerUp,
        Scroll,
        KeyDown,
        KeyUp,
        /// Committed text, as an input method or the keyboard gives it.
        Text,
        /// The text an input method is still composing; empty when the composition ends.
        Composition,
        FocusChanged,
        QuitRequested,
    };

    Kind kind = Kind::PointerMove;
    /// The mouse is pointer -1; a finger is its index from 0.
    int pointerId = -1;
    /// 0 for the primary button (and a finger), 1 the secondary, 2 the middle one.
    int button = 0;
    Vector2 position;
    /// Wheel steps: x to the right, y away from the player.
    Vector2 scroll;
    Key key = Key::Unknown;
    bool repeat = false;
    std::string text;
    /// Where the input method's cursor sits in a composition, in characters.
    int compositionCursor = 0;
    bool focused = true;
    /// The modifier keys held as this event came, filled in by the input step.
    bool shift = false;
    bool control = false;
};

}  // namespace Reelplot::Engine
