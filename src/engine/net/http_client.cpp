/*
 * Sends requests from the main thread and runs their callbacks there. Send files each request
 * under a fresh id, then either queues an instant failure or passes a transfer to the worker; Poll
 * gathers both kinds and matches them to their callbacks by id. A control shared by the sender's
 * handle, the pending entry and the transfer carries the cancelled and delivered marks between
 * them.
 */
#include "engine/net/http_client.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/net/http_worker.h"
#include "engine/net/network_reachability.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <unordered_map>

namespace Reelplot::Engine {
namespace {

struct PendingRequest {
    HttpCallback callback;
    std::shared_ptr<Detail::HttpRequestControl> control;
};

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return std::move(content).str();
}

/// The bundle of authorities that the transport trusts when it is not told otherwise.
std::string SystemAuthorities() {
    const curl_version_info_data* version = curl_version_info(CURLVERSION_NOW);
    if (!version || !version->cainfo)
        return {};
    return ReadWholeFile(version->cainfo).value_or(std::string());
}

// Catches whatever a step throws, so that one failing callback does not keep Poll from reaching
// the rest.
void RunGuarded(const char* what, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& exception) {
        WriteLog(LogKind::Exception, fmt::format("{}: {}", what, exception.what()));
    } catch (...) {
        WriteLog(LogKind::Exception, fmt::format("{}: unknown exception", what));
    }
}

}  // namespace

struct HttpClient::Impl {
    std::unordered_map<std::uint64_t, PendingRequest> pending;
    std::uint64_t lastId = 0;
    /// Failures found on sending, for the next `Poll()`.
    std::vector<HttpFinished> ready;
    std::vector<std::uint64_t> sentSinceLastWait;
    std::shared_ptr<const std::string> authorities;
    HttpTrafficObserver trafficObserver;
    /// Made with the first transfer, so that a run that never uses the network starts no thread.
    std::unique_ptr<HttpWorker> worker;

    HttpWorker& Worker() {
        if (!worker)
            worker = std::make_unique<HttpWorker>();
        return *worker;
    }

    void Deliver(HttpFinished& finished) {
        const auto entry = pending.find(finished.id);
        if (entry == pending.end())
            return;
        PendingRequest request = std::move(entry->second);
        // Taken out of the map before the callback runs, since a callback may send again and
        // change the map.
        pending.erase(entry);
        // Set before the callback, so that cancelling from inside it does nothing.
        request.control->delivered = true;
        // Traffic is reported for cancelled requests too, as long as a transfer took place.
        if (finished.transferred && trafficObserver)
            RunGuarded("HTTP traffic observer", [&] { trafficObserver(finished.traffic); });
        if (request.control->cancelled || !request.callback)
            return;
        RunGuarded("HTTP callback", [&] { request.callback(finished.response); });
    }
};

HttpRequestHandle::HttpRequestHandle(std::shared_ptr<Detail::HttpRequestControl> control)
    : control(std::move(control)) {}

void HttpRequestHandle::Cancel() {
    // The exchange lets only the first cancel through to wake the worker. The entry stays in the
    // pending map until its finished item reaches Deliver, which then drops the callback.
    if (!control || control->delivered || control->cancelled.exchange(true))
        return;
    if (HttpClient* client = ExistingRunState<HttpClient>())
        client->Wake();
}

bool HttpRequestHandle::IsPending() const {
    return control && !control->delivered && !control->cancelled;
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCallback callback) {
    auto control = std::make_shared<Detail::HttpRequestControl>();
    const std::uint64_t id = ++impl->lastId;
    // Filed before the checks, so that instant failures find their callback in Deliver just as
    // transfers do.
    impl->pending.emplace(id, PendingRequest{std::move(callback), control});
    impl->sentSinceLastWait.push_back(id);

    if (IsOffline()) {
        impl->ready.push_back(ImmediateFailure(id, request.url, HttpResult::ConnectionError, "offline"));
    } else if (std::string problem = CheckHttpRequest(request); !problem.empty()) {
        impl->ready.push_back(ImmediateFailure(id, request.url, HttpResult::ConnectionError, std::move(problem)));
    } else {
        impl->Worker().Add(std::make_unique<HttpTransfer>(id, std::move(request), impl->authorities, control));
    }
    return HttpRequestHandle(std::move(control));
}

void HttpClient::Poll() {
    // Emptied before delivery: a request that a callback sends and that fails at once lands in the
    // new list and waits for the next Poll.
    std::vector<HttpFinished> finished = std::exchange(impl->ready, {});
    if (impl->worker) {
        std::vector<HttpFinished> transferred = impl->worker->TakeFinished();
        finished.insert(finished.end(), std::make_move_iterator(transferred.begin()),
                        std::make_move_iterator(transferred.end()));
    }
    for (HttpFinished& item : finished)
        impl->Deliver(item);
}

bool HttpClient::WaitForNewRequests(float maxSeconds) {
    // The list is emptied even if the time then runs out, so a slow request is waited for in one
    // call only.
    const std::vector<std::uint64_t> ids = std::exchange(impl->sentSinceLastWait, {});
    if (ids.empty() || !impl->worker)
        return true;
    // 5000 is cut to 3600 and a negative value becomes 0. Infinity and NaN also give 0, which
    // means no wait rather than an endless one.
    const float seconds = std::isfinite(maxSeconds) ? std::clamp(maxSeconds, 0.0f, 3600.0f) : 0.0f;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<std::int64_t>(seconds * 1'000'000.0f));
    return impl->worker->WaitUntilFinished(ids, deadline);
}

bool HttpClient::TrustCertificates(const std::string& pemFile) {
    const std::optional<std::string> extra = ReadWholeFile(pemFile);
    if (!extra) {
        LogError("cannot read the certificates in {}", pemFile);
        return false;
    }
    // The first call starts from the system's bundle and later ones from the last result, so added
    // files pile up.
    std::string bundle = impl->authorities ? *impl->authorities : SystemAuthorities();
    // Keeps the two parts on separate lines when the bundle ends without a line break.
    bundle += '\n';
    bundle += *extra;
    // A new string replaces the old one, which stays unchanged for whoever still holds it.
    impl->authorities = std::make_shared<const std::string>(std::move(bundle));
    return true;
}

void HttpClient::SetTrafficObserver(HttpTrafficObserver observer) {
    impl->trafficObserver = std::move(observer);
}

int HttpClient::PendingCount() const {
    return static_cast<int>(impl->pending.size());
}

void HttpClient::Wake() {
    if (impl->worker)
        impl->worker->Wake();
}

HttpClient& Http() {
    return RunState<HttpClient>();
}

void PollHttp() {
    if (HttpClient* client = ExistingRunState<HttpClient>())
        client->Poll();
}

bool WaitForNewHttpRequests(float maxSeconds) {
    HttpClient* client = ExistingRunState<HttpClient>();
    return !client || client->WaitForNewRequests(maxSeconds);
}

}  // namespace Reelplot::Engine
