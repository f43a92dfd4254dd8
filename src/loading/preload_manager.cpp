/*
 * Feeds queued paths to a loader supplied by the caller, starting one per frame, and tracks by key
 * what was preloaded but not used since. Every tenth batch either marks the idle keys or, when
 * marks already exist, starts a routine that unloads the marked ones and then marks the rest.
 * MarkAsUsed takes a key off both lists. The concurrency limit is a separate mechanism: each
 * launcher started through TryStartPreload must be answered by one OnPreloadCompleted, and the
 * queue routine never consults that count.
 */
#include "loading/preload_manager.h"

#include "foundation/log_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace Reelplot {
namespace {

bool Contains(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void EraseFirst(std::vector<std::string>& keys, const std::string& key) {
    if (const auto found = std::find(keys.begin(), keys.end(), key); found != keys.end())
        keys.erase(found);
}

}  // namespace

void PreloadManager::Initialize(Component& runner, std::shared_ptr<AssetCacheManager> cache) {
    routineRunner = &runner;
    cacheManager = std::move(cache);
}

void PreloadManager::EnqueueBatch(const std::vector<std::string>& paths, const PathConverter& pathConverter,
                                  const LoadAsyncFunc& loadAsyncFunc) {
    // Counting comes before the test, so batches 10, 20 and 30 qualify and the first does not. A
    // turn that falls during a running sweep is dropped, not postponed.
    ++batchPreLoadTimes;
    if (batchPreLoadTimes % BatchPreLoadVolume == 0 && !isRemovingOldPreload)
        StartSweepOrMark();
    for (const std::string& path : paths)
        Enqueue(path, pathConverter, loadAsyncFunc);
}

void PreloadManager::StartSweepOrMark() {
    // Two phases: idle preloads are marked at one tenth batch, and those still idle are released at the next.
    if (waitClearPaths.empty()) {
        MarkIdlePreloads();
        return;
    }
    if (!routineRunner)
        return;
    // Raised before the routine starts, because a short sweep may finish without pausing and lower
    // the flag again; raising it afterwards could leave it set for good.
    isRemovingOldPreload = true;
    routineRunner->StartRoutine(RemoveOldPreloadRoutine());
}

void PreloadManager::Enqueue(const std::string& path, const PathConverter& pathConverter,
                             const LoadAsyncFunc& loadAsyncFunc) {
    const std::string key = pathConverter(path);
    // The first two checks compare converted keys, the queue set holds paths as given.
    if ((cacheManager && cacheManager->IsAssetCached(key)) || Contains(preloadButNoUsePaths, key) ||
        preloadQueueSet.contains(path))
        return;
    preloadQueue.push_back(path);
    preloadQueueSet.insert(path);
    if (!isPreloading && routineRunner) {
        // One routine drains the whole queue, so the converter and loader of the call that starts
        // it also serve paths added by later calls while it runs.
        isPreloading = true;
        routineRunner->StartRoutine(PreloadRoutine(pathConverter, loadAsyncFunc));
    }
}

Routine PreloadManager::PreloadRoutine(PathConverter pathConverter, LoadAsyncFunc loadAsyncFunc) {
    auto pending = std::make_shared<int>(0);
    for (;;) {
        if (preloadQueue.empty()) {
            while (*pending > 0)
                co_await NextFrame();
            // A path enqueued while the last loads were finishing found this routine running: take it too.
            if (preloadQueue.empty())
                break;
        }
        const std::string path = preloadQueue.front();
        preloadQueue.pop_front();
        preloadQueueSet.erase(path);
        ++*pending;
        // The runner owns this manager, so its life bounds the completion's.
        loadAsyncFunc(path,
                      WhileAlive(routineRunner,
                                 [this, pending, path, pathConverter](Asset asset) {
                                     const std::string key = pathConverter(path);
                                     if (asset)
                                         preloadButNoUsePaths.push_back(key);
                                     else
                                         LogManager::Error(LogTag::General, "[预加载管理器] 预加载失败: {}", key);
                                     --*pending;
                                 }),
                      true);
        co_await NextFrame();
    }
    isPreloading = false;
}

Routine PreloadManager::RemoveOldPreloadRoutine() {
    // Works on a copy: the loop erases from waitClearPaths, and other calls may change it during
    // the pauses.
    const std::vector<std::string> releasing = waitClearPaths;
    int released = 0;
    for (const std::string& key : releasing) {
        if (cacheManager)
            cacheManager->UnloadAB(key);
        EraseFirst(waitClearPaths, key);
        EraseFirst(preloadButNoUsePaths, key);
        // With 12 keys the routine pauses after the 5th and the 10th.
        if (++released % ClearOldPreLoadMax == 0)
            co_await NextFrame();
    }
    isRemovingOldPreload = false;
    // Idle keys that arrived since the last marking are marked now, so the next qualifying batch
    // can release them instead of only marking.
    MarkIdlePreloads();
}

void PreloadManager::MarkIdlePreloads() {
    for (const std::string& key : preloadButNoUsePaths)
        if (!Contains(waitClearPaths, key))
            waitClearPaths.push_back(key);
}

void PreloadManager::MarkAsUsed(const std::string& keyPath) {
    EraseFirst(preloadButNoUsePaths, keyPath);
    EraseFirst(waitClearPaths, keyPath);
}

bool PreloadManager::TryStartPreload(Launcher launcher) {
    if (inFlightPreloadCount < MaxConcurrentPreloadCount) {
        ++inFlightPreloadCount;
        launcher();
        return true;
    }
    pendingPreloadLaunchers.push_back(std::move(launcher));
    // False means queued, not refused: the launcher will run later, so the caller must not start
    // the load itself.
    return false;
}

void PreloadManager::OnPreloadCompleted() {
    --inFlightPreloadCount;
    while (inFlightPreloadCount < MaxConcurrentPreloadCount && !pendingPreloadLaunchers.empty()) {
        // Taken off the queue and counted before it runs, so a launcher that re-enters this class
        // sees consistent state. With 15 in flight, one completion gives 14, the front launcher
        // makes it 15 again and the loop ends.
        Launcher next = std::move(pendingPreloadLaunchers.front());
        pendingPreloadLaunchers.pop_front();
        ++inFlightPreloadCount;
        next();
    }
}

std::string PreloadManager::GetStats() const {
    return fmt::format("[预加载统计] 队列: {}, 进行中: {}/{}, 未使用: {}, 待清理: {}", preloadQueue.size(),
                       inFlightPreloadCount, MaxConcurrentPreloadCount, preloadButNoUsePaths.size(),
                       waitClearPaths.size());
}

}  // namespace Reelplot
