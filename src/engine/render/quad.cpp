/*
 * Geometry of four-cornered shapes on screen, which may be turned or skewed, so sizes and points
 * come from the corners themselves.
 */
#include "engine/render/quad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Reelplot::Engine {

Quad Quad::FromRect(const Rect& rect) {
    return {{rect.x, rect.y}, {rect.Right(), rect.y}, {rect.Right(), rect.Bottom()}, {rect.x, rect.Bottom()}};
}

// Goes along the top and bottom edges by s, then between those two points by t; values outside
// 0..1 extrapolate.
Vector2 Quad::At(float s, float t) const {
    const Vector2 top = topLeft + (topRight - topLeft) * s;
    const Vector2 bottom = bottomLeft + (bottomRight - bottomLeft) * s;
    return top + (bottom - top) * t;
}

Quad Quad::Rotated(float degrees, Vector2 pivot) const {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // With Y down this turns clockwise: at 90 degrees an offset of (1, 0) becomes (0, 1), from
    // right of the pivot to below it.
    const auto turn = [&](Vector2 point) {
        const Vector2 offset = point - pivot;
        return pivot + Vector2{offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine};
    };
    return {turn(topLeft), turn(topRight), turn(bottomRight), turn(bottomLeft)};
}

Rect Quad::Bounds() const {
    const float left = std::min({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
    const float right = std::max({topLeft.x, topRight.x, bottomRight.x, bottomLeft.x});
    const float top = std::min({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    const float bottom = std::max({topLeft.y, topRight.y, bottomRight.y, bottomLeft.y});
    return {left, top, right - left, bottom - top};
}

// Measured along the edge, so rotation leaves it unchanged: a 100 x 50 rectangle turned by 90
// degrees still gives 100, while its bounds are 50 wide.
float Quad::Width() const {
    return std::hypot(topRight.x - topLeft.x, topRight.y - topLeft.y);
}

float Quad::Height() const {
    return std::hypot(bottomLeft.x - topLeft.x, bottomLeft.y - topLeft.y);
}

}  // namespace Reelplot::Engine
