#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Reelplot::Testing {

struct LoopbackRequest {
    std::string method;
    std::string path;
    /// Without the "?", as sent.
    std::string query;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// The request line and the headers as they arrived, in order; only a server that does not speak HTTP keeps them.
    std::string head;

    /// The first header of that name, in any letter case, or empty.
    std::string Header(const std::string& name) const;
};

struct LoopbackReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;
};

using LoopbackHandler = std::function<LoopbackReply(const LoopbackRequest& request)>;

/// How the server treats what reaches it.
enum class LoopbackBehaviour {
    /// Answers by route; a path without one gets 404.
    Http,
    /// Reads the request, then sends bytes that are no HTTP and closes.
    Garbage,
    /// Reads the request, then closes without a word.
    CloseWithoutAnswer,
};

struct LoopbackOptions {
    LoopbackBehaviour behaviour = LoopbackBehaviour::Http;
    /// With both set, the server speaks HTTPS with this certificate chain and key (PEM files).
    std::string certificateFile;
    std::string keyFile;
    /// The port to listen on; 0 takes a free one.
    int port = 0;
};

/// An HTTP(S) server on a free loopback port, for tests that need a real one. It runs on threads of its own from
/// construction to destruction; handlers run there too.
class LoopbackServer {
public:
    explicit LoopbackServer(LoopbackOptions options = {});
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    /// Also cuts short every delay under way.
    ~LoopbackServer();

    /// Routes "GET", "POST", "PUT" or "DELETE" of an exact path. HEAD takes the GET route.
    void Route(const std::string& method, const std::string& path, LoopbackHandler handler);
    /// Answers every request on the path with this reply.
    void Serve(const std::string& method, const std::string& path, LoopbackReply reply);
    /// Holds every answer back this long, until the server is destroyed at the latest.
    void SetDelay(std::chrono::milliseconds delay);

    int Port() const { return port; }
    /// "http://127.0.0.1:PORT" followed by the path, or "https://..." for a TLS server.
    std::string Url(const std::string& path = "/") const;
    /// The same with "localhost" as the host.
    std::string LocalhostUrl(const std::string& path = "/") const;

    int RequestCount() const;
    std::vector<LoopbackRequest> Requests() const;

private:
    struct HttpSide;

    void StartRaw();
    void RunRaw();
    void AnswerRaw(int connection);
    void Record(LoopbackRequest request);
    /// Sleeps for the delay, unless the server is closing. Returns false when it is.
    bool WaitOutDelay();
    LoopbackReply Dispatch(const LoopbackRequest& request);

    LoopbackOptions options;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable closingChanged;
    bool closing = false;
    std::chrono::milliseconds delay{0};
    std::map<std::pair<std::string, std::string>, LoopbackHandler> routes;
    std::vector<LoopbackRequest> requests;

    std::unique_ptr<HttpSide> http;
    int listener = -1;
    std::thread thread;
};

}  // namespace Reelplot::Testing
