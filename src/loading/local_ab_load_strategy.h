#pragma once

#include "loading/asset_cache_manager.h"
#include "loading/asset_load_strategy.h"
#include "loading/build_settings.h"
#include "loading/bundle_loads.h"

#include <memory>
#include <string>

namespace Reelplot {

/// Loads from the bundles shipped in the streaming-assets folder: one bundle per asset file, at the asset's key path.
class LocalABLoadStrategy : public IAssetLoadStrategy {
public:
    Routine LoadAssetAsync(std::string path, AssetType type, AssetCallback callback, bool isPreload) override;
    /// Only what an earlier asynchronous load has brought in: nothing is read from a bundle synchronously.
    Asset LoadAssetSync(const std::string& path, AssetType type) override;
    virtual std::string StrategyName() const { return "Local AB"; }
    virtual void Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string prefix);

    void SetCacheManager(std::shared_ptr<AssetCacheManager> cache) { loads.cacheManager = std::move(cache); }

    /// The address of a bundle request for a file. Paths are opened as they are on this platform.
    static std::string ToRequestUri(const std::string& path);

private:
    /// Fetches the bundle from its file and takes the asset out.
    Routine FetchBundle(std::string path, AssetType type, LoadCompletion completion);

    std::shared_ptr<const AutoPackConfigure> config;
    /// The key paths start with the streaming-assets folder already, so the prefix is not used again.
    std::string pathPrefix;
    BundleLoads loads;
};

}  // namespace Reelplot
