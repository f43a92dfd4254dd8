#pragma once

#include "engine/scene/routine.h"
#include "loading/asset_cache_manager.h"
#include "loading/bundle_asset_loader.h"
#include "loading/load_completion.h"

#include <memory>
#include <set>
#include <string>

namespace Reelplot {

/// What the bundle strategies share: the asset cache with the bundles it holds open, the bundles that a load of
/// theirs is fetching now, and how an asset comes out of a bundle. At most one fetch per bundle is in flight; later
/// loads of it wait for that one and share what it opened.
class BundleLoads {
public:
    std::shared_ptr<AssetCacheManager> cacheManager;
    /// The key paths of bundles being fetched now.
    std::set<std::string> loadingABUrls;
    BundleReading reading;

    /// The asset when an earlier load left it in the cache.
    Asset CachedAsset(const std::string& keyPath, AssetType type) const;

    /// Answers the load from a bundle that is open already, or from the one that a fetch under way opens (null when
    /// that fetch fails). `answered` tells whether it did; then the completion has run, and nothing is to be fetched.
    Routine AnswerFromOpenBundle(std::string keyPath, AssetType type, LoadCompletion completion,
                                 std::shared_ptr<bool> answered);

    /// Takes the key's asset out of an opened bundle: the entry named after the key's last segment, else the first.
    Routine TakeAsset(BundleRef ab, std::string keyPath, AssetType type, LoadCompletion completion,
                      std::string sourcePath);

    void CacheBundle(const std::string& keyPath, const BundleRef& ab);
    /// The bundle held open under the key; null without one, or without a cache.
    BundleRef OpenBundle(const std::string& keyPath) const;

    /// The last segment of a key path: the asset's name inside its bundle.
    static std::string AssetNameOfKey(const std::string& keyPath);
};

}  // namespace Reelplot
