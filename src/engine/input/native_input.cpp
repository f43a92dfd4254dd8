/*
 * Translates SDL's events into the engine's InputEvent and appends them to the input step's queue.
 * PollNativeEvents drains SDL, and Translate picks the conversion by event type, using helpers for
 * keys, buttons and coordinates. Mouse positions come in window units and finger positions as
 * fractions; both leave as screen pixels with Y up. Event types without a case are dropped.
 */
#include "engine/input/input_state.h"
#include "engine/scene/rect_transform.h"

#include <SDL.h>

#include <utility>

namespace Reelplot::Engine::Detail {
namespace {

// Letters, digits and F-keys are mapped by offset, which needs both SDL's codes and the Key
// entries to be consecutive: SDLK_c is 2 past SDLK_a, so it becomes Key::A + 2, which is Key::C.
Key FromKeycode(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_ESCAPE:
    // Android's back button arrives as this code and shares Escape.
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_SPACE: return Key::Space;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    // Still queued as an event by Translate, just without a known key.
    default: return Key::Unknown;
    }
}

/// From a window's coordinates (Y down, in its own units) to screen pixels, Y up.
Vector2 ToScreen(Uint32 windowId, float x, float y) {
    const ScreenSize screen = Screen();
    // Starts from the screen's size, so that an id without a window gives a scale of 1.
    int width = screen.width, height = screen.height;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &width, &height);
    // Window units and pixels differ on high-density displays. With an 800x600 window and a
    // 1600x1200 screen, the point (200, 150) scales by 2 and flips to (400, 900). A zero size
    // would divide by zero, so it falls back to 1.
    const float scaleX = width > 0 ? static_cast<float>(screen.width) / static_cast<float>(width) : 1;
    const float scaleY = height > 0 ? static_cast<float>(screen.height) / static_cast<float>(height) : 1;
    return {x * scaleX, static_cast<float>(screen.height) - y * scaleY};
}

// SDL gives finger positions as fractions of the window from its top left, so no window size is
// needed: (0.25, 0.25) on a 1280x720 screen gives (320, 540).
Vector2 FromTouch(float x, float y) {
    const ScreenSize screen = Screen();
    return {x * static_cast<float>(screen.width), (1 - y) * static_cast<float>(screen.height)};
}

int ButtonIndex(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    // One past the buttons the input state tracks, so the extra buttons of a mouse press nothing
    // there, while the event still reaches the frame's list.
    default: return 3;
    }
}

InputEvent FromWheel(const SDL_MouseWheelEvent& wheel) {
    int x = 0, y = 0;
    // The position is the mouse's at the time of polling, which may be slightly later than the
    // wheel's turn.
    SDL_GetMouseState(&x, &y);
    // With flipped ("natural") scrolling SDL reports both axes reversed; multiplying by -1
    // restores the usual direction.
    const float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    return {.kind = InputEvent::Kind::Scroll,
            .position = ToScreen(wheel.windowID, static_cast<float>(x), static_cast<float>(y)),
            .scroll = Vector2{wheel.preciseX, wheel.preciseY} * flip};
}

// The masked id lies between 0 and 65535, so it can't be mistaken for the mouse's -1, and
// ApplyPointer treats the event as a touch. The button keeps its default of 0.
InputEvent FromFinger(Uint32 type, const SDL_TouchFingerEvent& finger) {
    using Kind = InputEvent::Kind;
    const Kind kind = type == SDL_FINGERDOWN ? Kind::PointerDown
                      : type == SDL_FINGERUP ? Kind::PointerUp
                                             : Kind::PointerMove;
    // Fingers are numbered from 0 in the order they land; SDL's ids are opaque, so keep only their low bits.
    return {.kind = kind,
            .pointerId = static_cast<int>(static_cast<std::uint64_t>(finger.fingerId) & 0xffff),
            .position = FromTouch(finger.x, finger.y)};
}

void Translate(const SDL_Event& native, std::vector<InputEvent>& queue) {
    using Kind = InputEvent::Kind;
    switch (native.type) {
    case SDL_MOUSEMOTION:
        queue.push_back({.kind = Kind::PointerMove,
                         .position = ToScreen(native.motion.windowID, static_cast<float>(native.motion.x),
                                              static_cast<float>(native.motion.y))});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        queue.push_back({.kind = native.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                         .button = ButtonIndex(native.button.button),
                         .position = ToScreen(native.button.windowID, static_cast<float>(native.button.x),
                                              static_cast<float>(native.button.y))});
        break;
    case SDL_MOUSEWHEEL: queue.push_back(FromWheel(native.wheel)); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: queue.push_back(FromFinger(native.type, native.tfinger)); break;
    // A key held down keeps sending SDL_KEYDOWN with repeat set; the flag is passed on so that the
    // input step can tell these from a first press.
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        queue.push_back({.kind = native.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp,
                         .key = FromKeycode(native.key.keysym.sym),
                         .repeat = native.key.repeat != 0});
        break;
    case SDL_TEXTINPUT: queue.push_back({.kind = Kind::Text, .text = native.text.text}); break;
    // The text sits in a fixed array inside the event, so nothing has to be freed, unlike in the
    // extended form below.
    case SDL_TEXTEDITING:
        queue.push_back({.kind = Kind::Composition, .text = native.edit.text, .compositionCursor = native.edit.start});
        break;
    case SDL_TEXTEDITING_EXT:
        // SDL allocates this text and leaves it to the receiver. It is copied into the event's
        // string first and freed after; a null pointer can't be turned into a string, so it
        // becomes an empty one.
        queue.push_back({.kind = Kind::Composition,
                         .text = native.editExt.text ? native.editExt.text : "",
                         .compositionCursor = native.editExt.start});
        SDL_free(native.editExt.text);
        break;
    case SDL_WINDOWEVENT:
        // Of the window events, only the changes of keyboard focus matter to input; moves, resizes
        // and the rest are ignored.
        if (native.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || native.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            queue.push_back(
                {.kind = Kind::FocusChanged, .focused = native.window.event == SDL_WINDOWEVENT_FOCUS_GAINED});
        break;
    case SDL_QUIT: queue.push_back({.kind = Kind::QuitRequested}); break;
    default: break;
    }
}

}  // namespace

void PollNativeEvents(std::vector<InputEvent>& queue) {
    // Without SDL's video there are no native events to take, and injected ones are the only
    // input.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    SDL_Event native;
    // Empties SDL's queue completely, so everything that arrived since the last frame is applied
    // in this one, in SDL's order.
    while (SDL_PollEvent(&native) != 0)
        Translate(native, queue);
}

}  // namespace Reelplot::Engine::Detail
