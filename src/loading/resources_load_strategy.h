#pragma once

#include "loading/asset_cache_manager.h"
#include "loading/asset_load_strategy.h"
#include "loading/build_settings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Reelplot {

/// Loads the built-in resources, by their path below the resources folder without extension. Images are textures
/// there; a sprite is made over the whole of one.
class ResourcesLoadStrategy : public IAssetLoadStrategy {
public:
    Routine LoadAssetAsync(std::string path, AssetType type, AssetCallback callback, bool isPreload) override;
    Asset LoadAssetSync(const std::string& path, AssetType type) override;
    virtual std::string StrategyName() const { return "Resources"; }
    virtual void Initialize(std::shared_ptr<const AutoPackConfigure> settings, std::string pathPrefix);

    void SetCacheManager(std::shared_ptr<AssetCacheManager> cache) { cacheManager = std::move(cache); }

    /// What a loaded asset weighs, roughly, for traffic accounting.
    static std::int64_t EstimateAssetSize(const Asset& asset);

    std::shared_ptr<const AutoPackConfigure> config;

private:
    void Keep(const std::string& path, const Asset& asset);

    std::shared_ptr<AssetCacheManager> cacheManager;
};

}  // namespace Reelplot
