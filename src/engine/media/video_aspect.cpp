/*
 * Works out which part of a texture a centred picture covers and which part of the picture shows
 * there. PlacePicture gets a scale per axis from ScaleOf, then runs PlaceAxis once for width and
 * once for height.
 */
#include "engine/media/video_aspect.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

// A rounding's worth of a texel of the largest textures.
constexpr float slack = 1e-5f;

// Both sizes must be above zero. For 200x100 into 100x100 the ratios are 0.5 and 1: FitInside
// takes 0.5 and draws 100x50, FitOutside takes 1 and draws 200x100.
Vector2 ScaleOf(VideoAspectMode mode, Vector2 picture, Vector2 target) {
    const float byWidth = target.x / picture.x;
    const float byHeight = target.y / picture.y;
    switch (mode) {
    case VideoAspectMode::NoScaling: return {1, 1};
    case VideoAspectMode::FitVertically: return {byHeight, byHeight};
    case VideoAspectMode::FitHorizontally: return {byWidth, byWidth};
    case VideoAspectMode::FitInside: {
        const float scale = std::min(byWidth, byHeight);
        return {scale, scale};
    }
    case VideoAspectMode::FitOutside: {
        const float scale = std::max(byWidth, byHeight);
        return {scale, scale};
    }
    case VideoAspectMode::Stretch: break;
    }
    return {byWidth, byHeight};
}

/// Along one axis: the visible span of the texture (`area`) and of the picture (`uv`), as fractions.
void PlaceAxis(float drawn, float target, float& areaStart, float& areaSize, float& uvStart, float& uvSize) {
    // Negative when the picture is larger than the target. Drawn 50 into 100 starts at 25, giving
    // area 0.25 and 0.5 with the full uv; drawn 200 into 100 starts at -50, giving the full area
    // with uv 0.25 and 0.5.
    const float start = (target - drawn) / 2;
    const float visibleStart = std::max(0.0f, start);
    const float visibleEnd = std::min(target, start + drawn);
    areaStart = visibleStart / target;
    areaSize = std::max(0.0f, visibleEnd - visibleStart) / target;
    uvStart = (visibleStart - start) / drawn;
    uvSize = std::max(0.0f, visibleEnd - visibleStart) / drawn;
}

}  // namespace

// Looks at the area only, so a picture that is cut at its edges still covers all.
bool PicturePlacement::CoversAll() const {
    return area.x <= slack && area.y <= slack && area.XMax() >= 1 - slack && area.YMax() >= 1 - slack;
}

PicturePlacement PlacePicture(VideoAspectMode mode, Vector2 picture, Vector2 target) {
    // Written as a negation so that NaN sizes also end here, before any division.
    if (!(picture.x > 0 && picture.y > 0 && target.x > 0 && target.y > 0))
        return {};
    const Vector2 scale = ScaleOf(mode, picture, target);
    PicturePlacement placement;
    PlaceAxis(picture.x * scale.x, target.x, placement.area.x, placement.area.width, placement.uv.x,
              placement.uv.width);
    PlaceAxis(picture.y * scale.y, target.y, placement.area.y, placement.area.height, placement.uv.y,
              placement.uv.height);
    return placement;
}

}  // namespace Reelplot::Engine
