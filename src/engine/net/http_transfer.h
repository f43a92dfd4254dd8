#pragma once

#include "engine/base/names.h"
#include "engine/net/http_client.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Reelplot::Engine {

namespace Detail {

/// Shared by a request's handles, the client and the transfer thread.
struct HttpRequestControl {
    std::atomic<bool> cancelled = false;
    /// Main thread only.
    bool delivered = false;
};

}  // namespace Detail

/// What the transfer thread hands back to the main thread for one request.
struct HttpFinished {
    std::uint64_t id = 0;
    HttpResponse response;
    HttpTraffic traffic;
    /// False when nothing went over the network.
    bool transferred = false;
};

/// One request on the transfer thread: made on the main thread, then set up, run and finished on the transfer
/// thread alone.
class HttpTransfer {
public:
    HttpTransfer(std::uint64_t id, HttpRequest request, std::shared_ptr<const std::string> authorities,
                 std::shared_ptr<Detail::HttpRequestControl> control);
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

    std::uint64_t Id() const { return id; }
    bool IsCancelled() const { return control->cancelled.load(); }

    /// The transport's handle to add to the transfer thread's set, or null when the request cannot start; then
    /// `Finish` tells why.
    void* Start();
    /// From the transport's result code, once the handle has left the set.
    HttpFinished Finish(int transportCode);
    HttpFinished Abort();

private:
    struct State;

    std::uint64_t id;
    std::shared_ptr<Detail::HttpRequestControl> control;
    std::unique_ptr<State> state;
};

/// A failure that no transfer was needed to find.
HttpFinished ImmediateFailure(std::uint64_t id, std::string url, HttpResult result, std::string error);

/// Why a request cannot be sent as it is, or empty. A header that could end the header block early is refused, so
/// that no value smuggles in headers or requests.
std::string CheckHttpRequest(const HttpRequest& request);

}  // namespace Reelplot::Engine
