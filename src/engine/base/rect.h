#pragma once

#include "engine/base/names.h"
#include "engine/base/vector2.h"

namespace Reelplot::Engine {

/// An axis-aligned rectangle: a corner and a size. Which corner depends on the space it is in.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    bool operator==(const Rect&) const = default;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /// Includes the low edges and excludes the high ones, so that tiled rectangles claim each point once.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    /// True when the two share some area; touching edges do not count.
    constexpr bool Overlaps(const Rect& other) const {
        return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
    }
};

}  // namespace Reelplot::Engine
