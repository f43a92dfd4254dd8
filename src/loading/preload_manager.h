#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "loading/asset_cache_manager.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Reelplot {

/// Loads lists of logical paths ahead of need, at most 15 at a time, remembers which preloaded assets nobody has
/// asked for since, and releases those that stay idle from one sweep to the next.
class PreloadManager {
public:
    using PathConverter = std::function<std::string(const std::string& path)>;
    /// Starts an asynchronous load of a logical path, calling back with the asset or null.
    using LoadAsyncFunc = std::function<void(const std::string& path, AssetCallback callback, bool isPreload)>;
    using Launcher = std::function<void()>;

    static constexpr int MaxConcurrentPreloadCount = 15;
    /// Every tenth batch sweeps.
    static constexpr int BatchPreLoadVolume = 10;
    /// Releases per frame in a sweep.
    static constexpr int ClearOldPreLoadMax = 5;

    /// `runner` runs the preload routine and the sweep.
    void Initialize(Component& runner, std::shared_ptr<AssetCacheManager> cache);

    void EnqueueBatch(const std::vector<std::string>& paths, const PathConverter& pathConverter,
                      const LoadAsyncFunc& loadAsyncFunc);
    /// Skips a path whose asset is cached, preloaded and not asked for since, or queued already.
    void Enqueue(const std::string& path, const PathConverter& pathConverter, const LoadAsyncFunc& loadAsyncFunc);
    /// The key's asset is in use: it is no longer idle.
    void MarkAsUsed(const std::string& keyPath);

    /// Runs the launcher when a preload slot is free (true), else queues it.
    bool TryStartPreload(Launcher launcher);
    void OnPreloadCompleted();

    std::string GetStats() const;

private:
    Routine PreloadRoutine(PathConverter pathConverter, LoadAsyncFunc loadAsyncFunc);
    Routine RemoveOldPreloadRoutine();
    void MarkIdlePreloads();
    void StartSweepOrMark();

    std::deque<std::string> preloadQueue;
    std::set<std::string> preloadQueueSet;
    std::vector<std::string> preloadButNoUsePaths;
    std::vector<std::string> waitClearPaths;
    int inFlightPreloadCount = 0;
    std::deque<Launcher> pendingPreloadLaunchers;
    int batchPreLoadTimes = 0;
    bool isPreloading = false;
    bool isRemovingOldPreload = false;
    std::shared_ptr<AssetCacheManager> cacheManager;
    Handle<Component> routineRunner;
};

}  // namespace Reelplot
