#pragma once

#include "engine/assets/asset_bundle.h"
#include "loading/asset.h"
#include "loading/build_settings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Reelplot {

/// An open asset bundle, shared by the cache and the loads that read from it.
using BundleRef = std::shared_ptr<AssetBundle>;

/// The loaded assets and open bundles, by key path, shared by the load manager, its strategy and the preload queue.
/// It also tracks the keys that synchronous loads touched, oldest first, so that their number can be bounded.
class AssetCacheManager {
public:
    enum class AssetBundleSourceType : std::int32_t {
        /// Opened by the engine's own bundle reader.
        EngineDefault = 0,
        /// Opened by a mini-game host's reader, which this build does not have.
        DouyinTTAssetBundle = 1,
    };

    static constexpr int MaxHadGetAssetsVolume = 200;

    void Initialize(std::shared_ptr<const AutoPackConfigure> settings);

    /// The cached asset when it is a `type`; a texture asked for as a sprite becomes one, in the cache too.
    Asset GetCachedAsset(std::string_view keyPath, AssetType type);
    template <LoadableAsset T>
    AssetRef<T> GetCachedAsset(std::string_view keyPath) {
        return GetCachedAsset(keyPath, AssetTypeOf<T>::value).template As<T>();
    }

    /// Stores or replaces; no asset or an empty key stores nothing.
    void CacheAsset(std::string_view keyPath, Asset asset);
    bool IsAssetCached(std::string_view keyPath) const;
    void RemoveAsset(std::string_view keyPath);

    /// The open bundle, or null.
    BundleRef GetCachedAB(std::string_view keyPath) const;
    bool IsABCached(std::string_view keyPath) const;
    void CacheAB(std::string_view keyPath, BundleRef ab, AssetBundleSourceType sourceType);

    /// Evicts the key's asset; with bundles shipped in the app, also closes the key's bundle.
    void UnloadAB(std::string_view keyPath);
    /// Closes a bundle. Assets already read from it are copies and stay whatever `unloadAllLoadedObjects` says.
    void UnloadAssetBundleBySource(std::string_view keyPath, const BundleRef& ab, bool unloadAllLoadedObjects);

    void RecordSyncLoadedAsset(std::string_view keyPath);
    bool ShouldCleanSyncCache() const;
    /// Evicts the oldest key that synchronous loads touched.
    void CleanOldestSyncCache();

    std::string GetCacheStats() const;

private:
    std::unordered_map<std::string, Asset> assetDict;
    std::unordered_map<std::string, BundleRef> abDict;
    std::unordered_map<std::string, AssetBundleSourceType> abSourceDict;
    std::vector<std::string> hadGetAssetKeys;
    std::shared_ptr<const AutoPackConfigure> config;
};

}  // namespace Reelplot
