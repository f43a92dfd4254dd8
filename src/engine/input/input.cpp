/*
 * Turns queued input events into the state the game polls during a frame. Injection appends to the
 * queue at any time; once a frame the input step adds SDL's events, moves the queue into the frame
 * list and applies it in order. The static readers then answer from that state, which lives in run
 * state and registers the step when it is first created. While a system layer holds the input,
 * pointer and touch state is still tracked, but the readers hide it.
 */
#include "engine/input/input.h"

#include "engine/base/run_state.h"
#include "engine/input/input_state.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace Detail {
namespace {

// Values outside the enum, negative ones included, fall to index 0, the slot of Key::Unknown,
// since bitset::test and set throw on an index out of range.
size_t KeyIndex(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < static_cast<size_t>(InputState::keyCount) ? index : 0;
}

bool ValidButton(int button) {
    return button >= 0 && button < 3;
}

/// A finger is a touch; the mouse, which stands for the first finger, is the pointer.
void ApplyPointer(InputState& state, const InputEvent& event) {
    if (event.pointerId >= 0) {
        auto touch = std::find_if(state.touches.begin(), state.touches.end(),
                                  [&event](const Touch& candidate) { return candidate.fingerId == event.pointerId; });
        // A second PointerDown for a finger already listed falls to the branch below and counts as
        // movement, so a finger has one entry at most. Moves and releases of an unlisted finger
        // are dropped.
        if (event.kind == InputEvent::Kind::PointerDown && touch == state.touches.end())
            state.touches.push_back({event.pointerId, event.position, {}, TouchPhase::Began});
        else if (touch != state.touches.end()) {
            // Sums the movement over the frame: x going 10, 14, 20 gives a delta of 10. The delta
            // must be taken before the position is overwritten.
            touch->deltaPosition += event.position - touch->position;
            touch->position = event.position;
            // Began outlasts later moves in the same frame, so a landing is not missed. A release
            // overrides it, so a tap within one frame reads only as Ended.
            if (event.kind == InputEvent::Kind::PointerUp)
                touch->phase = TouchPhase::Ended;
            else if (touch->phase != TouchPhase::Began)
                touch->phase = TouchPhase::Moved;
        }
        return;
    }
    state.pointer = event.position;
    // The position is already stored, so a button beyond the three tracked ones still moves the
    // pointer.
    if (!ValidButton(event.button))
        return;
    const auto button = static_cast<size_t>(event.button);
    if (event.kind == InputEvent::Kind::PointerDown) {
        state.buttonDown[button] = true;
        state.buttonHeld[button] = true;
    } else if (event.kind == InputEvent::Kind::PointerUp) {
        state.buttonUp[button] = true;
        state.buttonHeld[button] = false;
    }
}

void Apply(InputState& state, InputEvent& event) {
    using Kind = InputEvent::Kind;
    // Read before the event itself is applied: pressing LeftShift alone arrives with shift false,
    // and releasing it arrives with shift true.
    event.shift = state.held.test(KeyIndex(Key::LeftShift)) || state.held.test(KeyIndex(Key::RightShift));
    event.control = state.held.test(KeyIndex(Key::LeftControl)) || state.held.test(KeyIndex(Key::RightControl));
    switch (event.kind) {
    case Kind::PointerMove:
    case Kind::PointerDown:
    case Kind::PointerUp: ApplyPointer(state, event); break;
    case Kind::Scroll: break;  // The UI takes scrolling from the event; the game reads none.
    case Kind::KeyDown:
        // Auto-repeat keeps the key held but doesn't count as a new press.
        if (!event.repeat)
            state.wentDown.set(KeyIndex(event.key));
        state.held.set(KeyIndex(event.key));
        break;
    case Kind::KeyUp:
        state.wentUp.set(KeyIndex(event.key));
        state.held.reset(KeyIndex(event.key));
        break;
    case Kind::Text: state.text += event.text; break;
    case Kind::Composition: break;
    case Kind::FocusChanged:
        if (!event.focused) {
            // Keys let go while the window was away never report their release.
            state.held.reset();
            state.buttonHeld = {};
        }
        // Sent after the clearing, so code that reacts to the loss of focus reads no key or button
        // as held.
        Application::SendFocus(event.focused);
        break;
    case Kind::QuitRequested:
        if (state.quitHandler)
            state.quitHandler();
        break;
    }
}

// Clears what lasts one frame only; held keys, held buttons and the pointer position carry over.
// Touches that ended last frame were kept so that the game could see Ended, and go now. The others
// become Stationary until an event says otherwise.
void StartFrame(InputState& state) {
    state.wentDown.reset();
    state.wentUp.reset();
    state.buttonDown = {};
    state.buttonUp = {};
    state.text.clear();
    std::erase_if(state.touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    for (Touch& touch : state.touches) {
        touch.deltaPosition = {};
        touch.phase = TouchPhase::Stationary;
    }
}

/// The input step: latches this frame's events. The events are handed on in order, so that a press and a release
/// within one frame still reach the UI as two.
void RunInputStep() {
    InputState& state = Inputs();
    StartFrame(state);
    // Appends behind events already injected, so those are applied first.
    PollNativeEvents(state.queued);
    state.frame.clear();
    // Hands the emptied frame list back as the new queue. Events queued by a handler during Apply
    // land there and wait for the next frame.
    std::swap(state.frame, state.queued);
    if (state.heldBySystemLayer)
        std::erase_if(state.frame, [](const InputEvent& event) {
            // Releases still count, so that no key stays held once the layer is gone.
            return event.kind == InputEvent::Kind::KeyDown || event.kind == InputEvent::Kind::Text ||
                   event.kind == InputEvent::Kind::Composition;
        });
    for (size_t index = 0; index < state.frame.size(); ++index)
        Apply(state, state.frame[index]);
}

}  // namespace

// Registers the input step once per run, as the state is created once. It must not call Inputs(),
// because RunState stores the pointer only after construction and would start a second one.
InputState::InputState() : quitHandler([] { FrameLoop::RequestQuit(); }) {
    FrameLoop::AddStep(FrameStep::Input, RunInputStep);
}

InputState& Inputs() {
    return RunState<InputState>();
}

}  // namespace Detail

using Detail::Inputs;

bool Input::GetKeyDown(Key key) {
    return Inputs().wentDown.test(Detail::KeyIndex(key));
}

bool Input::GetKey(Key key) {
    return Inputs().held.test(Detail::KeyIndex(key));
}

bool Input::GetKeyUp(Key key) {
    return Inputs().wentUp.test(Detail::KeyIndex(key));
}

bool Input::AnyKeyDown() {
    const auto& state = Inputs();
    // Mouse buttons count as keys here, so the layer's pointer presses have to be hidden as well.
    if (state.heldBySystemLayer)
        return false;
    return state.wentDown.any() || state.buttonDown[0] || state.buttonDown[1] || state.buttonDown[2];
}

Vector2 Input::PointerPosition() {
    return Inputs().pointer;
}

bool Input::GetPointerDown(int button) {
    return !Inputs().heldBySystemLayer && Detail::ValidButton(button) &&
           Inputs().buttonDown[static_cast<size_t>(button)];
}

bool Input::GetPointer(int button) {
    return !Inputs().heldBySystemLayer && Detail::ValidButton(button) &&
           Inputs().buttonHeld[static_cast<size_t>(button)];
}

bool Input::GetPointerUp(int button) {
    return !Inputs().heldBySystemLayer && Detail::ValidButton(button) && Inputs().buttonUp[static_cast<size_t>(button)];
}

int Input::TouchCount() {
    return Inputs().heldBySystemLayer ? 0 : static_cast<int>(Inputs().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Inputs().touches;
    // TouchCount is 0 while a system layer holds the input, so this check also hides the touches
    // and gives a default Touch.
    if (index < 0 || index >= TouchCount())
        return {};
    return touches[static_cast<size_t>(index)];
}

const std::string& Input::TextThisFrame() {
    return Inputs().text;
}

// The span views the frame list, which the next input step clears and swaps; copy events that must
// outlive the frame.
std::span<const InputEvent> Input::FrameEvents() {
    return Inputs().frame;
}

void Input::Install() {
    // The first access creates the state, and its constructor registers the step.
    Inputs();
}

// Replaces the default handler instead of adding to it. An empty function makes quit requests do
// nothing.
void Input::SetQuitHandler(std::function<void()> handler) {
    Inputs().quitHandler = std::move(handler);
}

// All the helpers below go through here. They leave pointerId at -1, so they act as the mouse; to
// inject a finger, pass an event with a pointerId of 0 or more.
void InputInjection::Event(InputEvent event) {
    Inputs().queued.push_back(std::move(event));
}

void InputInjection::PointerMove(Vector2 position) {
    Event({.kind = InputEvent::Kind::PointerMove, .position = position});
}

void InputInjection::PointerDown(Vector2 position, int button) {
    Event({.kind = InputEvent::Kind::PointerDown, .button = button, .position = position});
}

void InputInjection::PointerUp(Vector2 position, int button) {
    Event({.kind = InputEvent::Kind::PointerUp, .button = button, .position = position});
}

void InputInjection::Scroll(Vector2 position, Vector2 steps) {
    Event({.kind = InputEvent::Kind::Scroll, .position = position, .scroll = steps});
}

void InputInjection::KeyDown(Key key) {
    Event({.kind = InputEvent::Kind::KeyDown, .key = key});
}

void InputInjection::KeyUp(Key key) {
    Event({.kind = InputEvent::Kind::KeyUp, .key = key});
}

// Both events reach the same input step, so GetKeyDown and GetKeyUp are true for that frame while
// GetKey is false.
void InputInjection::KeyPress(Key key) {
    KeyDown(key);
    KeyUp(key);
}

void InputInjection::Text(std::string text) {
    Event({.kind = InputEvent::Kind::Text, .text = std::move(text)});
}

void InputInjection::Composition(std::string text, int cursor) {
    Event({.kind = InputEvent::Kind::Composition, .text = std::move(text), .compositionCursor = cursor});
}

void InputInjection::Focus(bool focused) {
    Event({.kind = InputEvent::Kind::FocusChanged, .focused = focused});
}

void InputInjection::Quit() {
    Event({.kind = InputEvent::Kind::QuitRequested});
}

Vector2 InputInjection::FromScreenFraction(Vector2 fraction) {
    const ScreenSize screen = Screen();
    // Flips Y, as fractions count from the top: (0.5, 0.1) on a 1280x720 screen gives (640, 648).
    return {fraction.x * static_cast<float>(screen.width), (1 - fraction.y) * static_cast<float>(screen.height)};
}

}  // namespace Reelplot::Engine
