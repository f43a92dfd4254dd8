/*
 * Sets up the loading system: the config, the asset cache, the preloader and the one strategy that
 * the storage method selects. Instance runs Init on a manager it has just created, unless that was
 * done already. Init builds the cache before the preloader and the strategy, because both are
 * handed it. The manager owns the strategy through a unique pointer, and currentStrategy only
 * points at it.
 */
#include "loading/load_manager.h"

#include "foundation/log_manager.h"
#include "foundation/platform_switch_helper.h"
#include "foundation/single_instance.h"
#include "loading/cloud_ab_load_strategy.h"
#include "loading/cloud_ab_no_cache_load_strategy.h"
#include "loading/local_ab_load_strategy.h"
#include "loading/preview_streaming_strategy.h"
#include "loading/resources_load_strategy.h"

namespace Reelplot {

LoadManager::LoadManager() = default;
LoadManager::~LoadManager() = default;

LoadManager* LoadManager::Instance() {
    if (LoadManager* registered = SingleInstance<LoadManager>::Registered())
        return registered;
    LoadManager* manager = SingleInstance<LoadManager>::FindOrCreate("LoadManager");
    if (manager && !manager->isInit)
        manager->Init();
    return manager;
}

int LoadManager::MaxConcurrentDirectAsyncCount() {
    return PlatformSwitchHelper::GetRecommendedConcurrentCount(50, false);
}

int LoadManager::MaxConcurrentVideoAsyncCount() {
    return PlatformSwitchHelper::GetRecommendedConcurrentCount(2, true);
}

void LoadManager::Init() {
    if (isInit)
        return;
    LoadConfig();
    // Without a config the manager still works, on the built-in resources, and the steps below can
    // use config without a null check.
    if (!config) {
        config = std::make_shared<AutoPackConfigure>();
        config->StorageMethod = StorageMethod::Original;
    }
    // Must run before InitializeStrategies, which picks the strategy from the storage method that
    // this call may change.
    FallBackWithoutContentAddress();
    isWebGLPreviewMode = false;
    cacheManager = std::make_shared<AssetCacheManager>();
    cacheManager->Initialize(config);
    preloadManager = std::make_unique<PreloadManager>();
    // Shares the cache that the strategy gets as well, so both work on the same assets.
    preloadManager->Initialize(*this, cacheManager);
    ConfigureVideoCacheStrategies();
    InitializeStrategies();
    // Set last, when everything above exists; a further call of Init then returns at once and does
    // not replace the cache or the strategy.
    isInit = true;
}

void LoadManager::FallBackWithoutContentAddress() {
    const bool cloud =
        config->StorageMethod == StorageMethod::Cloud || config->StorageMethod == StorageMethod::CloudNoCache;
    // An unset prefix and an empty one count alike. Cloud with the prefix "" becomes Original,
    // while Local stays Local whatever the prefix is.
    if (!cloud || !config->RuntimeLoadResPathPrefix.value_or("").empty())
        return;
    LogManager::Warning(LogTag::General, "[LoadManager] 未设置CDN地址(RuntimeLoadResPathPrefix)，改用内置资源加载");
    // This changes the config object itself, so those who share it see the new method too.
    config->StorageMethod = StorageMethod::Original;
}

void LoadManager::InitializeStrategies() {
    const std::string prefix = GeneratePathPrefix();
    if (isWebGLPreviewMode) {
        previewStreamingStrategy = std::make_unique<PreviewStreamingStrategy>();
        previewStreamingStrategy->Initialize(config, prefix);
        previewStreamingStrategy->SetCacheManager(cacheManager);
        currentStrategy = previewStreamingStrategy.get();
        return;
    }
    // Each case fills its own owning pointer, and only the chosen strategy is created.
    switch (config->StorageMethod) {
    case StorageMethod::Local:
        localABStrategy = std::make_unique<LocalABLoadStrategy>();
        localABStrategy->Initialize(config, prefix);
        localABStrategy->SetCacheManager(cacheManager);
        currentStrategy = localABStrategy.get();
        return;
    case StorageMethod::Cloud:
        cloudABStrategy = std::make_unique<CloudABLoadStrategy>();
        cloudABStrategy->Initialize(config, prefix);
        cloudABStrategy->SetCacheManager(cacheManager);
        // The runner is what lets this strategy keep downloads on the device; without it, bundles
        // are opened from memory.
        cloudABStrategy->SetRoutineRunner(*this);
        currentStrategy = cloudABStrategy.get();
        return;
    case StorageMethod::Original:
        resourcesStrategy = std::make_unique<ResourcesLoadStrategy>();
        // This strategy takes the config directly and is not given the path prefix.
        resourcesStrategy->config = config;
        resourcesStrategy->SetCacheManager(cacheManager);
        currentStrategy = resourcesStrategy.get();
        return;
    case StorageMethod::CloudNoCache:
        cloudNoCacheStrategy = std::make_unique<CloudABNoCacheLoadStrategy>();
        cloudNoCacheStrategy->Initialize(config, prefix);
        cloudNoCacheStrategy->SetCacheManager(cacheManager);
        currentStrategy = cloudNoCacheStrategy.get();
        return;
    }
}

std::string LoadManager::GetCacheStats() const {
    // Can be asked before Init: with no cache yet, the answer is a fixed text.
    return cacheManager ? cacheManager->GetCacheStats() : "缓存管理器未初始化";
}

std::string LoadManager::GetPreloadStats() const {
    return preloadManager ? preloadManager->GetStats() : "预加载管理器未初始化";
}

}  // namespace Reelplot
