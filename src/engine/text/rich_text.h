#pragma once

#include "engine/base/color.h"
#include "engine/base/names.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// How a stretch of text looks. The colour multiplies the colour the text is drawn with.
struct TextStyle {
    Color color = Color::White();
    float size = 32;
    bool bold = false;
    bool italic = false;

    bool operator==(const TextStyle&) const = default;
};

/// A stretch of the visible text, by byte offsets, in one style.
struct StyledRun {
    std::size_t begin = 0;
    std::size_t end = 0;
    TextStyle style;
};

/// Text with its markup taken out: what shows, and how each part looks.
struct RichText {
    std::string visible;
    /// Cover the visible text in order, without gaps; none is empty.
    std::vector<StyledRun> runs;
};

/// Reads `<color=#rrggbb>` (3, 4, 6 or 8 hex digits, or a basic colour name such as `red`), `<size=N>`, `<b>` and
/// `<i>`, nested, each with its closing tag. As a forgiving renderer does, a tag that is unknown, malformed or
/// unbalanced is not markup: it shows as written.
RichText ParseRichText(std::string_view markup, const TextStyle& base);

/// All of the text in one style, with no markup read.
RichText PlainRichText(std::string_view text, const TextStyle& base);

/// The text as it shows, without its markup.
std::string StripRichTextTags(std::string_view markup);

}  // namespace Reelplot::Engine
