#pragma once

#include "engine/base/names.h"

#include <cstdint>

namespace Reelplot::Engine {

/// The picture a video stream shows now, as planar YUV 4:2:0 (Y, then U and V at half size, rounded up), upright:
/// ready for a YUV texture as it is. The planes stay valid until the stream's next `Advance`, `Poll` or seek.
struct VideoPicture {
    const std::uint8_t* planes[3] = {};
    int pitches[3] = {};
    int width = 0;
    int height = 0;
    /// 0 until there is a first picture; changes with every new one, so an upload can be skipped when it has not.
    std::uint64_t serial = 0;
};

}  // namespace Reelplot::Engine
