#pragma once

#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// A glyph placed by shaping: which glyph, the byte offset in the text of the character it stands for, how far it
/// moves the pen and how far it sits from the pen (Y down), in pixels.
struct ShapedGlyph {
    std::uint32_t glyph = 0;
    std::uint32_t cluster = 0;
    float advance = 0;
    Vector2 offset;
};

/// A glyph's picture: the atlas page and its part (0..1), and where the picture's top-left sits from the pen on
/// the baseline (Y down), with its size, in pixels. No page for a glyph with nothing to show.
struct GlyphImage {
    Texture page;
    Rect uv;
    Vector2 offset;
    Vector2 size;
};

/// The text's face, regular or bold, at one pixel size: its metrics, shaping (HarfBuzz) and glyph pictures
/// (FreeType), which go into an atlas of its own on first use. Bold is the bold face, or the regular one
/// emboldened when there is none.
class Font {
public:
    /// This run's font, made on first use.
    static Font& Get(bool bold, int pixelSize);

    Font(bool bold, int pixelSize);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    int PixelSize() const;
    /// Above and below the baseline, both positive, in pixels.
    float Ascent() const;
    float Descent() const;

    /// Shapes `text[begin, end)` as one run, with the rest of `text` as context. Clusters are offsets into `text`.
    void Shape(std::string_view text, std::size_t begin, std::size_t end, std::vector<ShapedGlyph>& glyphs) const;

    /// The glyph's picture, drawn into the atlas the first time. Needs the open window.
    const GlyphImage& Glyph(std::uint32_t glyph);
    /// How many pages the atlas has.
    int AtlasPageCount() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

/// The glyph pages of every font of the run: textures that grow with the glyphs shown, and stay for the run.
int LiveGlyphPageCount();

}  // namespace Reelplot::Engine
