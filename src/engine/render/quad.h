#pragma once

#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"

namespace Reelplot::Engine {

/// Four corners in screen pixels (Y down), as the UI places a rotated or scaled rectangle. "Top" and "left" are the
/// rectangle's own: after a rotation the top-left corner may be anywhere.
struct Quad {
    Vector2 topLeft, topRight, bottomRight, bottomLeft;

    bool operator==(const Quad&) const = default;

    static Quad FromRect(const Rect& rect);

    /// The point at (s, t) across the quad, each 0..1 from its top-left, interpolated bilinearly.
    Vector2 At(float s, float t) const;
    /// Rotated clockwise on screen by `degrees` about `pivot`.
    Quad Rotated(float degrees, Vector2 pivot) const;
    /// The smallest axis-aligned rectangle that holds all four corners.
    Rect Bounds() const;
    /// Lengths of the top and left edges: the size of the rectangle the quad shows.
    float Width() const;
    float Height() const;
};

}  // namespace Reelplot::Engine
