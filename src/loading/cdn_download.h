#pragma once

#include "engine/scene/routine.h"
#include "loading/asset_cache_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Reelplot {

/// Turns the downloaded bytes of a bundle into the open bundle, keeping them where the strategy wants them.
using KeepDownload = std::function<BundleRef(std::string_view bytes)>;

/// How one cloud strategy fetches bundles from the content-delivery network.
struct CdnFetch {
    std::string strategyName;
    /// The traffic category of what it downloads.
    std::string category;
    KeepDownload keep;
};

/// Requests the bundle at `cdnUrl` and opens it; `bundle` holds it afterwards, or null. Records the downloaded bytes,
/// and logs a missing bundle (404) as a warning and every other failure as an error.
Routine FetchBundleFromCdn(std::string cdnUrl, CdnFetch fetch, std::shared_ptr<BundleRef> bundle);

}  // namespace Reelplot
