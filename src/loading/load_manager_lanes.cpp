/*
 * Takes load requests and decides when the current strategy gets to work on them. Synchronous
 * requests are answered on the spot from the cache or the strategy. Asynchronous ones are wrapped
 * in a launcher that goes either to the preload manager or to the direct lane, where launchers
 * beyond the limit wait in order of arrival. A direct load holds one slot from its launch until
 * its completion, which frees the slot and starts waiting launchers.
 */
#include "foundation/log_manager.h"
#include "loading/asset_load_strategy.h"
#include "loading/load_completion.h"
#include "loading/load_manager.h"

namespace Reelplot {

Asset LoadManager::Load(const std::string& path, AssetType type) {
    if (type != AssetType::AudioClip)
        return LoadSingle(path, type);
    for (const std::string& candidate : BuildAudioClipLogicalPathVariants(path))
        if (Asset clip = LoadSingle(candidate, type))
            return clip;
    return {};
}

// An empty key path fails the load before the cache or strategy is asked. Both a cache hit and a
// fresh load are recorded as synchronous use, which is what the trimming works from.
Asset LoadManager::LoadSingle(const std::string& path, AssetType type) {
    const std::string keyPath = SpliceRealPath(path);
    if (keyPath.empty())
        return {};
    if (Asset cached = cacheManager->GetCachedAsset(keyPath, type)) {
        cacheManager->RecordSyncLoadedAsset(keyPath);
        if (cacheManager->ShouldCleanSyncCache())
            StartRoutine(TrimSyncCacheRoutine());
        return cached;
    }
    if (!currentStrategy)
        return {};
    Asset loaded = currentStrategy->LoadAssetSync(keyPath, type);
    if (loaded) {
        cacheManager->RecordSyncLoadedAsset(keyPath);
        preloadManager->MarkAsUsed(keyPath);
    }
    return loaded;
}

// Removes one entry per frame to spread the cost, and tests the condition again after each wait
// because loads may have been recorded in between.
Routine LoadManager::TrimSyncCacheRoutine() {
    while (cacheManager->ShouldCleanSyncCache()) {
        cacheManager->CleanOldestSyncCache();
        co_await NextFrame();
    }
}

// The early failures answer the callback before a launcher exists, so no slot has been taken and
// none needs to be released.
void LoadManager::LoadAsync(const std::string& path, AssetType type, AssetCallback callback, bool isPreload) {
    if (!currentStrategy) {
        LogManager::LogError("[LoadManager] 加载策略未初始化", LogTag::General);
        if (callback)
            callback({});
        return;
    }
    if (type == AssetType::AudioClip) {
        // Everything is captured by value, since the launcher may wait in a queue long after this
        // call has returned. The key path is left to the routine, because each audio candidate has
        // its own.
        Launcher launcher = [this, path, callback, isPreload] {
            StartRoutine(LoadAudioClipAsyncMultiPath(path, callback, isPreload));
        };
        if (isPreload)
            preloadManager->TryStartPreload(std::move(launcher));
        else
            TryStartDirectAsync(std::move(launcher));
        return;
    }
    std::string keyPath = SpliceRealPath(path);
    if (keyPath.empty()) {
        // A path outside the content root names nothing that may be loaded.
        if (callback)
            callback({});
        return;
    }
    Launcher launcher = [this, keyPath, type, callback, isPreload] {
        StartStrategyLoad(keyPath, type, callback, isPreload);
    };
    if (isPreload)
        preloadManager->TryStartPreload(std::move(launcher));
    else
        TryStartDirectAsync(std::move(launcher));
}

// The slot is given back in the completion, so the counts stay right only if the strategy calls it
// exactly once, for a failed load as well.
void LoadManager::StartStrategyLoad(std::string keyPath, AssetType type, AssetCallback callback, bool isPreload) {
    AssetCallback completion;
    if (isPreload) {
        completion = WhileAlive(this, [this, callback](Asset asset) {
            CallThen(callback, std::move(asset), [this] { preloadManager->OnPreloadCompleted(); });
        });
    } else {
        completion = WhileAlive(this, [this, keyPath, callback](Asset asset) {
            if (asset)
                preloadManager->MarkAsUsed(keyPath);
            CallThen(callback, std::move(asset), [this] { OnDirectAsyncCompleted(); });
        });
    }
    StartRoutine(currentStrategy->LoadAssetAsync(keyPath, type, std::move(completion), isPreload));
}

void LoadManager::TryStartDirectAsync(Launcher launcher) {
    if (inFlightDirectAsyncCount < MaxConcurrentDirectAsyncCount()) {
        // The slot is counted before the launch because a load can finish inside launcher() and
        // lower the count again at once.
        ++inFlightDirectAsyncCount;
        launcher();
        return;
    }
    pendingDirectAsyncLaunchers.push_back(std::move(launcher));
}

void LoadManager::OnDirectAsyncCompleted() {
    --inFlightDirectAsyncCount;
    TryDrainDirectAsyncLaunchers();
}

// The launcher is taken off the queue and counted before it runs. A load that finishes at once
// enters this method again from within next(), and must find queue and count already up to date.
void LoadManager::TryDrainDirectAsyncLaunchers() {
    while (inFlightDirectAsyncCount < MaxConcurrentDirectAsyncCount() && !pendingDirectAsyncLaunchers.empty()) {
        Launcher next = std::move(pendingDirectAsyncLaunchers.front());
        pendingDirectAsyncLaunchers.pop_front();
        ++inFlightDirectAsyncCount;
        next();
    }
}

// The queue gets one function for the key path and one that loads. The flag the queue passes is
// ignored in favour of `isPreload`, so false sends the batch through the direct lane.
void LoadManager::EnPreLoadQueueBatch(const std::vector<std::string>& paths, AssetType type, bool isPreload) {
    preloadManager->EnqueueBatch(
        paths, [this](const std::string& path) { return SpliceRealPath(path); },
        [this, type, isPreload](const std::string& path, AssetCallback callback, bool /*preload*/) {
            LoadAsync(path, type, std::move(callback), isPreload);
        });
}

}  // namespace Reelplot
