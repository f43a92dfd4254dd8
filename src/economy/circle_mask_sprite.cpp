/*
 * Computes a disc's alpha per texel and builds a white sprite from it, so only the alpha varies
 * across the square.
 */
#include "economy/circle_mask_sprite.h"

#include "engine/render/pixel_buffer.h"

#include <algorithm>
#include <cmath>

namespace Reelplot {
namespace {

constexpr int Side = 256;
constexpr float Center = 128;
constexpr float Radius = 89.6f;
constexpr float Rim = 2;

}  // namespace

float CircleMaskAlpha(float distance) {
    if (distance <= Radius)
        return 1;
    // The factor 0.5 is one over Rim, so the two must change together. At distance 90.6 the alpha
    // is 1 - 1.0 * 0.5 = 0.5.
    if (distance < Radius + Rim)
        return std::clamp(1 - (distance - Radius) * 0.5f, 0.0f, 1.0f);
    return 0;
}

Sprite MakeCircleMaskSprite() {
    PixelBuffer pixels(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            pixels.SetColor(x, y, {1, 1, 1, CircleMaskAlpha(std::hypot(x - Center, y - Center))});
    SpriteSettings settings;
    settings.keepAlpha = true;
    return Sprite::FromPixels(pixels, settings);
}

}  // namespace Reelplot
