#pragma once

#include "engine/base/names.h"

#include <algorithm>

namespace Reelplot::Engine {

/// A colour as red, green, blue and alpha, each from 0 to 1.
struct Color {
    // Opaque white by default: the colour that leaves a picture as it is when it tints it.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    /// From 0–255 channels, as colours are written in documents.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// `t` is clamped to 0–1.
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    /// Channel by channel, as a tint is applied.
    constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    // What a tween needs to move from one colour to another.
    constexpr Color operator+(const Color& other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(const Color& other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }

    constexpr bool operator==(const Color&) const = default;
};

}  // namespace Reelplot::Engine
