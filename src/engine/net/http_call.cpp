/*
 * Turns the client's callback into a shared state that a coroutine can wait on. The constructor
 * sends the request, the callback fills in the response during the client's poll, and the waiting
 * routine then sees done turn true.
 */
#include "engine/net/http_call.h"

namespace Reelplot::Engine {

struct HttpCall::State {
    HttpRequestHandle request;
    HttpResponse response;
    bool done = false;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() { request.Cancel(); }
};

HttpCall::HttpCall(HttpRequest request) : state(std::make_shared<State>()) {
    state->response.url = request.url;
    // The client holds the callback, and must not keep the call alive: nobody would be left to wait for it.
    std::weak_ptr<State> weakState = state;
    state->request = Http().Send(std::move(request), [weakState](const HttpResponse& response) {
        // A call cancelled earlier keeps its aborted response, even if an answer still arrives.
        if (const std::shared_ptr<State> call = weakState.lock(); call && !call->done) {
            call->response = response;
            call->done = true;
        }
    });
}

void HttpCall::await_suspend(Routine::CoroutineHandle waiting) const {
    // The copy held by the condition keeps the state, and so the request, alive while the routine
    // waits.
    RoutineWait wait = WaitUntil([call = *this] { return call.IsDone(); });
    wait.await_suspend(waiting);
}

bool HttpCall::IsDone() const {
    return !state || state->done;
}

const HttpResponse& HttpCall::Response() const {
    static const HttpResponse neverSent{.result = HttpResult::Aborted, .error = "never sent"};
    return state ? state->response : neverSent;
}

void HttpCall::Cancel() {
    if (!state || state->done)
        return;
    state->request.Cancel();
    state->response.result = HttpResult::Aborted;
    state->response.error = "cancelled";
    state->done = true;
}

}  // namespace Reelplot::Engine
