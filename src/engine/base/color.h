#pragma once

#include "engine/base/names.h"

namespace Reelplot::Engine {

/// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    bool operator==(const Color&) const = default;

    /// Channel by channel; `t` is not clamped.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

/// Channel by channel, as a tint is applied.
constexpr Color operator*(const Color& left, const Color& right) {
    return {left.r * right.r, left.g * right.g, left.b * right.b, left.a * right.a};
}

}  // namespace Reelplot::Engine
