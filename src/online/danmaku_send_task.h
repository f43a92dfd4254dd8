#pragma once

#include "engine/scene/routine.h"

#include <memory>

namespace Reelplot {

/// A comment's send under way. `co_await` it in a routine for whether the service (or the device, without one)
/// accepted the comment; or look at it now and then. Copies share the send.
class DanmakuSendTask {
public:
    /// A send that never started: done, and refused.
    DanmakuSendTask() = default;
    /// Done at once with this answer.
    static DanmakuSendTask Finished(bool accepted);
    /// Not done until `Finish`.
    static DanmakuSendTask Pending();

    bool IsDone() const { return !state || state->done; }
    bool Accepted() const { return state && state->accepted; }
    void Finish(bool accepted) const;

    bool await_ready() const { return IsDone(); }
    void await_suspend(Engine::Routine::CoroutineHandle waiting) const;
    bool await_resume() const { return Accepted(); }

private:
    struct State {
        bool done = false;
        bool accepted = false;
    };
    std::shared_ptr<State> state;
};

}  // namespace Reelplot
