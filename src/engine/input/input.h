#pragma once

#include "engine/base/vector2.h"
#include "engine/input/input_event.h"
#include "engine/input/key.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

/// What the player does, latched once a frame in the input step: every update, routine and UI handler of the frame
/// sees the same "went down". Positions are screen pixels, Y up, origin at the bottom left. Main thread only.
class Input {
public:
    /// Went down during this frame (a key that went down and up again in one frame reads as both).
    static bool GetKeyDown(Key key);
    /// Held at the end of this frame's events.
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);
    static bool AnyKeyDown();
    static bool ShiftHeld() { return GetKey(Key::LeftShift) || GetKey(Key::RightShift); }
    static bool ControlHeld() { return GetKey(Key::LeftControl) || GetKey(Key::RightControl); }

    /// The mouse, standing for the finger.
    static Vector2 PointerPosition();
    static bool GetPointerDown(int button = 0);
    static bool GetPointer(int button = 0);
    static bool GetPointerUp(int button = 0);

    static int TouchCount();
    static Touch GetTouch(int index);

    /// Text typed this frame, committed.
    static const std::string& TextThisFrame();
    /// Every event of this frame, in order, as the UI's event system reads them.
    static std::span<const InputEvent> FrameEvents();

    /// Makes sure the input step runs from the next frame on. Reading any of the above does the same.
    static void Install();
    /// What a quit request (the window's close button, SIGTERM) does; by default it asks the frame loop to stop.
    static void SetQuitHandler(std::function<void()> handler);
};

/// Feeds the input step as the player would, without SDL: the test driver's taps, drags, keys, typing and focus.
/// Each call queues an event for the next input step; positions are screen pixels, Y up.
class InputInjection {
public:
    static void PointerMove(Vector2 position);
    static void PointerDown(Vector2 position, int button = 0);
    static void PointerUp(Vector2 position, int button = 0);
    static void Scroll(Vector2 position, Vector2 steps);
    static void KeyDown(Key key);
    static void KeyUp(Key key);
    /// Down and up, in one frame.
    static void KeyPress(Key key);
    static void Text(std::string text);
    /// An input method's composition in progress; an empty one ends it.
    static void Composition(std::string text, int cursor);
    static void Focus(bool focused);
    static void Quit();
    static void Event(InputEvent event);

    /// A point given as fractions of the screen from its top left, as scripts give them, in screen pixels.
    static Vector2 FromScreenFraction(Vector2 fraction);
};

}  // namespace Reelplot::Engine
