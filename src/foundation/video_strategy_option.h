#pragma once

#include <cstdint>

namespace Reelplot {

/// How video clips reach the player on a platform: the build settings choose one per platform, and the platform
/// helper recommends one.
enum class VideoStrategyOption : std::int32_t {
    Auto = 0,
    UrlDirect = 1,
    Download = 2,
    DownloadPersist = 3,
    HttpCache = 4,
    IndexedDB = 5,
};

}  // namespace Reelplot
