#pragma once

#include "engine/scene/routine.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

/// Where the build's assets physically are. The load manager hands it key paths; it returns assets, fills the
/// shared asset cache and reports what it read to traffic accounting.
class IAssetLoadStrategy {
public:
    virtual ~IAssetLoadStrategy() = default;

    /// A routine, run on the load manager, that loads the asset of `type` under the key path and calls `callback`
    /// exactly once, with the asset or null. `isPreload` tells a preload from a load that someone waits for.
    virtual Routine LoadAssetAsync(std::string path, AssetType type, AssetCallback callback, bool isPreload) = 0;
    /// The asset, or null, at once: nothing waits for a file to arrive.
    virtual Asset LoadAssetSync(const std::string& path, AssetType type) = 0;
};

}  // namespace Reelplot
