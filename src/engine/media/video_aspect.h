#pragma once

#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"

namespace Reelplot::Engine {

/// How a video's picture is laid into the texture it is shown in. The numbers are those that documents store.
enum class VideoAspectMode {
    /// At its own pixel size, centred: cut where it is larger, black around where it is smaller.
    NoScaling = 0,
    /// Scaled so that the heights match, keeping its aspect.
    FitVertically = 1,
    /// Scaled so that the widths match, keeping its aspect.
    FitHorizontally = 2,
    /// Whole, as large as fits, with black bars where the aspects differ.
    FitInside = 3,
    /// Covering the whole texture, cut where the aspects differ.
    FitOutside = 4,
    /// Stretched to the texture's size.
    Stretch = 5,
};

/// Where a picture lands in a texture. Both rectangles are fractions, 0..1 from the top-left.
struct PicturePlacement {
    /// The part of the texture that the picture covers; the rest is black.
    Rect area{0, 0, 1, 1};
    /// The part of the picture that shows there.
    Rect uv{0, 0, 1, 1};

    bool CoversAll() const;
    bool operator==(const PicturePlacement&) const = default;
};

/// Lays a picture of `picture` pixels into a texture of `target` pixels. Without a size on either side, the picture
/// covers the whole texture.
PicturePlacement PlacePicture(VideoAspectMode mode, Vector2 picture, Vector2 target);

}  // namespace Reelplot::Engine
