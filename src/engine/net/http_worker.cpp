#include "engine/net/http_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

namespace Reelplot::Engine {
namespace {

/// The transport's global set-up belongs to the process, not to a run, and is done once.
void SetUpTransportOnce() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready)
        throw std::runtime_error("cannot set up the HTTP transport");
}

/// Long enough to cost nothing, short enough that a lost wake-up would only delay.
constexpr int idleWaitMilliseconds = 1000;

}  // namespace

HttpWorker::HttpWorker() {
    SetUpTransportOnce();
    multi = curl_multi_init();
    if (!multi)
        throw std::runtime_error("cannot set up the HTTP transport");
    thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    Wake();
    thread.join();
    for (auto& [easy, transfer] : running)
        curl_multi_remove_handle(multi, easy);
    running.clear();
    curl_multi_cleanup(multi);
}

void HttpWorker::Add(std::unique_ptr<HttpTransfer> transfer) {
    {
        const std::lock_guard lock(mutex);
        underWay.insert(transfer->Id());
        added.push_back(std::move(transfer));
    }
    Wake();
}

void HttpWorker::Wake() {
    curl_multi_wakeup(multi);
}

std::vector<HttpFinished> HttpWorker::TakeFinished() {
    const std::lock_guard lock(mutex);
    return std::exchange(finished, {});
}

bool HttpWorker::WaitUntilFinished(std::span<const std::uint64_t> ids, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex);
    return finishedChanged.wait_until(lock, deadline, [&] {
        return std::none_of(ids.begin(), ids.end(), [&](std::uint64_t id) { return underWay.contains(id); });
    });
}

void HttpWorker::Run() {
    std::vector<HttpFinished> done;
    for (;;) {
        std::vector<std::unique_ptr<HttpTransfer>> newTransfers;
        {
            const std::lock_guard lock(mutex);
            if (stopping)
                return;
            newTransfers = std::exchange(added, {});
        }
        StartNewTransfers(std::move(newTransfers), done);
        DropCancelledTransfers(done);
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        CollectCompletedTransfers(done);
        Publish(done);
        curl_multi_poll(multi, nullptr, 0, idleWaitMilliseconds, nullptr);
    }
}

void HttpWorker::StartNewTransfers(std::vector<std::unique_ptr<HttpTransfer>> transfers,
                                   std::vector<HttpFinished>& done) {
    for (auto& transfer : transfers) {
        if (transfer->IsCancelled()) {
            done.push_back(transfer->Abort());
            continue;
        }
        void* easy = transfer->Start();
        if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
            done.push_back(transfer->Finish(CURLE_FAILED_INIT));
            continue;
        }
        running.emplace(easy, std::move(transfer));
    }
}

void HttpWorker::DropCancelledTransfers(std::vector<HttpFinished>& done) {
    for (auto entry = running.begin(); entry != running.end();) {
        if (!entry->second->IsCancelled()) {
            ++entry;
            continue;
        }
        curl_multi_remove_handle(multi, entry->first);
        done.push_back(entry->second->Abort());
        entry = running.erase(entry);
    }
}

void HttpWorker::CollectCompletedTransfers(std::vector<HttpFinished>& done) {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        curl_multi_remove_handle(multi, easy);
        const auto entry = running.find(easy);
        if (entry == running.end())
            continue;
        done.push_back(entry->second->Finish(code));
        running.erase(entry);
    }
}

void HttpWorker::Publish(std::vector<HttpFinished>& done) {
    if (done.empty())
        return;
    {
        const std::lock_guard lock(mutex);
        for (auto& item : done) {
            underWay.erase(item.id);
            finished.push_back(std::move(item));
        }
    }
    done.clear();
    finishedChanged.notify_all();
}

}  // namespace Reelplot::Engine
