#pragma once

#include "engine/base/names.h"
#include "engine/net/http_transfer.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Reelplot::Engine {

/// The thread that runs every transfer of a client at once, sleeping in the transport until a socket, a timer or
/// the main thread wakes it.
class HttpWorker {
public:
    HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;
    /// Drops what is under way and joins the thread.
    ~HttpWorker();

    void Add(std::unique_ptr<HttpTransfer> transfer);
    /// Makes the thread look at cancelled requests now.
    void Wake();
    std::vector<HttpFinished> TakeFinished();
    /// Until none of these requests is under way any more, or the deadline. False if the deadline came first.
    bool WaitUntilFinished(std::span<const std::uint64_t> ids, std::chrono::steady_clock::time_point deadline);

private:
    void Run();
    void StartNewTransfers(std::vector<std::unique_ptr<HttpTransfer>> transfers, std::vector<HttpFinished>& done);
    void DropCancelledTransfers(std::vector<HttpFinished>& done);
    void CollectCompletedTransfers(std::vector<HttpFinished>& done);
    void Publish(std::vector<HttpFinished>& done);

    /// The transport's set of transfers; only the thread uses it, but for waking.
    void* multi = nullptr;
    /// Thread only: what is in the set, by the transport's handle.
    std::unordered_map<void*, std::unique_ptr<HttpTransfer>> running;

    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool stopping = false;
    std::vector<std::unique_ptr<HttpTransfer>> added;
    std::vector<HttpFinished> finished;
    std::unordered_set<std::uint64_t> underWay;

    std::thread thread;
};

}  // namespace Reelplot::Engine
