/*
 * Turns a text, its settings and a box into placed lines, glyphs and carets, in pixels. `Build`
 * makes one layout at one font size: markup becomes styled runs, `Shape` turns those into
 * characters with advances, and a running sum of the advances places each character as if the text
 * were one endless line. `StackLines`, `AlignLines`, `PlaceCarets` and `PlaceGlyphs` then fill the
 * same `TextLayout` and must run in that order, since each reads what earlier ones wrote.
 * `MakeTextLayout` calls `Build` once, or repeatedly for best fit, and the `TextLayout` methods
 * answer caret and hit questions from the stored lines.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout_lines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Reelplot::Engine {
namespace {

/// The visible text as characters, with what shaping made of them.
struct ShapedText {
    std::vector<char32_t> characters;
    /// Byte offset of each character, and the text's length last.
    std::vector<std::size_t> offsets;
    // For each character, an index into `styles`.
    std::vector<int> styleOf;
    // For each character, an index into `fonts`, and so into `fontMetrics` too.
    std::vector<int> fontOf;
    /// What each character moves the pen; the rest of its cluster's characters move it nothing.
    std::vector<float> advances;
    // True where a cluster, a tab or a line break begins; `BreakLines` cuts an overlong word at
    // these places so that no cluster is split.
    std::vector<bool> clusterStarts;

    struct Glyph {
        int character = 0;
        std::uint32_t glyph = 0;
        /// From the pen where its character starts, Y down.
        Vector2 offset;
    };
    std::vector<Glyph> glyphs;
    std::vector<TextStyle> styles;
    std::vector<TextFont> fonts;
    // Ascent and descent of the font at the same index in `fonts`; `FontIndex` adds to both
    // together.
    std::vector<std::pair<float, float>> fontMetrics;
};

bool IsLineBreak(char32_t character) {
    return character == U'\n';
}

/// How many spaces wide a tab is.
constexpr float TabSpaces = 4;

// Blanks at a line's end do not count towards its width. The carriage return is among them so that
// trimming "a \r" gets past it to the space before it.
bool IsBlank(char32_t character) {
    return character == U' ' || character == U'\t' || character == U'\u3000' || character == U'\r';
}

/// Code points, with each byte of a malformed sequence read as one replacement character.
void Decode(std::string_view text, ShapedText& shaped) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte's high bits give the sequence's length; 0 marks a byte that cannot start
        // one.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text is invalid, and this test also keeps the loop
        // below from reading past it.
        bool valid = length > 0 && at + length <= text.size();
        for (int follow = 1; valid && follow < length; ++follow) {
            const auto next = static_cast<unsigned char>(text[at + follow]);
            valid = (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        // Indexed by length: a value below its entry was written with more bytes than it needs. C0
        // 80 decodes to 0, which is below 0x80, so it becomes two replacement characters. Entry 0
        // just fills the place of the invalid length.
        constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        valid = valid && value >= smallest[length] && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        shaped.offsets.push_back(at);
        shaped.characters.push_back(valid ? value : U'\uFFFD');
        at += valid ? length : 1;
    }
    // The extra last offset lets `offsets[character + 1]` work for the last character too.
    shaped.offsets.push_back(text.size());
}

// Finds the font among those in use or adds it, so runs of the same weight and size share an
// index. The metrics are kept alongside because line heights need them for each character.
int FontIndex(ShapedText& shaped, bool bold, int pixelSize) {
    for (std::size_t index = 0; index < shaped.fonts.size(); ++index)
        if (shaped.fonts[index].bold == bold && shaped.fonts[index].pixelSize == pixelSize)
            return static_cast<int>(index);
    const Font& font = Font::Get(bold, pixelSize);
    shaped.fonts.push_back({bold, font.PixelSize()});
    shaped.fontMetrics.emplace_back(font.Ascent(), font.Descent());
    return static_cast<int>(shaped.fonts.size() - 1);
}

/// A whole size from 1 to the largest font size, safe for any float (clamped before it is converted).
int WholeSize(float size) {
    // NaN fails the comparison and gives 1. The fraction is cut, so 12.9 gives 12.
    return size >= 1 ? static_cast<int>(std::min(size, 1024.0f)) : 1;
}

// Rounds to the nearest pixel before `WholeSize` cuts: 13 units at a scale of 1.5 make 19.5, which
// becomes 20.
int PixelSize(float size, float scale) {
    return WholeSize(std::round(size * scale));
}

/// The character each byte of the visible text belongs to, and the character count past the end.
std::vector<int> CharacterAtByte(const ShapedText& shaped, std::size_t byteCount) {
    const std::size_t count = shaped.characters.size();
    // For "é!" the offsets are 0, 2, 3 and the result is 0, 0, 1, 2. The entry past the end lets a
    // run's end offset be looked up like its start.
    std::vector<int> characterAtByte(byteCount + 1, static_cast<int>(count));
    for (std::size_t character = 0; character < count; ++character)
        for (std::size_t byte = shaped.offsets[character]; byte < shaped.offsets[character + 1]; ++byte)
            characterAtByte[byte] = static_cast<int>(character);
    return characterAtByte;
}

/// The run's glyphs, each kept with the character that starts its cluster.
void ShapeGlyphs(const RichText& rich, const StyledRun& run, int font, const std::vector<int>& characterAtByte,
                 ShapedText& shaped, std::vector<ShapedGlyph>& glyphs) {
    const int count = static_cast<int>(shaped.characters.size());
    glyphs.clear();
    Font::Get(shaped.fonts[font].bold, shaped.fonts[font].pixelSize).Shape(rich.visible, run.begin, run.end, glyphs);
    int cluster = -1;
    float clusterPen = 0;
    for (const ShapedGlyph& glyph : glyphs) {
        // Shaping reports clusters as byte offsets into the visible text; the clamp keeps the
        // look-up within the table, and the entry past the end is skipped just below.
        const int character = characterAtByte[std::min<std::size_t>(glyph.cluster, rich.visible.size())];
        // Line breaks and carriage returns thus keep an advance of 0 and draw nothing, and tabs
        // get their width from `PlaceTabs`.
        if (character >= count || IsLineBreak(shaped.characters[character]) || shaped.characters[character] == U'\r' ||
            shaped.characters[character] == U'\t')
            continue;
        // `clusterPen` restarts with each cluster because glyph offsets are stored relative to the
        // character that starts it.
        if (character != cluster) {
            cluster = character;
            clusterPen = 0;
            shaped.clusterStarts[character] = true;
        }
        // A second glyph in a cluster starts where the first one left the pen: after an advance of
        // 10, an offset of -3 is stored as 7.
        shaped.glyphs.push_back({character, glyph.glyph, {clusterPen + glyph.offset.x, glyph.offset.y}});
        clusterPen += glyph.advance;
        shaped.advances[character] += glyph.advance;
    }
}

/// A tab is blank room, as wide as a few spaces; the face has no picture for it.
void PlaceTabs(const StyledRun& run, int font, const std::vector<int>& characterAtByte, ShapedText& shaped,
               std::vector<ShapedGlyph>& glyphs) {
    // Negative means not measured yet, so a run without tabs shapes no space.
    float tabAdvance = -1;
    for (int character = characterAtByte[run.begin]; character < characterAtByte[run.end]; ++character) {
        if (shaped.characters[character] != U'\t')
            continue;
        if (tabAdvance < 0) {
            // The caller's buffer is reused as scratch room; `ShapeGlyphs` has already copied what
            // it needed out of it.
            glyphs.clear();
            Font::Get(shaped.fonts[font].bold, shaped.fonts[font].pixelSize).Shape(" ", 0, 1, glyphs);
            tabAdvance = glyphs.empty() ? 0 : TabSpaces * glyphs.front().advance;
        }
        shaped.advances[character] = tabAdvance;
        shaped.clusterStarts[character] = true;
    }
}

// Decodes the visible text once, then shapes it run by run. Runs hold byte offsets while the
// per-character arrays are indexed by character, so `characterAtByte` translates between the two.
ShapedText Shape(const RichText& rich, float scale) {
    ShapedText shaped;
    Decode(rich.visible, shaped);
    const std::size_t count = shaped.characters.size();
    shaped.styleOf.assign(count, 0);
    shaped.fontOf.assign(count, 0);
    shaped.advances.assign(count, 0);
    shaped.clusterStarts.assign(count, false);
    const std::vector<int> characterAtByte = CharacterAtByte(shaped, rich.visible.size());

    std::vector<ShapedGlyph> glyphs;
    for (const StyledRun& run : rich.runs) {
        const int style = static_cast<int>(shaped.styles.size());
        // Each run adds its own style entry, even when an earlier run has an equal one; fonts are
        // shared through `FontIndex`.
        shaped.styles.push_back(run.style);
        const int font = FontIndex(shaped, run.style.bold, PixelSize(run.style.size, scale));
        for (int character = characterAtByte[run.begin]; character < characterAtByte[run.end]; ++character) {
            shaped.styleOf[character] = style;
            shaped.fontOf[character] = font;
        }
        ShapeGlyphs(rich, run, font, characterAtByte, shaped, glyphs);
        PlaceTabs(run, font, characterAtByte, shaped, glyphs);
    }
    // `ShapeGlyphs` passes over line breaks, so their starts are marked here.
    for (std::size_t character = 0; character < count; ++character)
        if (IsLineBreak(shaped.characters[character]))
            shaped.clusterStarts[character] = true;
    return shaped;
}

/// Where lines end: at line breaks, and when wrapping, at the last break opportunity that fits (or, for a word
/// longer than the line, at the last cluster that fits).
std::vector<std::pair<int, int>> BreakLines(const ShapedText& shaped, const std::vector<float>& pen, bool wrap,
                                            float width) {
    const int count = static_cast<int>(shaped.characters.size());
    const std::vector<bool> opportunities = wrap ? LineBreakOpportunities(shaped.characters) : std::vector<bool>();
    // The width without trailing blanks, so a space after the last word that fits does not push
    // that word to the next line.
    const auto widthOf = [&](int first, int end) {
        while (end > first && IsBlank(shaped.characters[end - 1]))
            --end;
        return pen[end] - pen[first];
    };
    std::vector<std::pair<int, int>> lines;
    int start = 0;
    while (true) {
        int hardEnd = start;
        while (hardEnd < count && !IsLineBreak(shaped.characters[hardEnd]))
            ++hardEnd;
        // With characters 10 wide and a width of 45, "ab cd" measures 50. The break before "c"
        // leaves "ab " with a counted width of 20, so the lines are [0, 3) and [3, 5).
        while (wrap && widthOf(start, hardEnd) > width) {
            int end = 0;
            // Searches backwards, so the first hit is the longest line that fits. Candidates lie
            // above `start`, so 0 can stand for none found, and each pass moves `start` forward.
            for (int candidate = hardEnd - 1; candidate > start && !end; --candidate)
                if (opportunities[candidate] && widthOf(start, candidate) <= width)
                    end = candidate;
            for (int candidate = hardEnd - 1; candidate > start && !end; --candidate)
                if (shaped.clusterStarts[candidate] && widthOf(start, candidate) <= width)
                    end = candidate;
            if (!end) {
                // Not even one cluster fits: it gets a line of its own.
                end = start + 1;
                while (end < hardEnd && !shaped.clusterStarts[end])
                    ++end;
            }
            lines.emplace_back(start, end);
            start = end;
        }
        // Added even when empty: an empty text has one line, and "a\n" has a second, empty one at
        // [2, 2).
        lines.emplace_back(start, hardEnd);
        if (hardEnd >= count)
            return lines;
        // Steps over the line break, which belongs to no line.
        start = hardEnd + 1;
    }
}

/// Lines, down from the top, until one would leave the box when truncating.
void StackLines(const ShapedText& shaped, const std::vector<float>& pen, const TextSettings& settings, Vector2 box,
                int baseFont, TextLayout& layout) {
    const int count = static_cast<int>(shaped.characters.size());
    // A box without width cannot be wrapped to, so the text then breaks just at its line breaks.
    const bool wrap = settings.wrap && box.x > 0;
    float top = 0, previousHeight = 0;
    for (const auto& [first, end] : BreakLines(shaped, pen, wrap, box.x)) {
        float ascent = 0, descent = 0;
        // The tallest ascent and the deepest descent are taken separately, so characters of
        // different sizes share one baseline.
        for (int character = first; character < end; ++character) {
            ascent = std::max(ascent, shaped.fontMetrics[shaped.fontOf[character]].first);
            descent = std::max(descent, shaped.fontMetrics[shaped.fontOf[character]].second);
        }
        // An empty line has no characters to measure, so it takes the font of its line break, or
        // of the text's last character when it comes after the final break. An empty text takes
        // the base font.
        if (first == end) {
            const int font = count == 0 ? baseFont : shaped.fontOf[std::min(first, count - 1)];
            std::tie(ascent, descent) = shaped.fontMetrics[font];
        }
        if (!layout.lines.empty())
            top += previousHeight * settings.lineSpacing;
        TextLine line{first, end, 0, top, ascent + descent, top + ascent, 0, pen[end] - pen[first]};
        // `width` leaves trailing blanks out for alignment, while `caretEnd` above keeps them, so
        // a caret moves on as spaces are typed.
        int trimmed = end;
        while (trimmed > first && IsBlank(shaped.characters[trimmed - 1]))
            --trimmed;
        line.width = pen[trimmed] - pen[first];
        previousHeight = line.height;
        // The small tolerance keeps float error from dropping a line that exactly fills the box. A
        // box without height sets no limit.
        if (settings.truncate && box.y > 0 && line.top + line.height > box.y + 0.01f) {
            layout.truncated = true;
            break;
        }
        layout.lines.push_back(line);
    }
}

// Measures the stacked lines, then moves them into place in the box. The size is taken first,
// while the first line's top is still 0, so the last line's bottom is the whole height.
void AlignLines(const TextSettings& settings, Vector2 box, TextLayout& layout) {
    float width = 0;
    for (const TextLine& line : layout.lines)
        width = std::max(width, line.width);
    const float height = layout.lines.empty() ? 0 : layout.lines.back().top + layout.lines.back().height;
    layout.size = {width, height};
    // Negative when the text is taller than the box: middle alignment then overflows equally above
    // and below, and bottom alignment overflows above.
    const float shiftDown = settings.vertical == VerticalAlignment::Top      ? 0
                            : settings.vertical == VerticalAlignment::Middle ? (box.y - height) / 2
                                                                             : box.y - height;
    for (TextLine& line : layout.lines) {
        line.x = settings.horizontal == HorizontalAlignment::Left     ? 0
                 : settings.horizontal == HorizontalAlignment::Center ? (box.x - line.width) / 2
                                                                      : box.x - line.width;
        line.x = std::round(line.x);
        // Until now `caretEnd` was measured from the line's start; adding the rounded `x` makes it
        // a place in the box.
        line.caretEnd += line.x;
        line.top = std::round(line.top + shiftDown);
        line.baseline = std::round(line.baseline + shiftDown);
    }
}

/// Each caret's place and line; the line each character is drawn on, or -1 past a truncation.
std::vector<int> PlaceCarets(const std::vector<float>& pen, int count, TextLayout& layout) {
    layout.caretX.assign(count + 1, 0);
    layout.caretLine.assign(count + 1, 0);
    // Line breaks keep -1 as well, since they lie outside each line's `[first, end)`.
    std::vector<int> lineOf(count, -1);
    for (int index = 0; index < static_cast<int>(layout.lines.size()); ++index) {
        const TextLine& line = layout.lines[index];
        // Includes `line.end`, so the caret before a line break gets a place. At a wrap that index
        // is also the next line's first, and the later pass overwrites it.
        for (int character = line.first; character <= line.end; ++character) {
            layout.caretX[character] = line.x + pen[character] - pen[line.first];
            layout.caretLine[character] = index;
            if (character < line.end)
                lineOf[character] = index;
        }
    }
    // Carets in the dropped text gather at the end of the last line kept.
    if (layout.truncated && !layout.lines.empty()) {
        const TextLine& last = layout.lines.back();
        for (int character = last.end + 1; character <= count; ++character) {
            layout.caretX[character] = last.caretEnd;
            layout.caretLine[character] = static_cast<int>(layout.lines.size()) - 1;
        }
    }
    return lineOf;
}

void PlaceGlyphs(const ShapedText& shaped, const std::vector<float>& pen, const std::vector<int>& lineOf,
                 TextLayout& layout) {
    for (const ShapedText::Glyph& glyph : shaped.glyphs) {
        const int line = lineOf[glyph.character];
        if (line < 0)
            continue;
        const TextLine& placed = layout.lines[line];
        const TextStyle& style = shaped.styles[shaped.styleOf[glyph.character]];
        // `pen` runs on through the whole text, so the pen at the line's first character is taken
        // off: a line at 30 with pens of 100 and 120.4 puts the glyph at 50.4, rounded to 50
        // below.
        const Vector2 origin{placed.x + pen[glyph.character] - pen[placed.first] + glyph.offset.x,
                             placed.baseline + glyph.offset.y};
        layout.glyphs.push_back({shaped.fontOf[glyph.character],
                                 glyph.glyph,
                                 {std::round(origin.x), std::round(origin.y)},
                                 style.color,
                                 style.italic,
                                 glyph.character});
    }
}

// Needs `settings.fontSize` above 0, as it divides by it; `MakeTextLayout` sees to that.
TextLayout Build(std::string_view text, const TextSettings& settings, Vector2 box, float fontSize) {
    // Runs keep their sizes in units and the trial size goes into the scale, so sizes from tags
    // follow along. With 2 pixels per unit, a set size of 32 and a trial of 16, the scale is 1:
    // the base comes out at 32 pixels and a tag of 64 at 64.
    const float scale = settings.pixelScale * fontSize / settings.fontSize;
    const TextStyle base{{}, settings.fontSize, settings.bold};
    const RichText rich = settings.richText ? ParseRichText(text, base) : PlainRichText(text, base);
    ShapedText shaped = Shape(rich, scale);
    // Looked up after shaping so that a text without runs still has a font for its line height;
    // this must come before the fonts are copied into the layout.
    const int baseFont = FontIndex(shaped, settings.bold, PixelSize(settings.fontSize, scale));
    const int count = static_cast<int>(shaped.characters.size());

    // `pen[i]` is the sum of the advances before character `i`, so the width of any range is one
    // subtraction.
    std::vector<float> pen(count + 1, 0);
    for (int character = 0; character < count; ++character)
        pen[character + 1] = pen[character] + shaped.advances[character];

    TextLayout layout;
    layout.visible = rich.visible;
    layout.characterCount = count;
    layout.boxSize = box;
    layout.fontSize = shaped.fonts[baseFont].pixelSize;
    layout.fonts = shaped.fonts;
    StackLines(shaped, pen, settings, box, baseFont, layout);
    AlignLines(settings, box, layout);
    const std::vector<int> lineOf = PlaceCarets(pen, count, layout);
    PlaceGlyphs(shaped, pen, lineOf, layout);
    return layout;
}

// Decides a best-fit trial. With wrapping on, the width is taken as met and the height decides;
// without it, the widest line must fit as well. A truncated layout has lost lines and so does not
// fit.
bool Fits(const TextLayout& layout, const TextSettings& settings) {
    const bool tallEnough = layout.boxSize.y <= 0 || layout.size.y <= layout.boxSize.y + 0.01f;
    const bool wideEnough = settings.wrap || layout.size.x <= layout.boxSize.x + 0.01f;
    return !layout.truncated && tallEnough && wideEnough;
}

}  // namespace

TextLayout MakeTextLayout(std::string_view text, const TextSettings& requested, Vector2 boxSize) {
    TextSettings settings = requested;
    // Written as a negation so that NaN is replaced too.
    if (!(settings.fontSize > 0))
        settings.fontSize = 1;
    if (!(settings.pixelScale > 0))
        settings.pixelScale = 1;
    if (!settings.bestFit)
        return Build(text, settings, boxSize, settings.fontSize);

    // Binary search over whole sizes: the text's extent grows with its size.
    int low = WholeSize(settings.minSize);
    // A maximum below the minimum is raised to it, which leaves one size to try.
    int high = std::max(WholeSize(settings.maxSize), low);
    // The smallest size is laid out up front, as it is the answer when no larger one fits.
    TextLayout best = Build(text, settings, boxSize, float(low));
    while (low < high) {
        // Rounds up so that `low = middle` makes progress: from 10 and 11 it tries 11, where
        // rounding down would try 10 forever. From 10 and 40 it tries 25 first.
        const int middle = low + (high - low + 1) / 2;
        TextLayout trial = Build(text, settings, boxSize, float(middle));
        if (Fits(trial, settings)) {
            low = middle;
            best = std::move(trial);
        } else {
            high = middle - 1;
        }
    }
    return best;
}

CaretPlace TextLayout::Caret(int index) const {
    // Truncation can drop every line, and then no line index is valid.
    if (lines.empty())
        return {};
    index = std::clamp(index, 0, characterCount);
    const int line = caretLine[index];
    return {{caretX[index], lines[line].top}, lines[line].height, line};
}

int TextLayout::IndexAt(Vector2 point) const {
    if (lines.empty())
        return 0;
    std::size_t line = 0;
    // Goes by the tops alone: a point above the text picks the first line, one below it the last,
    // and a gap between lines belongs to the line above.
    while (line + 1 < lines.size() && point.y >= lines[line + 1].top)
        ++line;
    const TextLine& chosen = lines[line];
    int nearest = chosen.first;
    float distance = std::numeric_limits<float>::max();
    for (int index = chosen.first; index <= chosen.end; ++index) {
        // At a wrap, `caretX` of the end index holds the next line's start, so this line's own end
        // comes from `caretEnd`.
        const float away = std::abs((index == chosen.end ? chosen.caretEnd : caretX[index]) - point.x);
        // On a tie the lower index stays.
        if (away < distance) {
            distance = away;
            nearest = index;
        }
    }
    return nearest;
}

// Goes by the lines' widths, so trailing blanks are left out, and the result may reach outside the
// box when the text overflows it.
Rect TextLayout::Bounds() const {
    if (lines.empty())
        return {};
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const TextLine& line : lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    return {left, lines.front().top, right - left, lines.back().top + lines.back().height - lines.front().top};
}

}  // namespace Reelplot::Engine
