#pragma once

#include "engine/base/names.h"
#include "engine/net/http_request.h"
#include "engine/net/http_response.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Reelplot::Engine {

/// Runs on the main thread, from `HttpClient::Poll()`. Wrap it with `WhileAlive` when it reaches into an object.
using HttpCallback = std::function<void(const HttpResponse& response)>;

/// What one finished transfer cost, for counting traffic. Redirects and headers are included.
struct HttpTraffic {
    /// As requested, before redirects.
    std::string url;
    std::int64_t bytesSent = 0;
    std::int64_t bytesReceived = 0;
};

using HttpTrafficObserver = std::function<void(const HttpTraffic& traffic)>;

namespace Detail {
struct HttpRequestControl;
}

/// Lets the sender cancel a request. Copies share the request; dropping them all lets it run on.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::shared_ptr<Detail::HttpRequestControl> control);

    /// Stops the transfer; the callback will not run. Does nothing once the callback has run.
    void Cancel();
    /// True from sending until the callback runs or the request is cancelled.
    bool IsPending() const;

private:
    std::shared_ptr<Detail::HttpRequestControl> control;
};

/// The run's HTTP(S) client. Transfers run on a thread of their own, so that no frame waits for a name look-up or a
/// slow server; what they bring back is handed over in `Poll()`. Every HTTPS connection verifies the server's
/// certificate and name against the system's authorities. Main thread only.
class HttpClient {
public:
    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    /// Stops what is under way; callbacks not yet run never run.
    ~HttpClient();

    HttpRequestHandle Send(HttpRequest request, HttpCallback callback);

    /// The frame's "finished requests" step: runs the callbacks of the requests that have finished, in the order
    /// they finished. A callback that throws is logged, and the others still run.
    void Poll();

    /// For stepped runs: waits, for at most `maxSeconds` of real time, until every request sent since the last call
    /// has finished, so that the next `Poll()` delivers them. False if the time ran out.
    bool WaitForNewRequests(float maxSeconds);

    /// Trusts the authorities in a PEM file besides the system's, for connections started from now on. Verification
    /// itself is never turned off. False, with the reason logged, when the file cannot be read.
    bool TrustCertificates(const std::string& pemFile);

    void SetTrafficObserver(HttpTrafficObserver observer);

    /// Requests whose callbacks have not run yet.
    int PendingCount() const;

    /// Reaches the transfer thread after a cancel, so that it lets go of the connection now.
    void Wake();

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

/// The run's client, made on first use.
HttpClient& Http();

/// The frame loop's step: `Poll()` on the run's client, if anything has used it.
void PollHttp();

/// The stepped driver's wait: `WaitForNewRequests()` on the run's client, if anything has used it.
bool WaitForNewHttpRequests(float maxSeconds);

}  // namespace Reelplot::Engine
