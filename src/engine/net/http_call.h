#pragma once

#include "engine/base/names.h"
#include "engine/net/http_client.h"
#include "engine/scene/routine.h"

#include <memory>

namespace Reelplot::Engine {

/// A request as a task that a routine can wait on: it tells when it is done and then holds the response. Copies
/// share the request; when the last one goes, an unfinished request is cancelled. Main thread only.
class HttpCall {
public:
    /// A call that was never made: done, and aborted.
    HttpCall() = default;
    /// Sends the request with the run's client.
    explicit HttpCall(HttpRequest request);

    /// True once `Poll()` has delivered the response, or after `Cancel()`.
    bool IsDone() const;
    /// Meaningful once done.
    const HttpResponse& Response() const;
    /// Ends the request now; the call is done, with an aborted response.
    void Cancel();

    // Awaiting a call in a routine, `co_await call;`, waits until it is done, holding the request meanwhile.
    bool await_ready() const { return IsDone(); }
    void await_suspend(Routine::CoroutineHandle waiting) const;
    void await_resume() const noexcept {}

private:
    struct State;
    std::shared_ptr<State> state;
};

}  // namespace Reelplot::Engine
