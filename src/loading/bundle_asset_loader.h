#pragma once

#include "engine/scene/routine.h"
#include "loading/asset.h"
#include "loading/asset_cache_manager.h"

#include <string>

namespace Reelplot {

/// Where a bundle strategy takes assets out of its bundles, and where the video clips it takes out go.
struct BundleReading {
    /// The strategy's label in messages.
    std::string strategyName;
    /// Video clips are written out to be played from a file; empty for the engine's own bundle cache.
    std::string clipFolder;
};

/// Takes one asset of `type` out of a loaded bundle: the entry named `preferredName` (without extension, in any
/// letter case), else the bundle's first entry. Calls `callback` once, with null when there is no such asset;
/// `sourcePath` names the bundle in the message about an empty one.
Routine LoadFromAssetBundle(BundleRef ab, std::string preferredName, AssetType type, AssetCallback callback,
                            std::string sourcePath, BundleReading reading);

}  // namespace Reelplot
