/*
 * Answers test requests in one of two ways: by httplib with routes, or by a bare socket that reads
 * a request and misbehaves. Both record the request first, then wait out the delay, and only then
 * answer. The mutex guards the routes, the recorded requests, the delay and `closing`, which tests
 * and server threads share. The destructor sets `closing` and wakes the waiting threads before it
 * joins.
 */
#include "support/loopback_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace Reelplot::Testing {
namespace {

// Texts of different lengths compare unequal. The casts are needed because `tolower` is undefined
// for a negative char.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

constexpr auto readyTimeout = std::chrono::seconds(5);

}  // namespace

std::string LoopbackRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (SameIgnoringCase(key, name))
            return value;
    return {};
}

struct LoopbackServer::HttpSide {
    std::unique_ptr<httplib::Server> server;
};

// Throws when the certificate or the port cannot be used. Otherwise it returns once the server
// listens, or after `readyTimeout` at the latest.
LoopbackServer::LoopbackServer(LoopbackOptions givenOptions) : options(std::move(givenOptions)) {
    if (options.behaviour != LoopbackBehaviour::Http) {
        StartRaw();
        return;
    }
    http = std::make_unique<HttpSide>();
    if (!options.certificateFile.empty())
        http->server = std::make_unique<httplib::SSLServer>(options.certificateFile.c_str(), options.keyFile.c_str());
    else
        http->server = std::make_unique<httplib::Server>();
    httplib::Server& server = *http->server;
    // A kept-alive connection would hold the server's shutdown back by seconds.
    server.set_keep_alive_max_count(1);
    if (!server.is_valid())
        throw std::runtime_error("the loopback server cannot start (bad certificate?)");

    // Runs on httplib's threads, several of which may be in it at once, so shared state is reached
    // through the locking methods.
    const auto handle = [this](const httplib::Request& in, httplib::Response& out) {
        LoopbackRequest request{.method = in.method, .path = in.path, .body = in.body};
        // httplib's `path` lacks the query, so it is cut from the target: "/a?x=1" gives "x=1".
        if (const size_t question = in.target.find('?'); question != std::string::npos)
            request.query = in.target.substr(question + 1);
        for (const auto& [name, value] : in.headers)
            request.headers.emplace_back(name, value);
        // Recorded before the delay, so a test can see a request arrive while its answer is still
        // held back.
        Record(request);
        if (!WaitOutDelay())
            return;
        LoopbackReply reply = Dispatch(request);
        out.status = reply.status;
        for (const auto& [name, value] : reply.headers)
            out.set_header(name, value);
        out.set_content(reply.body, reply.contentType.c_str());
    };
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Delete(".*", handle);

    // A requested port that is taken becomes -1, so both ways of binding share the check below.
    port = options.port > 0 ? (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1)
                            : server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error("the loopback server cannot bind");
    thread = std::thread([&server] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + readyTimeout;
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters. Setting `closing` under the lock means that no waiter can miss the wake-up
// between its check and its sleep, and waking them first keeps the join from lasting a full delay.
// The listener is closed last because RunRaw polls it until it is joined.
LoopbackServer::~LoopbackServer() {
    {
        const std::lock_guard lock(mutex);
        closing = true;
    }
    closingChanged.notify_all();
    if (http)
        http->server->stop();
    if (thread.joinable())
        thread.join();
    if (listener >= 0)
        ::close(listener);
}

// A second call for the same method and path replaces the handler, also while the server runs.
void LoopbackServer::Route(const std::string& method, const std::string& path, LoopbackHandler handler) {
    const std::lock_guard lock(mutex);
    routes[{method, path}] = std::move(handler);
}

void LoopbackServer::Serve(const std::string& method, const std::string& path, LoopbackReply reply) {
    Route(method, path, [reply = std::move(reply)](const LoopbackRequest&) { return reply; });
}

// Applies to requests that begin to wait after the call; a wait under way keeps its old length.
void LoopbackServer::SetDelay(std::chrono::milliseconds newDelay) {
    const std::lock_guard lock(mutex);
    delay = newDelay;
}

std::string LoopbackServer::Url(const std::string& path) const {
    const char* scheme = options.certificateFile.empty() ? "http" : "https";
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
}

std::string LoopbackServer::LocalhostUrl(const std::string& path) const {
    const char* scheme = options.certificateFile.empty() ? "http" : "https";
    return std::string(scheme) + "://localhost:" + std::to_string(port) + path;
}

int LoopbackServer::RequestCount() const {
    const std::lock_guard lock(mutex);
    return static_cast<int>(requests.size());
}

// Returns a copy, which the caller can read while further requests arrive.
std::vector<LoopbackRequest> LoopbackServer::Requests() const {
    const std::lock_guard lock(mutex);
    return requests;
}

void LoopbackServer::Record(LoopbackRequest request) {
    const std::lock_guard lock(mutex);
    requests.push_back(std::move(request));
}

// The wait releases the mutex, so other requests are recorded and routed meanwhile. A delay of
// zero returns at once.
bool LoopbackServer::WaitOutDelay() {
    std::unique_lock lock(mutex);
    closingChanged.wait_for(lock, delay, [this] { return closing; });
    return !closing;
}

// The handler is copied under the lock and called without it, so it may itself call Route or
// SetDelay, and a slow one does not block other requests. For HEAD only the lookup uses "GET"; the
// handler still sees "HEAD".
LoopbackReply LoopbackServer::Dispatch(const LoopbackRequest& request) {
    LoopbackHandler handler;
    {
        const std::lock_guard lock(mutex);
        const std::string method = request.method == "HEAD" ? "GET" : request.method;
        if (const auto route = routes.find({method, request.path}); route != routes.end())
            handler = route->second;
    }
    if (!handler)
        return {.status = 404, .body = "no route"};
    return handler(request);
}

void LoopbackServer::StartRaw() {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(options.port));
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the loopback server cannot bind");
    // Read back from the socket, because with port 0 the system has chosen the number.
    port = ntohs(address.sin_port);
    thread = std::thread([this] { RunRaw(); });
}

// Takes one connection at a time, so a delayed answer also holds up the next client.
void LoopbackServer::RunRaw() {
    for (;;) {
        {
            const std::lock_guard lock(mutex);
            if (closing)
                return;
        }
        // The 20 ms limit bounds how long an idle server takes to notice `closing`.
        pollfd waiting{.fd = listener, .events = POLLIN};
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        AnswerRaw(connection);
        ::close(connection);
    }
}

// Reads up to the blank line after the headers, for about two seconds at most, and records
// whatever came, even if incomplete. A body is not waited for, and headers stay unparsed in
// `head`, so Header finds nothing in such a request.
void LoopbackServer::AnswerRaw(int connection) {
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (received.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{.fd = connection, .events = POLLIN};
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        char buffer[4096];
        const ssize_t count = ::recv(connection, buffer, sizeof buffer, 0);
        if (count <= 0)
            break;
        received.append(buffer, static_cast<size_t>(count));
    }
    LoopbackRequest request{.head = received.substr(0, received.find("\r\n\r\n"))};
    const size_t methodEnd = received.find(' ');
    request.method = received.substr(0, methodEnd);
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the path is the 6 characters from
    // 4, "/a?b=1". Unlike on the HTTP side, the query stays in the path.
    if (methodEnd != std::string::npos)
        request.path = received.substr(methodEnd + 1, received.find(' ', methodEnd + 1) - methodEnd - 1);
    Record(std::move(request));
    if (!WaitOutDelay())
        return;
    // The other behaviour sends nothing, and RunRaw closes the connection in either case.
    // MSG_NOSIGNAL turns a client that has already gone into an error code, not a SIGPIPE.
    if (options.behaviour == LoopbackBehaviour::Garbage) {
        static constexpr char garbage[] = "\x7f\x01 this is no answer \xfe\r\n\r\nat all";
        ::send(connection, garbage, sizeof garbage - 1, MSG_NOSIGNAL);
    }
}

}  // namespace Reelplot::Testing
