#pragma once

#include "engine/base/names.h"
#include "engine/base/vector2.h"

namespace Reelplot::Engine {

/// An axis-aligned rectangle from its lower left corner, as Y points up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : Rect(position.x, position.y, size.x, size.y) {}

    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min, max - min}; }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr float Right() const { return XMax(); }
    constexpr float Bottom() const { return YMax(); }
    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {XMin(), YMin()}; }
    constexpr Vector2 Max() const { return {XMax(), YMax()}; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }

    /// The lower and left edges are inside, the upper and right ones outside, so that tiled rectangles share no point.
    constexpr bool Contains(Vector2 point) const {
        return point.x >= XMin() && point.x < XMax() && point.y >= YMin() && point.y < YMax();
    }

    constexpr bool Overlaps(const Rect& other) const {
        return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() && other.YMin() < YMax();
    }

    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Reelplot::Engine
