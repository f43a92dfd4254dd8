/*
 * Shapes text into glyph indices with pen advances, and turns glyph indices into pictures held in
 * texture pages. `Font::Get` hands out one font per weight and clamped size, kept for the run;
 * each opens its face over bytes that all sizes share. `Shape` yields glyph indices of that face,
 * which `Glyph` looks up in a cache; on a miss it has `Impl::Render` draw the outline and pack it
 * into the atlas. Shaper and renderer use the same `FT_Face`, so its pixel size and load flags
 * have to suit both.
 */
#include "engine/text/font.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/text/font_atlas.h"
#include "engine/text/font_finder.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <bit>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace Reelplot::Engine {
namespace {

constexpr int maximumPixelSize = 1024;

/// One FreeType for the run; it goes after the fonts, which are made later.
struct FreeType {
    FT_Library library = nullptr;

    FreeType() {
        if (FT_Init_FreeType(&library) != 0)
            throw std::runtime_error("cannot start FreeType");
    }
    ~FreeType() { FT_Done_FreeType(library); }
};

/// Each font file's bytes, mapped once for the run and shared by the faces of every size. A face opened from the
/// file itself maps the whole file again, and a Chinese font is tens of megabytes: with a face per size, the same
/// pages were counted against the game dozens of times.
struct FontBytes {
    // Holds one reference to each blob. An entry is null after a failed read, which
    // `hb_blob_destroy` ignores.
    std::map<std::string, hb_blob_t*> byPath;

    FontBytes() = default;
    FontBytes(const FontBytes&) = delete;
    FontBytes& operator=(const FontBytes&) = delete;
    ~FontBytes() {
        for (const auto& [path, blob] : byPath)
            hb_blob_destroy(blob);
    }

    hb_blob_t* Of(const std::string& path) {
        // The reference points into the map, so assigning to it fills the entry. After a failure
        // the entry stays null and the next call reads the file again.
        hb_blob_t*& blob = byPath[path];
        if (!blob)
            blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob)
            throw std::runtime_error("cannot read the font " + path);
        return blob;
    }
};

struct Fonts {
    // Keyed by the bold flag and the clamped pixel size.
    std::map<std::pair<bool, int>, std::unique_ptr<Font>> bySize;
};

// Side of a full page: sixteen glyph heights, rounded up to a power of two and kept within 256 to
// 2048. Size 20 gives 320 and so 512; size 200 gives 4096, cut to 2048.
int AtlasPageSize(int pixelSize) {
    return static_cast<int>(std::clamp(std::bit_ceil(static_cast<unsigned>(pixelSize) * 16), 256u, 2048u));
}

// FreeType and the shaper made from its face count in 64ths of a pixel, so 96 is 1.5.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64;
}

}  // namespace

struct Font::Impl {
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    int pixelSize = 0;
    /// Set when bold is made from the regular face.
    FT_Pos emboldening = 0;
    FontAtlas atlas;
    // Each image refers to a page of `atlas`, so the two are emptied together.
    std::unordered_map<std::uint32_t, GlyphImage> glyphs;

    explicit Impl(int pixelSize) : pixelSize(pixelSize), atlas(AtlasPageSize(pixelSize)) {}

    // The handles may be null, because a `Font` constructor that throws still destroys its `Impl`.
    // The shaper holds its own reference to the face.
    ~Impl() {
        if (buffer)
            hb_buffer_destroy(buffer);
        if (shaper)
            hb_font_destroy(shaper);
        if (face)
            FT_Done_Face(face);
    }

    GlyphImage Render(std::uint32_t glyph);
};

Font& Font::Get(bool bold, int pixelSize) {
    // Clamped before the lookup, so that out-of-range sizes share the font of the nearest limit.
    pixelSize = std::clamp(pixelSize, 1, maximumPixelSize);
    RunState<FreeType>();  // Made first, so that it and the files' bytes go after every face.
    RunState<FontBytes>();
    std::unique_ptr<Font>& font = RunState<Fonts>().bySize[{bold, pixelSize}];
    if (!font)
        font = std::make_unique<Font>(bold, pixelSize);
    return *font;
}

Font::Font(bool bold, int pixelSize) : impl(std::make_unique<Impl>(pixelSize)) {
    FT_Library library = RunState<FreeType>().library;
    const FontFiles& files = FindFonts();
    const FontFile& file = bold && files.bold ? *files.bold : files.regular;
    // FreeType reads from this memory for as long as the face lives and makes no copy, so the blob
    // has to outlast the face.
    hb_blob_t* bytes = RunState<FontBytes>().Of(file.path);
    unsigned length = 0;
    const char* data = hb_blob_get_data(bytes, &length);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data), static_cast<FT_Long>(length), file.index,
                           &impl->face) != 0)
        throw std::runtime_error("cannot open the font " + file.path);
    // A width of 0 means the same as the height. This has to precede the emboldening and the
    // shaper, which both take their scale from the face's current size.
    FT_Set_Pixel_Sizes(impl->face, 0, static_cast<FT_UInt>(pixelSize));
    // The product is the em height in 64ths of a pixel, so strokes thicken by 1/24 em: at 48
    // pixels, 3072 / 24 = 128, or 2 pixels.
    if (bold && !files.bold)
        impl->emboldening = FT_MulFix(impl->face->units_per_EM, impl->face->size->metrics.y_scale) / 24;
    impl->shaper = hb_ft_font_create_referenced(impl->face);
    // The same flags as in `Render`, so that advances belong to the outlines that are drawn.
    hb_ft_font_set_load_flags(impl->shaper, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP);
    impl->buffer = hb_buffer_create();
}

Font::~Font() = default;

int Font::PixelSize() const {
    return impl->pixelSize;
}

float Font::Ascent() const {
    return FromFixed(impl->face->size->metrics.ascender);
}

float Font::Descent() const {
    // FreeType's descender is negative below the baseline.
    return -FromFixed(impl->face->size->metrics.descender);
}

// Appends to `glyphs` without clearing it. The one buffer is reused by every call, so calls on the
// same font must not overlap even though the method is const.
void Font::Shape(std::string_view text, std::size_t begin, std::size_t end, std::vector<ShapedGlyph>& glyphs) const {
    hb_buffer_t* buffer = impl->buffer;
    hb_buffer_reset(buffer);
    hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                       static_cast<int>(end - begin));
    // Fills in the script from the text; the language and direction it guesses are overwritten
    // below.
    hb_buffer_guess_segment_properties(buffer);
    // Chinese forms of the characters that Chinese, Japanese and Korean share.
    hb_buffer_set_language(buffer, hb_language_from_string("zh-Hans", -1));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_shape(impl->shaper, buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // Synthetic bold widens the outline, so the pen moves further by the same amount. Glyphs with
    // no advance, such as combining marks, keep zero and stay on their base.
    const float extra = FromFixed(impl->emboldening);
    for (unsigned index = 0; index < count; ++index)
        glyphs.push_back({infos[index].codepoint,
                          infos[index].cluster,
                          FromFixed(positions[index].x_advance) + (positions[index].x_advance ? extra : 0),
                          {FromFixed(positions[index].x_offset), -FromFixed(positions[index].y_offset)}});
}

// An empty image stands for a failed load or a glyph without pixels, such as a space. `Glyph`
// caches it too, so it is not tried again.
GlyphImage Font::Impl::Render(std::uint32_t glyph) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0)
        return {};
    FT_GlyphSlot slot = face->glyph;
    // Must come before rendering, which replaces the outline with a bitmap.
    if (emboldening && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_Outline_Embolden(&slot->outline, emboldening);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return {};
    PixelBuffer picture(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int row = 0; row < picture.height; ++row) {
        // Rows lie `pitch` bytes apart, which can differ from the width.
        const unsigned char* coverage = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < picture.width; ++column) {
            std::uint8_t* texel = picture.At(column, row);
            // White with the coverage as alpha, like the transparent white that pages are filled
            // with.
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = coverage[column];
        }
    }
    AtlasPlace place = atlas.Add(picture);
    // `bitmap_top` counts upwards from the baseline, while the offset has Y down.
    return {std::move(place.page),
            place.uv,
            {static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top)},
            {static_cast<float>(picture.width), static_cast<float>(picture.height)}};
}

// The reference survives later insertions, since the map's nodes do not move, but not the clearing
// after a window closes.
const GlyphImage& Font::Glyph(std::uint32_t glyph) {
    if (!impl->atlas.IsUsable()) {
        // The window closed: its pages are gone, so the glyphs are drawn again for the next one.
        impl->glyphs.clear();
        impl->atlas = FontAtlas(AtlasPageSize(impl->pixelSize));
    }
    const auto found = impl->glyphs.find(glyph);
    if (found != impl->glyphs.end())
        return found->second;
    return impl->glyphs.emplace(glyph, impl->Render(glyph)).first->second;
}

int Font::AtlasPageCount() const {
    return impl->atlas.PageCount();
}

int LiveGlyphPageCount() {
    const Fonts* fonts = ExistingRunState<Fonts>();
    if (!fonts)
        return 0;
    int pages = 0;
    for (const auto& [size, font] : fonts->bySize)
        pages += font->AtlasPageCount();
    return pages;
}

}  // namespace Reelplot::Engine
