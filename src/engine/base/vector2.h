#pragma once

#include "engine/base/names.h"

#include <cmath>

namespace Reelplot::Engine {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vector2 operator-(Vector2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vector2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    friend constexpr Vector2 operator*(float factor, Vector2 vector) { return vector * factor; }

    constexpr Vector2& operator+=(Vector2 other) { return *this = *this + other; }
    constexpr Vector2& operator-=(Vector2 other) { return *this = *this - other; }
    constexpr Vector2& operator*=(float factor) { return *this = *this * factor; }
    constexpr Vector2& operator/=(float divisor) { return *this = *this / divisor; }

    constexpr bool operator==(const Vector2&) const = default;

    /// Component by component, as a scale is applied.
    constexpr Vector2 Scaled(Vector2 other) const { return {x * other.x, y * other.y}; }
    constexpr float Dot(Vector2 other) const { return x * other.x + y * other.y; }
    constexpr float SquaredLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SquaredLength()); }

    /// Zero stays zero rather than becoming NaN.
    Vector2 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? *this / length : Zero();
    }

    static float Distance(Vector2 from, Vector2 to) { return (to - from).Length(); }
    /// `t` is not clamped.
    static constexpr Vector2 Lerp(Vector2 from, Vector2 to, float t) { return from + (to - from) * t; }
};

}  // namespace Reelplot::Engine
