#pragma once

#include "engine/base/names.h"
#include "engine/render/mesh.h"

namespace Reelplot::Engine {

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

/// Where a fill starts, on screen. Horizontal fills start at Left or Right; vertical ones at Top or Bottom; a 90°
/// fill turns about a corner, a 180° fill about the middle of an edge; a 360° fill turns about the centre, starting
/// toward an edge. An origin that does not suit the method means the method's usual one (Left, Bottom, BottomLeft,
/// Bottom, Bottom).
enum class FillOrigin { Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct FillSettings {
    FillMethod method = FillMethod::Horizontal;
    FillOrigin origin = FillOrigin::Left;
    /// 0 shows nothing, 1 the whole image.
    float amount = 1;
    /// For radial fills, the way the filled part grows as the amount rises.
    bool clockwise = true;

    bool operator==(const FillSettings&) const = default;
};

/// The part of a quad that a fill shows, with `uv` the texture rectangle of the whole quad.
void AddFilledMesh(Mesh& mesh, const Rect& uv, const FillSettings& settings);

}  // namespace Reelplot::Engine
