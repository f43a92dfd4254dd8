/*
 * Checks how text is measured, broken into lines, placed in a box and mapped to caret positions.
 * Most tests lay out a string with one font size and compare widths and heights in multiples of
 * the em or of a measured line height, so few font metrics are written down. The fixture decodes a
 * layout's visible text back into characters, because lines, carets and indices count characters
 * and not bytes. One test uses the cached entry point; the others build layouts directly.
 */
#include "engine/base/run_state.h"
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

namespace Reelplot::Engine {
namespace {

/// Noto Sans CJK draws every Chinese character and full-width mark one em wide.
constexpr float em = 36;

class TextLayoutTest : public ::testing::Test {
protected:
    // Runs after each test, even one cut short by a failed ASSERT.
    void TearDown() override { EndRun(); }

    static TextSettings Settings() {
        TextSettings settings;
        settings.fontSize = em;
        return settings;
    }

    /// The characters of each line, as text.
    static std::vector<std::u32string> LineTexts(const TextLayout& layout) {
        std::u32string characters;
        for (std::size_t at = 0; at < layout.visible.size();) {
            const auto lead = static_cast<unsigned char>(layout.visible[at]);
            // The lead byte tells the length, and shifting 0x7F by it leaves the lead's payload
            // bits. For "林", bytes E6 9E 97, the length is 3 and the mask 0x0F, giving 6; the two
            // follow bytes add six bits each: 0x19E, then 0x6797.
            const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            char32_t value = length == 1 ? lead : lead & (0x7F >> length);
            for (int follow = 1; follow < length; ++follow)
                value = value << 6 | (static_cast<unsigned char>(layout.visible[at + follow]) & 0x3F);
            characters += value;
            at += length;
        }
        std::vector<std::u32string> lines;
        for (const TextLine& line : layout.lines)
            lines.push_back(characters.substr(line.first, line.end - line.first));
        return lines;
    }
};

TEST_F(TextLayoutTest, MeasuresPreferredWidthAndHeight) {
    const TextSettings settings = Settings();
    EXPECT_NEAR(PreferredTextWidth("林夏推开门", settings), 5 * em, 0.5f);
    EXPECT_NEAR(PreferredTextWidth("林夏  ", settings), 2 * em, 0.5f) << "trailing blanks take no width";
    EXPECT_NEAR(PreferredTextWidth("林\n夏推开", settings), 3 * em, 0.5f) << "the widest line";
    EXPECT_NEAR(PreferredTextWidth("<b>雨</b>", settings), em, 0.5f);
    TextSettings plain = settings;
    plain.richText = false;
    // Two ems is already more than the one the character alone would take.
    EXPECT_GT(PreferredTextWidth("<b>雨</b>", plain), 2 * em) << "without rich text the tags take room";
    TextSettings scaled = settings;
    scaled.pixelScale = 2;
    // The scale multiplies the size: two characters at scale 2 measure four ems.
    EXPECT_NEAR(PreferredTextWidth("林夏", scaled), 4 * em, 0.5f);

    // The height of a single line is measured, not assumed, and serves as the unit for the checks
    // below.
    const float line = PreferredTextHeight("林", settings, 1000);
    EXPECT_GT(line, em);
    EXPECT_LT(line, 2 * em);
    EXPECT_NEAR(PreferredTextHeight("林夏推开门雨还在下。", settings, 1000), line, 0.5f);
    // Ten characters at five to a line make two lines; at two to a line, below, they make five.
    EXPECT_NEAR(PreferredTextHeight("林夏推开门雨还在下。", settings, 5 * em), 2 * line, 1);
    EXPECT_NEAR(PreferredTextHeight("林夏推开门雨还在下。", settings, 2 * em), 5 * line, 3);
    TextSettings spaced = settings;
    spaced.lineSpacing = 1.5f;
    // The first line counts 1 and the second 1.5, hence 2.5 and not 3.
    EXPECT_NEAR(PreferredTextHeight("林\n夏", spaced, 1000), 2.5f * line, 1) << "spacing goes between lines";
}

TEST_F(TextLayoutTest, NeverStartsALineWithClosingPunctuationNorEndsOneWithOpening) {
    const TextSettings settings = Settings();
    for (const char* closing : {"，", "。", "！", "？", "」", "、", "；", "：", "）", "…"}) {
        // Five characters fill the line exactly, so the mark would be the first thing on the next
        // one. The break has to move back and take "五" down with it.
        const std::string text = std::string("一二三四五") + closing + "六七八九十";
        const TextLayout layout = MakeTextLayout(text, settings, {5 * em, 0});
        ASSERT_GE(layout.lines.size(), 2u) << text;
        std::u32string joined;
        for (const std::u32string& line : LineTexts(layout)) {
            ASSERT_FALSE(line.empty()) << text;
            // Laying out the mark by itself decodes it to a char32_t, the form it needs for the
            // comparison. Even a box of zero width gives it a line.
            EXPECT_NE(line.front(), LineTexts(MakeTextLayout(closing, settings, {0, 0}))[0].front()) << text;
            joined += line;
        }
        EXPECT_EQ(joined.size(), 11u) << "nothing lost or repeated in " << text;
        // The mark may not hang over the edge either; half a pixel is allowed for rounding.
        for (const TextLine& line : layout.lines)
            EXPECT_LE(line.width, 5 * em + 0.5f) << text;
    }
    // "「" would fit as the fifth character but may not end a line, so the first line stops at
    // four. The second then holds five, with "」" safely inside it.
    const TextLayout opening = MakeTextLayout("一二三四「五六」七八", settings, {5 * em, 0});
    EXPECT_EQ(LineTexts(opening)[0], U"一二三四");
    EXPECT_EQ(LineTexts(opening)[1], U"「五六」七");
}

TEST_F(TextLayoutTest, BreaksAtNewlinesBetweenWordsAndInsideWordsTooLongForALine) {
    const TextSettings settings = Settings();
    // Two newlines in a row leave an empty line between them, and the newlines belong to no line's
    // text.
    EXPECT_EQ(LineTexts(MakeTextLayout("一\n\n二", settings, {1000, 0})),
              (std::vector<std::u32string>{U"一", U"", U"二"}));
    TextSettings unwrapped = settings;
    unwrapped.wrap = false;
    EXPECT_EQ(MakeTextLayout("一二三四五六", unwrapped, {2 * em, 0}).lines.size(), 1u);

    const float wordWidth = PreferredTextWidth("rain falls", settings);
    // The box has room for the two words but not for a blank after them. The blank still stays on
    // the first line, since trailing blanks don't count towards the width.
    const TextLayout words = MakeTextLayout("rain falls again", settings, {wordWidth + 1, 0});
    EXPECT_EQ(LineTexts(words), (std::vector<std::u32string>{U"rain falls ", U"again"}));

    const TextLayout longWord = MakeTextLayout("abcdefghijklmnopqrstuvwxyz", settings, {100, 0});
    EXPECT_GT(longWord.lines.size(), 3u);
    for (const TextLine& line : longWord.lines) {
        EXPECT_LE(line.width, 100);
        // Each line must take at least one character, or breaking a long word would never come to
        // an end.
        EXPECT_GT(line.end, line.first);
    }
    EXPECT_EQ(longWord.lines.back().end, 26);
}

TEST_F(TextLayoutTest, AlignsInTheBoxAndTruncatesLinesThatDoNotFit) {
    TextSettings settings = Settings();
    const Vector2 box{400, 300};
    const float line = PreferredTextHeight("林", settings, 1000);
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    TextLayout centered = MakeTextLayout("林夏", settings, box);
    // Two characters are 72 wide, which leaves (400 - 72) / 2 = 164 on the left; aligned right,
    // below, they start at 328.
    EXPECT_NEAR(centered.lines[0].x, (400 - 2 * em) / 2, 1);
    EXPECT_NEAR(centered.lines[0].top, (300 - line) / 2, 1);
    settings.horizontal = HorizontalAlignment::Right;
    settings.vertical = VerticalAlignment::Bottom;
    TextLayout right = MakeTextLayout("林夏", settings, box);
    EXPECT_NEAR(right.lines[0].x, 400 - 2 * em, 1);
    EXPECT_NEAR(right.lines[0].top + right.lines[0].height, 300, 1);
    // Glyph origins are positions in the box, with the line's alignment already added.
    EXPECT_NEAR(right.glyphs.front().origin.x, 400 - 2 * em, 2);

    settings = Settings();
    settings.truncate = true;
    // At one and a half line heights the second line would be cut, so it is dropped whole along
    // with its glyphs.
    const TextLayout truncated = MakeTextLayout("一二\n三四\n五六", settings, {1000, line * 1.5f});
    EXPECT_TRUE(truncated.truncated);
    ASSERT_EQ(truncated.lines.size(), 1u);
    ASSERT_EQ(truncated.glyphs.size(), 2u);
    settings.truncate = false;
    // Without truncation the lines run on past the bottom of the box.
    EXPECT_EQ(MakeTextLayout("一二\n三四\n五六", settings, {1000, line * 1.5f}).lines.size(), 3u);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings settings = Settings();
    settings.bestFit = true;
    settings.minSize = 8;
    settings.maxSize = 40;
    settings.wrap = false;
    // Twenty characters side by side in 200 pixels leave 10 for each, and the height of 100 sets
    // no tighter limit.
    const TextLayout shrunk = MakeTextLayout("一二三四五六七八九十一二三四五六七八九十", settings, {200, 100});
    EXPECT_EQ(shrunk.fontSize, 10);
    EXPECT_LE(shrunk.size.x, 200);
    // One character would fit at a larger size, but the maximum of 40 holds.
    EXPECT_EQ(MakeTextLayout("一", settings, {200, 100}).fontSize, 40);
    EXPECT_EQ(MakeTextLayout(std::string(400, 'x'), settings, {20, 20}).fontSize, 8) << "the smallest when none fits";

    settings.wrap = true;
    const TextLayout wrapped = MakeTextLayout("林夏推开门，雨还在下。她握紧手里的伞，没有回头。", settings, {200, 100});
    EXPECT_GT(wrapped.fontSize, 10);
    EXPECT_LT(wrapped.fontSize, 40);
    EXPECT_LE(wrapped.size.y, 100);
    // Proves that the size found is the largest: the same text, one size up with best fit switched
    // off, must be taller than the box. The lambda changes a copy, so the settings themselves stay
    // as they are.
    EXPECT_GT(MakeTextLayout("林夏推开门，雨还在下。她握紧手里的伞，没有回头。",
                             [&] {
                                 TextSettings larger = settings;
                                 larger.bestFit = false;
                                 larger.fontSize = wrapped.fontSize + 1;
                                 return larger;
                             }(),
                             {200, 0})
                  .size.y,
              100)
        << "one size larger does not fit";
}

TEST_F(TextLayoutTest, PlacesCaretsAndFindsTheIndexAtAPoint) {
    const TextSettings settings = Settings();
    // Two characters take 72 of the 100 pixels and a third would need 108, so the lines are "林夏",
    // "推开" and "门".
    const TextLayout layout = MakeTextLayout("林夏推开门", settings, {100, 0});
    ASSERT_EQ(layout.lines.size(), 3u);
    // The top of the second line equals one line height, as the first starts at 0.
    const float line = layout.lines[1].top;
    EXPECT_EQ(layout.Caret(0).top, (Vector2{0, 0}));
    EXPECT_NEAR(layout.Caret(1).top.x, em, 0.5f);
    EXPECT_EQ(layout.Caret(2).line, 1) << "a wrapped line's end is the next line's start";
    EXPECT_EQ(layout.Caret(2).top, (Vector2{0, line}));
    EXPECT_EQ(layout.Caret(5).line, 2);
    EXPECT_NEAR(layout.Caret(5).top.x, em, 0.5f);
    EXPECT_EQ(layout.Caret(99).line, 2) << "clamped";
    EXPECT_GT(layout.Caret(0).height, em);

    // A point goes to the nearer side of a character: 0.4 em is before its middle, 0.6 em after.
    EXPECT_EQ(layout.IndexAt({em * 0.4f, 5}), 0);
    EXPECT_EQ(layout.IndexAt({em * 0.6f, 5}), 1);
    // Right of the first line gives its end, index 2, the same index as the start of the second
    // line.
    EXPECT_EQ(layout.IndexAt({999, 5}), 2);
    EXPECT_EQ(layout.IndexAt({5, line + 5}), 2);
    // Points outside the text are clamped to its last or first index.
    EXPECT_EQ(layout.IndexAt({999, 999}), 5);
    EXPECT_EQ(layout.IndexAt({-50, -50}), 0);

    // A newline is a character with an index of its own. Unlike at a wrap, the caret before it
    // stays at the end of its line, and the one after it starts the next.
    const TextLayout hard = MakeTextLayout("一\n二", settings, {1000, 0});
    EXPECT_EQ(hard.Caret(1).line, 0);
    EXPECT_NEAR(hard.Caret(1).top.x, em, 0.5f);
    EXPECT_EQ(hard.Caret(2).line, 1);
    EXPECT_EQ(hard.Caret(2).top.x, 0);

    const TextLayout empty = MakeTextLayout("", settings, {100, 0});
    EXPECT_EQ(empty.lines.size(), 1u);
    EXPECT_GT(empty.Caret(0).height, 0) << "an empty field still shows a caret";
}

TEST_F(TextLayoutTest, CachesLayoutsByTextSettingsAndBox) {
    const TextSettings settings = Settings();
    const auto first = LayOutText("雨还在下", settings, {200, 100});
    EXPECT_EQ(LayOutText("雨还在下", settings, {200, 100}), first);
    // One unit of width, or bold alone below, is enough for a separate layout.
    EXPECT_NE(LayOutText("雨还在下", settings, {201, 100}), first);
    TextSettings bold = settings;
    bold.bold = true;
    EXPECT_NE(LayOutText("雨还在下", bold, {200, 100}), first);
}

TEST_F(TextLayoutTest, ATabIsBlankRoomFourSpacesWide) {
    const TextSettings settings = Settings();
    const TextLayout layout = MakeTextLayout("林\t夏", settings, {1000, 0});
    EXPECT_EQ(layout.glyphs.size(), 2u) << "nothing is drawn for the tab";
    EXPECT_NEAR(PreferredTextWidth("林\t夏", settings), PreferredTextWidth("林    夏", settings), 0.5f);
    // Rules out that the tab and the spaces agreed above by both having no width.
    EXPECT_GT(PreferredTextWidth("林\t夏", settings), 2 * em + 1);
}

TEST_F(TextLayoutTest, ReadsMalformedTextAsReplacementCharacters) {
    // Each bad byte counts as one character, the two of the cut-off sequence at the end included:
    // "a", two bad bytes, "(", "b" and two more make 7. Carets stand on both sides of each
    // character, hence 8.
    const TextLayout layout = MakeTextLayout("a\xff\xc3(b\xe6\x97", Settings(), {1000, 0});
    EXPECT_EQ(layout.characterCount, 7);
    EXPECT_EQ(layout.caretX.size(), 8u);
}

}  // namespace
}  // namespace Reelplot::Engine
