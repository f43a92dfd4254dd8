/*
 * A pair of floats with component-wise arithmetic, passed by value and mostly usable in constant
 * expressions.
 */
#pragma once

#include "engine/base/names.h"

#include <cmath>

namespace Reelplot::Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    // No check for zero: a zero divisor gives infinities or NaN, not an error.
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    /// Component by component, as a scale is applied.
    constexpr Vector2 Scaled(Vector2 factors) const { return {x * factors.x, y * factors.y}; }
    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    // Exact comparison without tolerance, so results of different roundings may differ.
    constexpr bool operator==(const Vector2&) const = default;

    // hypot avoids overflow in the squares of large components.
    float Length() const { return std::hypot(x, y); }
    // t is not clamped: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
};

constexpr Vector2 operator*(float factor, Vector2 value) {
    return value * factor;
}

}  // namespace Reelplot::Engine
