#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

/// How a text is laid out in its box. Sizes are in units (the UI's); the layout comes out in pixels.
struct TextSettings {
    float fontSize = 32;
    /// Multiplies the distance from one baseline to the next.
    float lineSpacing = 1;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    /// Breaks lines to fit the box's width; otherwise lines run past it.
    bool wrap = true;
    /// Drops the lines that do not fit wholly in the box's height; otherwise they run past it.
    bool truncate = false;
    /// Reads markup (see `ParseRichText`); otherwise tags are plain characters.
    bool richText = true;
    bool bold = false;
    /// Uses the largest whole size from `minSize` to `maxSize` at which the text fits the box (sizes in tags scale
    /// alike); the smallest when none fits.
    bool bestFit = false;
    float minSize = 10;
    float maxSize = 40;
    /// Pixels per unit.
    float pixelScale = 1;

    bool operator==(const TextSettings&) const = default;
};

/// A line: its characters `[first, end)` (a line's break is not among them), where it starts across the box, its
/// top, height and baseline down the box, its width without trailing blanks, and where a caret at its end stands.
struct TextLine {
    int first = 0;
    int end = 0;
    float x = 0;
    float top = 0;
    float height = 0;
    float baseline = 0;
    float width = 0;
    float caretEnd = 0;
};

/// The size and weight of one of the fonts a layout uses.
struct TextFont {
    bool bold = false;
    int pixelSize = 0;
};

/// A glyph to draw: its font (an index into `TextLayout::fonts`), its pen position on the baseline in the box, its
/// colour from the markup, and the character it shows.
struct TextGlyph {
    int font = 0;
    std::uint32_t glyph = 0;
    Vector2 origin;
    Color color = Color::White();
    bool italic = false;
    int character = 0;
};

/// Where a caret stands: the top of its line at the caret, and the line's height.
struct CaretPlace {
    Vector2 top;
    float height = 0;
    int line = 0;
};

/// A text laid out in a box, in pixels with (0, 0) the box's top-left and Y down. Characters are Unicode code
/// points of the visible text (markup taken out), counted from 0.
struct TextLayout {
    std::string visible;
    int characterCount = 0;
    Vector2 boxSize;
    /// The widest line, and the lines' height from the first one's top to the last one's bottom.
    Vector2 size;
    /// The size of the text's own font after best fit, in pixels.
    float fontSize = 0;
    /// Set when lines were dropped because they did not fit.
    bool truncated = false;
    std::vector<TextLine> lines;
    std::vector<TextGlyph> glyphs;
    std::vector<TextFont> fonts;
    /// For each caret index, 0 to `characterCount`: its x and its line.
    std::vector<float> caretX;
    std::vector<int> caretLine;

    /// The caret before character `index` (clamped). At a wrapped line's end it stands at the next line's start.
    CaretPlace Caret(int index) const;
    /// The caret index nearest a point in the box.
    int IndexAt(Vector2 point) const;
    /// Where the text is in the box.
    Rect Bounds() const;
};

/// Lays the text out, without the cache.
TextLayout MakeTextLayout(std::string_view text, const TextSettings& settings, Vector2 boxSize);

/// The same through this run's cache: a text laid out before with the same settings and box costs a look-up.
std::shared_ptr<const TextLayout> LayOutText(std::string_view text, const TextSettings& settings, Vector2 boxSize);

/// The width the text needs without wrapping, in pixels.
float PreferredTextWidth(std::string_view text, const TextSettings& settings);
/// The height the text needs when wrapped to `width` pixels.
float PreferredTextHeight(std::string_view text, const TextSettings& settings, float width);

}  // namespace Reelplot::Engine
