/*
 * Draws a laid-out text as one textured quad per visible glyph. The placement becomes two scaled,
 * turned axes that map box coordinates to the screen; then the glyph images are gathered, and a
 * second pass draws them.
 */
#include "engine/text/text_layout_draw.h"

#include "engine/text/font.h"

#include <cmath>
#include <numbers>

namespace Reelplot::Engine {
namespace {

/// How far italic glyphs lean: the tangent of about 12 degrees.
constexpr float slant = 0.21f;

}  // namespace

void DrawTextLayout(Renderer& renderer, const TextLayout& layout, const TextPlacement& placement, const Color& color) {
    // Also returns when alpha is NaN.
    if (layout.glyphs.empty() || !(color.a > 0))
        return;
    const float radians = placement.rotation * std::numbers::pi_v<float> / 180;
    // With Y down, a positive angle turns clockwise: at 90 degrees `across` is (0, 1) and `down`
    // is (-1, 0).
    const Vector2 across = Vector2{std::cos(radians), std::sin(radians)} * placement.scale;
    const Vector2 down = Vector2{-std::sin(radians), std::cos(radians)} * placement.scale;
    const auto toScreen = [&](Vector2 local) { return placement.position + across * local.x + down * local.y; };

    std::vector<Font*> fonts;
    fonts.reserve(layout.fonts.size());
    for (const TextFont& font : layout.fonts)
        fonts.push_back(&Font::Get(font.bold, font.pixelSize));
    // Glyphs new to the atlas are drawn into it first, so that the quads after them go out in one batch.
    std::vector<const GlyphImage*> images;
    // The pointers are held while further glyphs are fetched, so this relies on `Glyph` returning
    // references that stay valid.
    images.reserve(layout.glyphs.size());
    for (const TextGlyph& glyph : layout.glyphs)
        images.push_back(&fonts[glyph.font]->Glyph(glyph.glyph));

    for (std::size_t index = 0; index < layout.glyphs.size(); ++index) {
        const TextGlyph& glyph = layout.glyphs[index];
        const GlyphImage& image = *images[index];
        if (!image.page)
            continue;
        const float left = glyph.origin.x + image.offset.x, top = glyph.origin.y + image.offset.y;
        const float right = left + image.size.x, bottom = top + image.size.y;
        // The lean pivots on the baseline: an edge 20 above it moves right by 4.2, and one 5 below
        // it moves left by 1.05.
        const float leanTop = glyph.italic ? (glyph.origin.y - top) * slant : 0;
        const float leanBottom = glyph.italic ? (glyph.origin.y - bottom) * slant : 0;
        const Quad quad{toScreen({left + leanTop, top}), toScreen({right + leanTop, top}),
                        toScreen({right + leanBottom, bottom}), toScreen({left + leanBottom, bottom})};
        renderer.DrawQuad(quad, image.page, image.uv, color * glyph.color);
    }
}

}  // namespace Reelplot::Engine
