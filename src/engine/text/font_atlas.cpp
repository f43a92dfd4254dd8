#include "engine/text/font_atlas.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

/// Empty texels around each glyph, so that filtering never reads a neighbour.
constexpr int padding = 1;

}  // namespace

bool FontAtlas::Fits(const Page& page, int width, int height) const {
    const int pageWidth = page.texture.Width(), pageHeight = page.texture.Height();
    if (page.shelfEnd + width <= pageWidth && page.shelfTop + std::max(page.shelfHeight, height) <= pageHeight)
        return true;
    return width <= pageWidth && page.shelfTop + page.shelfHeight + height <= pageHeight;
}

FontAtlas::Page& FontAtlas::NewPage(int width, int height) {
    // Most sizes of a font show a few dozen glyphs, which a page of the full size would hold many times over: the
    // first page is a quarter of the side, the second half, and the rest full.
    const int shrink = std::max(0, 2 - static_cast<int>(pages.size()));
    const int side = std::max(pageSize >> shrink, 64);
    // Transparent white, so that filtering at a glyph's edge fades its colour rather than darkening it.
    PixelBuffer blank(std::max(side, width), std::max(side, height));
    for (std::size_t texel = 0; texel < blank.rgba.size(); texel += 4)
        std::fill_n(blank.rgba.begin() + static_cast<std::ptrdiff_t>(texel), 3, std::uint8_t{255});
    pages.push_back({Texture::FromPixels(blank)});
    return pages.back();
}

AtlasPlace FontAtlas::Add(const PixelBuffer& picture) {
    const int width = picture.width + 2 * padding, height = picture.height + 2 * padding;
    Page* page = !pages.empty() && Fits(pages.back(), width, height) ? &pages.back() : &NewPage(width, height);
    if (!page->texture)
        return {};
    if (page->shelfEnd + width > page->texture.Width()) {
        page->shelfTop += page->shelfHeight;
        page->shelfHeight = 0;
        page->shelfEnd = 0;
    }
    const int x = page->shelfEnd + padding, y = page->shelfTop + padding;
    page->texture.UpdatePixels(picture, x, y);
    page->shelfEnd += width;
    page->shelfHeight = std::max(page->shelfHeight, height);
    const float pageWidth = static_cast<float>(page->texture.Width());
    const float pageHeight = static_cast<float>(page->texture.Height());
    return {page->texture, {x / pageWidth, y / pageHeight, picture.width / pageWidth, picture.height / pageHeight}};
}

}  // namespace Reelplot::Engine
