/*
 * Checks the parsing of markup colours, and with it the basic arithmetic of colours, rectangles
 * and vectors. Parsing yields an empty optional for text it doesn't know, so the table can list
 * good and bad input side by side.
 */
#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/text/html_color.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

TEST(TextHtmlColor, ParsesHexAndNames) {
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // Short forms double each digit: "#0F8" reads as 00 FF 88, and a fourth digit gives alpha.
    // Without alpha digits the colour is opaque. Names ignore case, and "green" is the half-bright
    // 128 while "lime" is full green.
    const Case cases[] = {
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#ff000080", Color::FromBytes(255, 0, 0, 128)},
        {"#0F8", Color::FromBytes(0, 0xFF, 0x88)},
        {"#0F84", Color::FromBytes(0, 0xFF, 0x88, 0x44)},
        {"#aBcDeF", Color::FromBytes(0xAB, 0xCD, 0xEF)},
        {"red", Color(1, 0, 0, 1)},
        {"Cyan", Color(0, 1, 1, 1)},
        {"darkblue", Color::FromBytes(0, 0, 0xA0)},
        {"lightblue", Color::FromBytes(0xAD, 0xD8, 0xE6)},
        {"grey", Color::FromBytes(128, 128, 128)},
        {"gray", Color::FromBytes(128, 128, 128)},
        {"orange", Color::FromBytes(255, 165, 0)},
        {"brown", Color::FromBytes(165, 42, 42)},
        {"green", Color::FromBytes(0, 128, 0)},
        {"lime", Color(0, 1, 0, 1)},
        {"magenta", Color(1, 0, 1, 1)},
        {"black", Color::Black()},
        {"#", std::nullopt},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"#1234567", std::nullopt},
        {"#GG0000", std::nullopt},
        {"FF0000", std::nullopt},
        {"#FF0000 ", std::nullopt},
        {"pink", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, color] : cases)
        EXPECT_EQ(ParseHtmlColor(text), color) << '"' << text << '"';
}

TEST(BaseColor, LerpsWithinTheEnds) {
    const Color from(0, 0, 0, 0);
    const Color to(1, 0.5f, 0.25f, 1);
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.25f, 0.125f, 0.5f));
    // Factors outside 0 to 1 are clamped, so the result never passes either end.
    EXPECT_EQ(Color::Lerp(from, to, 2), to);
    EXPECT_EQ(Color::Lerp(from, to, -1), from);
    EXPECT_EQ(Color(), Color::White());
    EXPECT_EQ(Color(1, 1, 1).a, 1);
}

TEST(BaseRect, ContainsItsLowerEdgesOnly) {
    const Rect rect(10, 20, 100, 50);
    EXPECT_TRUE(rect.Contains({10, 20}));
    // The right edge is 10 + 100 = 110 and the bottom edge 20 + 50 = 70; both are outside, so
    // adjoining rectangles don't share a point.
    EXPECT_FALSE(rect.Contains({110, 20}));
    EXPECT_FALSE(rect.Contains({50, 70}));
    EXPECT_EQ(rect.Center(), Vector2(60, 45));
    EXPECT_TRUE(rect.Overlaps(Rect(100, 60, 10, 10)));
    // Rectangles that merely touch, here at x = 110, don't overlap.
    EXPECT_FALSE(rect.Overlaps(Rect(110, 20, 10, 10)));
    EXPECT_EQ(Rect::FromMinMax({1, 2}, {4, 6}), Rect(1, 2, 3, 4));
    EXPECT_EQ(Vector2(3, 4).Length(), 5);
    // A zero vector has no direction and normalises to zero.
    EXPECT_EQ(Vector2().Normalized(), Vector2());
}

}  // namespace
}  // namespace Reelplot
