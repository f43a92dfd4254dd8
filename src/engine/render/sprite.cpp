/*
 * Builds sprites from encoded images, pixels or an existing texture, and answers where a sprite
 * lies in its texture and how opaque it is at a point. The image and pixel factories both end in
 * `FromTexture`, which settles the region first because the alpha copy is cut to it. `AlphaAt`
 * then reads that copy, without touching the GPU.
 */
#include "engine/render/sprite.h"

#include "engine/render/image_codec.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

/// A texel count within `0..limit`, safe for any float (clamped before it is converted).
int Texels(float value, int limit) {
    // NaN fails the comparison and gives 0; fractions are cut off, so 10.7 becomes 10.
    return value > 0 ? static_cast<int>(std::min(value, static_cast<float>(limit))) : 0;
}

std::shared_ptr<const SpriteAlpha> CopyAlpha(const PixelBuffer& pixels, const Rect& region) {
    auto alpha = std::make_shared<SpriteAlpha>();
    const int left = Texels(region.x, pixels.width);
    const int top = Texels(region.y, pixels.height);
    // The limit is what remains right of `left`: a region 10 wide at x = 60 of a 64-texel buffer
    // keeps 4 columns.
    alpha->width = Texels(region.width, pixels.width - left);
    alpha->height = Texels(region.height, pixels.height - top);
    alpha->values.reserve(std::size_t(alpha->width) * alpha->height);
    for (int y = 0; y < alpha->height; ++y)
        for (int x = 0; x < alpha->width; ++x)
            alpha->values.push_back(pixels.At(left + x, top + y)[3]);
    return alpha;
}

}  // namespace

Sprite Sprite::FromImage(std::span<const std::byte> encoded, const SpriteSettings& settings) {
    const std::optional<PixelBuffer> pixels = DecodeImage(encoded);
    return pixels ? FromPixels(*pixels, settings) : Sprite();
}

Sprite Sprite::FromPixels(const PixelBuffer& pixels, const SpriteSettings& settings) {
    return FromTexture(Texture::FromPixels(pixels, settings.texture), settings, &pixels);
}

Sprite Sprite::FromTexture(Texture texture, const SpriteSettings& settings, const PixelBuffer* alphaSource) {
    Sprite sprite;
    if (!texture)
        return sprite;
    const Rect whole{0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
    sprite.region = settings.region.width > 0 && settings.region.height > 0 ? settings.region : whole;
    sprite.pivot = settings.pivot;
    sprite.borders = settings.borders;
    if (settings.keepAlpha && alphaSource)
        sprite.alpha = CopyAlpha(*alphaSource, sprite.region);
    sprite.texture = std::move(texture);
    return sprite;
}

Rect Sprite::UvRect() const {
    const float width = static_cast<float>(texture.Width());
    const float height = static_cast<float>(texture.Height());
    // An empty texture has size 0, so this also keeps the divisions below from dividing by zero.
    if (width <= 0 || height <= 0)
        return {0, 0, 1, 1};
    return {region.x / width, region.y / height, region.width / width, region.height / height};
}

float Sprite::AlphaAt(Vector2 normalized) const {
    // Written as a negated range test so that NaN counts as outside.
    if (!(normalized.x >= 0 && normalized.x <= 1 && normalized.y >= 0 && normalized.y <= 1))
        return 0;
    if (!alpha || alpha->width == 0 || alpha->height == 0)
        return 1;
    // A coordinate of exactly 1 would index one past the end: with a width of 8 it gives 8, held
    // to 7.
    const int x = std::min(static_cast<int>(normalized.x * alpha->width), alpha->width - 1);
    const int y = std::min(static_cast<int>(normalized.y * alpha->height), alpha->height - 1);
    return alpha->values[std::size_t(y) * alpha->width + x] / 255.0f;
}

}  // namespace Reelplot::Engine
