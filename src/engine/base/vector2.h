#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

struct Vector2 {
    float x = 0, y = 0;

    bool operator==(const Vector2&) const = default;
};

constexpr Vector2 operator+(Vector2 left, Vector2 right) {
    return {left.x + right.x, left.y + right.y};
}
constexpr Vector2 operator-(Vector2 left, Vector2 right) {
    return {left.x - right.x, left.y - right.y};
}
constexpr Vector2 operator-(Vector2 value) {
    return {-value.x, -value.y};
}
constexpr Vector2 operator*(Vector2 value, float factor) {
    return {value.x * factor, value.y * factor};
}
constexpr Vector2 operator*(float factor, Vector2 value) {
    return {value.x * factor, value.y * factor};
}
constexpr Vector2 operator/(Vector2 value, float divisor) {
    return {value.x / divisor, value.y / divisor};
}
constexpr Vector2& operator+=(Vector2& left, Vector2 right) {
    return left = left + right;
}
constexpr Vector2& operator-=(Vector2& left, Vector2 right) {
    return left = left - right;
}

}  // namespace Reelplot::Engine
