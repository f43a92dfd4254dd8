#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/asset_cache_manager.h"
#include "loading/asset_load_strategy.h"
#include "loading/build_settings.h"
#include "loading/bundle_loads.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// Loads bundles from the content-delivery network, keeping every one it downloads in a device cache in the data
/// folder: memory first, then a fetch of the same bundle under way, then the device cache, then the network. The
/// device copy is used whenever it opens, with no version check.
class CloudABLoadStrategy : public IAssetLoadStrategy {
public:
    Routine LoadAssetAsync(std::string cdnUrl, AssetType type, AssetCallback callback, bool isPreload) override;
    Asset LoadAssetSync(const std::string& path, AssetType type) override;
    virtual std::string StrategyName() const { return "Cloud AB"; }
    virtual void Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string pathPrefix);

    void SetCacheManager(std::shared_ptr<AssetCacheManager> cache) { loads.cacheManager = std::move(cache); }
    /// Without a runner, nothing is kept on the device.
    void SetRoutineRunner(Component& runner) { routineRunner = &runner; }

    /// The device cache file of an address; none when the address would lead outside the cache folder.
    std::optional<std::string> GetLocalCachePath(const std::string& cdnUrl) const;
    /// The request address of a device cache file. Paths are opened as they are on this platform.
    static std::string ToRequestUri(const std::string& path);

    const std::string& LocalCachePrefix() const { return localCachePrefix; }

private:
    Routine LoadFromDeviceCache(std::string cdnUrl, std::string localPath, AssetType type, LoadCompletion completion,
                                std::shared_ptr<bool> served);
    Routine LoadFromCDN(std::string cdnUrl, std::string localPath, AssetType type, LoadCompletion completion);
    /// Writes downloaded bytes to the device cache file; false, with the error logged, when that fails.
    bool SaveToLocalCache(std::string_view bytes, const std::string& localPath) const;
    BundleRef KeepDownloaded(std::string_view bytes, const std::string& localPath) const;

    std::shared_ptr<const AutoPackConfigure> config;
    std::string cdnPrefix;
    std::string localCachePrefix;
    Handle<Component> routineRunner;
    BundleLoads loads;
};

}  // namespace Reelplot
