#pragma once

#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Reelplot::Engine {

/// The widths of a 9-slice sprite's fixed edges, in texels of its texture.
struct SliceBorders {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool operator==(const SliceBorders&) const = default;
    bool IsEmpty() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

/// A CPU copy of a sprite's alpha, one byte a texel of its region, for hit tests on the shape.
struct SpriteAlpha {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> values;
};

struct SpriteSettings {
    /// In texels, (0, 0) the texture's top-left; empty for the whole texture.
    Rect region;
    /// Normalised over the region, (0, 0) its top-left.
    Vector2 pivot{0.5f, 0.5f};
    SliceBorders borders;
    /// Keeps the alpha on the CPU, for sprites that are hit-tested by shape.
    bool keepAlpha = false;
    TextureSettings texture;
};

/// A region of a texture with a pivot and 9-slice borders: what an image widget shows. Copies share the texture.
struct Sprite {
    Texture texture;
    Rect region;
    Vector2 pivot{0.5f, 0.5f};
    SliceBorders borders;
    std::shared_ptr<const SpriteAlpha> alpha;

    static Sprite FromImage(std::span<const std::byte> encoded, const SpriteSettings& settings = {});
    static Sprite FromPixels(const PixelBuffer& pixels, const SpriteSettings& settings = {});
    /// A sprite over a texture that is already there; `alphaSource` holds the texture's pixels when the sprite
    /// keeps its alpha.
    static Sprite FromTexture(Texture texture, const SpriteSettings& settings = {},
                              const PixelBuffer* alphaSource = nullptr);

    explicit operator bool() const { return static_cast<bool>(texture); }
    Vector2 Size() const { return {region.width, region.height}; }
    /// The region in texture coordinates, 0..1 with (0, 0) the top-left.
    Rect UvRect() const;
    /// Alpha 0..1 at a point given normalised over the region, (0, 0) its top-left; 1 without a kept alpha, 0
    /// outside the region.
    float AlphaAt(Vector2 normalized) const;
};

}  // namespace Reelplot::Engine
