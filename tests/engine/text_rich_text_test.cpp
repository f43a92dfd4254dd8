/*
 * Checks rich text parsing as a plain mapping from a marked-up string to its visible text and
 * styled runs. The first tests compare what is left once tags are stripped, then the runs that a
 * nested string yields. The last two cover text whose markup is switched off and the colour
 * strings that a color tag takes.
 */
#include "engine/text/html_color.h"
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

namespace Reelplot::Engine {
namespace {

// Both strings are UTF-8; where a tag is not accepted, visible repeats it character for character.
struct Stripped {
    const char* markup;
    const char* visible;
};

TEST(RichText, StripsTagsAndShowsWhatIsNotMarkupAsWritten) {
    const Stripped cases[] = {
        {"<color=#ffcc00>林夏</color>推开门", "林夏推开门"},
        {"<b><i>雨</i></b>还在下", "雨还在下"},
        {"<size=40>大</size><color=red>红</color><color=\"blue\">蓝</color>", "大红蓝"},
        {"<color=#fc0a>半透明</color>", "半透明"},
        // Unbalanced: never closed, closed without an opening, closed out of order.
        {"<b>雨", "<b>雨"},
        {"雨</b>", "雨</b>"},
        {"<b>a<i>b</b>c</i>", "<b>ab</b>c"},
        // Unknown, malformed, or with a bad value.
        {"<u>下</u>", "<u>下</u>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<color=nocolor>x</color>", "<color=nocolor>x</color>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<size=big>x</size>", "<size=big>x</size>"},
        {"<b=1>x</b>", "<b=1>x</b>"},
        {"a < b > c", "a < b > c"},
        {"1 <2", "1 <2"},
        {"", ""},
    };
    // In the out-of-order case only the i pair matches: the b close arrives while i is still open,
    // so both b tags stay as text, giving "<b>ab</b>c".
    for (const auto& [markup, visible] : cases)
        EXPECT_EQ(StripRichTextTags(markup), visible) << markup;
}

TEST(RichText, NestsStylesAndMergesRunsThatLookAlike) {
    const TextStyle base{{1, 1, 1, 1}, 30, false, false};
    // The nesting adds up: b is red at 30, c red at 50, d red, bold and at 50. After that only e
    // differs from the base.
    const RichText text = ParseRichText("a<color=#ff0000>b<size=50>c<b>d</b></size></color><i>e</i><b></b>f", base);
    ASSERT_EQ(text.visible, "abcdef");
    ASSERT_EQ(text.runs.size(), 6u);
    EXPECT_EQ(text.runs[0].style, base);
    EXPECT_EQ(text.runs[1].style.color, Color(1, 0, 0, 1));
    EXPECT_EQ(text.runs[2].style.size, 50);
    EXPECT_EQ(text.runs[2].style.color, Color(1, 0, 0, 1));
    EXPECT_TRUE(text.runs[3].style.bold);
    EXPECT_EQ(text.runs[3].style.size, 50);
    EXPECT_TRUE(text.runs[4].style.italic);
    EXPECT_EQ(text.runs[4].style.size, 30) << "sizes end with their tags";
    EXPECT_EQ(text.runs[5].style, base) << "an empty pair leaves nothing behind";
    // Run ends are exclusive, so each one-letter run has a length of 1.
    for (std::size_t run = 0; run < text.runs.size(); ++run)
        EXPECT_EQ(text.runs[run].end - text.runs[run].begin, 1u);
}

TEST(RichText, OffMeansTagsAreCharacters) {
    const RichText text = PlainRichText("<b>雨</b>", {});
    EXPECT_EQ(text.visible, "<b>雨</b>");
    ASSERT_EQ(text.runs.size(), 1u);
    EXPECT_FALSE(text.runs[0].style.bold);
}

TEST(RichText, ReadsTagColoursByHexDigitsAndName) {
    EXPECT_EQ(ParseHtmlColor("#f00"), Color(1, 0, 0, 1));
    // A short digit stands for itself doubled, so 8 is 0x88, and 136 / 255 equals 8 / 15.
    EXPECT_EQ(ParseHtmlColor("#f008"), Color(1, 0, 0, 8 / 15.0f));
    EXPECT_EQ(ParseHtmlColor("#00FF00"), Color(0, 1, 0, 1));
    EXPECT_EQ(ParseHtmlColor("#0000ff80"), Color(0, 0, 1, 128 / 255.0f));
    EXPECT_EQ(ParseHtmlColor("white"), Color(1, 1, 1, 1));
    EXPECT_EQ(ParseHtmlColor("yellow"), Color(1, 1, 0, 1));
    // Only 3, 4, 6 or 8 digits parse above, and hex digits without the leading # are refused.
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#gggggg", "ff0000"})
        EXPECT_FALSE(ParseHtmlColor(bad)) << bad;
}

}  // namespace
}  // namespace Reelplot::Engine
