#pragma once

#include "engine/base/handle.h"
#include "engine/base/run_state.h"

namespace Reelplot {

/// A lower layer's way to reach a service of a higher one. The lower layer declares `Interface` in its own words and
/// calls `Port<Interface>::Get()`; the higher layer implements it; the app connects the two. An unconnected port, or
/// one whose implementation is gone, reads as null, and the step that needs it is skipped.
template <class Interface>
class Port {
public:
    static Interface* Get() { return Slot().implementation.Get(); }

    /// Connects an implementation that is part of a tracked thing (a component, usually), and goes with it.
    static void Connect(Interface* implementation, Lifeline owner) {
        Slot().implementation = {implementation, std::move(owner)};
    }

    template <class Implementation>
    static void Connect(Implementation& implementation) {
        Connect(&implementation, implementation.Life());
    }

    static void Disconnect() { Slot().implementation = nullptr; }

private:
    struct State {
        Handle<Interface> implementation;
    };
    static State& Slot() { return RunState<State>(); }
};

}  // namespace Reelplot
