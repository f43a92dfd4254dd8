#pragma once

#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/render/pixel_buffer.h"
#include "engine/render/texture.h"

#include <vector>

namespace Reelplot::Engine {

/// Where a glyph's picture went: a page of the atlas and the part of it, 0..1 with (0, 0) its top-left.
struct AtlasPlace {
    Texture page;
    Rect uv;
};

/// Glyph pictures packed on shelves into textures ("pages"); a full page gets a new one beside it. Pages grow to the
/// size given: the first is a quarter of its side, the second half.
class FontAtlas {
public:
    explicit FontAtlas(int pageSize) : pageSize(pageSize) {}

    /// Copies the picture into a page. A picture larger than a page gets a page of its own.
    AtlasPlace Add(const PixelBuffer& picture);
    /// False once the window that its pages were made for has closed.
    bool IsUsable() const { return pages.empty() || static_cast<bool>(pages.front().texture); }
    int PageCount() const { return static_cast<int>(pages.size()); }

private:
    struct Page {
        Texture texture;
        int shelfTop = 0;
        int shelfHeight = 0;
        int shelfEnd = 0;
    };

    bool Fits(const Page& page, int width, int height) const;
    Page& NewPage(int width, int height);

    int pageSize;
    std::vector<Page> pages;
};

}  // namespace Reelplot::Engine
