/*
 * Checks case mapping and case-blind comparison over Unicode, where a mapping may depend on
 * context or change the text's length.
 */
#include "engine/text/letter_case.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

TEST(TextLetterCase, MapsWholeUnicode) {
    // The sigma ending a word becomes "ς", the other one "σ".
    EXPECT_EQ(ToLower("HeLLo ÀÉÎ ΣΑΣ"), "hello àéî σας");
    EXPECT_EQ(ToUpper("straße ǆ"), "STRASSE Ǆ");
    EXPECT_EQ(ToUpper("中文abc"), "中文ABC");
    // The literal is split because "\x80B" would read as one longer hex escape. The stray byte
    // comes out as U+FFFD.
    EXPECT_EQ(ToLower("A\x80"
                      "B"),
              "a\uFFFD"
              "b");
}

TEST(TextLetterCase, ComparesIgnoringCase) {
    EXPECT_TRUE(EqualsIgnoreCase("ChapterList", "chapterlist"));
    EXPECT_TRUE(EqualsIgnoreCase("STRASSE", "straße"));
    EXPECT_TRUE(EqualsIgnoreCase("ΣΊΣΥΦΟΣ", "σίσυφος"));
    // Accents still count; case alone is ignored.
    EXPECT_FALSE(EqualsIgnoreCase("a", "à"));
    EXPECT_LT(CompareIgnoreCase("apple", "Banana"), 0);
    EXPECT_GT(CompareIgnoreCase("Zebra", "apple"), 0);
    EXPECT_EQ(CompareIgnoreCase("ÀB", "àb"), 0);
    EXPECT_TRUE(StartsWithIgnoreCase("GameScene", "game"));
    EXPECT_FALSE(StartsWithIgnoreCase("Game", "games"));
    EXPECT_TRUE(EndsWithIgnoreCase("Intro.MP4", ".mp4"));
}

}  // namespace
}  // namespace Reelplot
