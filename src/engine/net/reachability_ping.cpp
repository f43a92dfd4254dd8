#include "engine/net/reachability_ping.h"

#include "engine/base/run_state.h"
#include "engine/net/network_reachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace Reelplot::Engine {
namespace {

/// Milliseconds until one address accepted a connection, or -1.
int ConnectTime(const addrinfo& address, std::chrono::steady_clock::time_point deadline) {
    const int socketId =
        socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (socketId < 0)
        return -1;
    const auto started = std::chrono::steady_clock::now();
    int time = -1;
    if (connect(socketId, address.ai_addr, address.ai_addrlen) == 0 || errno == EINPROGRESS) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - started).count();
        pollfd waiting{.fd = socketId, .events = POLLOUT, .revents = 0};
        int failure = 0;
        socklen_t length = sizeof(failure);
        if (left > 0 && poll(&waiting, 1, static_cast<int>(left)) == 1 &&
            getsockopt(socketId, SOL_SOCKET, SO_ERROR, &failure, &length) == 0 && failure == 0)
            time = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                    .count());
    }
    close(socketId);
    return time;
}

/// The pings' threads. The end of the run waits for those still looking, as it does for HTTP requests, so that none
/// runs on into the end of the process.
class PingThreads {
public:
    PingThreads() = default;
    PingThreads(const PingThreads&) = delete;
    PingThreads& operator=(const PingThreads&) = delete;
    ~PingThreads() {
        for (auto& [thread, done] : threads)
            thread.join();
    }

    void Add(std::thread thread, std::shared_ptr<const std::atomic<bool>> done) {
        std::erase_if(threads, [](auto& entry) {
            if (!*entry.second)
                return false;
            entry.first.join();
            return true;
        });
        threads.emplace_back(std::move(thread), std::move(done));
    }

private:
    std::vector<std::pair<std::thread, std::shared_ptr<const std::atomic<bool>>>> threads;
};

}  // namespace

struct ReachabilityPing::State {
    std::atomic<bool> done{false};
    std::atomic<int> time{-1};
};

ReachabilityPing::ReachabilityPing(std::string host, int port, float timeoutSeconds)
    : state(std::make_shared<State>()) {
    if (IsOffline()) {
        state->done = true;
        return;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000));
    std::thread thread([state = state, host = std::move(host), port, deadline] {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        // Brackets belong to the URL's form of an IPv6 address, not to the address.
        const std::string name = host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
        if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found) == 0) {
            for (const addrinfo* address = found; address && state->time < 0; address = address->ai_next)
                state->time = ConnectTime(*address, deadline);
            freeaddrinfo(found);
        }
        state->done = true;
    });
    RunState<PingThreads>().Add(std::move(thread), std::shared_ptr<const std::atomic<bool>>(state, &state->done));
}

bool ReachabilityPing::IsDone() const {
    return state->done;
}

int ReachabilityPing::Time() const {
    return state->time;
}

}  // namespace Reelplot::Engine
