#pragma once

// The input step's state, shared by the input sources of the engine. Not for the game.

#include "engine/input/input.h"

#include <array>
#include <bitset>
#include <functional>
#include <string>
#include <vector>

namespace Reelplot::Engine::Detail {

struct InputState {
    InputState();

    /// Queued since the last input step: by SDL, or by injection.
    std::vector<InputEvent> queued;
    /// This frame's, once latched.
    std::vector<InputEvent> frame;

    static constexpr int keyCount = static_cast<int>(Key::Count);
    std::bitset<keyCount> held, wentDown, wentUp;

    Vector2 pointer;
    std::array<bool, 3> buttonHeld{}, buttonDown{}, buttonUp{};
    std::vector<Touch> touches;
    std::string text;
    /// A layer of the system over the whole game (an ad) has the input: its UI still gets the pointer, but the
    /// game's own reads of pointer and touches see nothing, and keys and typing go nowhere.
    bool heldBySystemLayer = false;

    std::function<void()> quitHandler;
};

InputState& Inputs();
/// Moves SDL's pending events into the queue; does nothing without SDL's video.
void PollNativeEvents(std::vector<InputEvent>& queue);

}  // namespace Reelplot::Engine::Detail
