#pragma once

#include "loading/asset_cache_manager.h"
#include "loading/asset_load_strategy.h"
#include "loading/build_settings.h"
#include "loading/bundle_loads.h"

#include <memory>
#include <string>
#include <string_view>

namespace Reelplot {

/// Loads bundles from the content-delivery network and keeps nothing on the device between runs: memory first, then
/// a fetch of the same bundle under way, then the network.
class CloudABNoCacheLoadStrategy : public IAssetLoadStrategy {
public:
    Routine LoadAssetAsync(std::string cdnUrl, AssetType type, AssetCallback callback, bool isPreload) override;
    Asset LoadAssetSync(const std::string& path, AssetType type) override;
    virtual std::string StrategyName() const { return "Cloud AB (NoCache)"; }
    /// Also clears what an earlier run left in the scratch folder.
    virtual void Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string pathPrefix);

    void SetCacheManager(std::shared_ptr<AssetCacheManager> cache) { loads.cacheManager = std::move(cache); }

    /// Where this run reads its downloads from, and plays its clips from; emptied at the next start.
    static std::string ScratchFolder();

private:
    BundleRef KeepDownloaded(std::string_view bytes, const std::string& cdnUrl) const;

    std::shared_ptr<const AutoPackConfigure> config;
    std::string cdnPrefix;
    BundleLoads loads;
};

}  // namespace Reelplot
