#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"

#include <cstdint>
#include <vector>

namespace Reelplot::Engine {

/// Pixels in memory, four bytes each in the order R, G, B, A, rows top to bottom with no padding.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelBuffer() = default;
    PixelBuffer(int width, int height) : width(width), height(height), rgba(std::size_t(width) * height * 4) {}

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return rgba.data() + (std::size_t(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const { return rgba.data() + (std::size_t(y) * width + x) * 4; }

    /// The pixel as a colour; (0, 0) is the top-left pixel.
    Color ColorAt(int x, int y) const {
        const std::uint8_t* pixel = At(x, y);
        return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
    }
    void SetColor(int x, int y, const Color& color);
};

}  // namespace Reelplot::Engine
