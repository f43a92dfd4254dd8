/*
 * Checks UTF-8 string helpers that count, cut and search by code point while the strings
 * themselves are stored as bytes. One shared sample mixes characters of one, three and four bytes,
 * so a mix-up of bytes and characters shows as a wrong number. Ill-formed input has its own test,
 * in which counting must agree with the sanitized form of the same bytes. Trimming, splitting,
 * joining and replacing are checked on Unicode text and on empty arguments.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

// "中文" with an emoji outside the Basic Multilingual Plane.
const std::string mixed = "a中文😀b";

// The sample's characters begin at bytes 0, 1, 4, 7 and 11. Character 2 is therefore at byte 4,
// and byte 7 belongs to character 3.
TEST(TextUtf8, CountsAndCutsByCharacter) {
    EXPECT_EQ(CharacterCount(mixed), 5);
    EXPECT_EQ(CharacterCount(""), 0);
    EXPECT_EQ(CharacterSubstring(mixed, 1, 3), "中文😀");
    EXPECT_EQ(CharacterSubstring(mixed, 3), "😀b");
    EXPECT_EQ(CharacterSubstring(mixed, 4, 100), "b");
    EXPECT_EQ(CharacterSubstring(mixed, 9, 2), "");
    // A negative start is taken as 0 and does not shorten the count: two characters still come
    // back.
    EXPECT_EQ(CharacterSubstring(mixed, -2, 2), "a中");
    EXPECT_EQ(CutToCharacters(mixed, 2), "a中");
    EXPECT_EQ(ByteOffsetOfCharacter(mixed, 2), 4u);
    EXPECT_EQ(CharacterIndexOfByte(mixed, 7), 3);
}

TEST(TextUtf8, FindsByCharacter) {
    EXPECT_EQ(CharacterIndexOf(mixed, "文"), 2);
    EXPECT_EQ(CharacterIndexOf(mixed, "b"), 4);
    // The search starts at character 2, past the only match at 1.
    EXPECT_EQ(CharacterIndexOf(mixed, "中", 2), -1);
    EXPECT_EQ(CharacterIndexOf(mixed, ""), 0);
    EXPECT_EQ(CharacterIndexOf("中中中", "中", 1), 1);
    EXPECT_EQ(CharacterLastIndexOf("中a中a", "a"), 3);
    EXPECT_EQ(CharacterLastIndexOf("abc", "x"), -1);
}

TEST(TextUtf8, IllFormedBytesNeverBreakCounting) {
    // A lone trail byte, a lead cut short, an overlong "/", an encoded surrogate and a truncated four-byte form.
    const std::string broken = "a\x80"
                               "b\xE4\xB8"
                               "c\xC0\xAF"
                               "d\xED\xA0\x80"
                               "e\xF0\x9F\x98";
    // The literal is split because a hex escape takes in every hex digit after it: \x80 followed
    // directly by b would read as one escape.
    EXPECT_FALSE(IsWellFormedUtf8(broken));
    EXPECT_EQ(SanitizeUtf8(broken), "a\uFFFD"
                                    "b\uFFFD"
                                    "c\uFFFD\uFFFD"
                                    "d\uFFFD\uFFFD\uFFFD"
                                    "e\uFFFD");
    // Both give 13: five letters and eight replacements.
    EXPECT_EQ(CharacterCount(broken), CharacterCount(SanitizeUtf8(broken)));
    EXPECT_EQ(CharacterSubstring(broken, 1, 1), "\x80");  // Passed through as it is.
    for (int start = 0; start <= CharacterCount(broken); ++start)
        EXPECT_LE(CharacterSubstring(broken, start, 2).size(), broken.size());

    // A match inside a broken sequence does not begin a character.
    EXPECT_EQ(CharacterIndexOf("\xE4\xB8\xAD", "\xB8\xAD"), -1);
    // The cut-short lead counts as one character, so the whole one after it has index 1.
    EXPECT_EQ(CharacterIndexOf("\xE4\xB8"
                               "中",
                               "中"),
              1);
    EXPECT_TRUE(IsWellFormedUtf8(mixed));
}

TEST(TextUtf8, EncodesAndDecodes) {
    EXPECT_EQ(DecodeUtf8(mixed), U"a中文😀b");
    EXPECT_EQ(EncodeUtf8(U"a中文😀b"), mixed);
    // A surrogate and a value above 0x10FFFF are not valid code points, and each becomes one
    // replacement character.
    EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
}

TEST(TextUtf8, TrimsUnicodeBlanks) {
    const std::string ideographic = "\u3000";
    const std::string noBreak = "\u00A0";
    EXPECT_EQ(Trim(ideographic + " \t\n标题" + noBreak + "\r\n" + ideographic), "标题");
    EXPECT_EQ(TrimStart(ideographic + "a b "), "a b ");
    EXPECT_EQ(TrimEnd(" a b" + noBreak), " a b");
    EXPECT_EQ(Trim(ideographic + noBreak + " "), "");
    // Zero-width space is not white space.
    EXPECT_EQ(Trim("\u200Bx"), "\u200Bx");
    EXPECT_TRUE(IsEmptyOrWhiteSpace(""));
    EXPECT_TRUE(IsEmptyOrWhiteSpace(ideographic + "\u2003\t"));
    EXPECT_FALSE(IsEmptyOrWhiteSpace(ideographic + "。"));
    EXPECT_FALSE(IsEmptyOrWhiteSpace("\x80"));
}

TEST(TextUtf8, SplitsJoinsAndReplaces) {
    using Parts = std::vector<std::string>;
    EXPECT_EQ(Split("a,,b,", ","), (Parts{"a", "", "b", ""}));
    // Trimming comes before the removal, so the entry holding one space is dropped too.
    EXPECT_EQ(Split("a, ,b,", ",", {.removeEmpty = true, .trimEntries = true}), (Parts{"a", "b"}));
    EXPECT_EQ(Split("a--b", "--"), (Parts{"a", "b"}));
    EXPECT_EQ(Split("ab", ""), (Parts{"ab"}));
    // The full-width comma is three bytes; splitting at each byte would leave empty parts.
    EXPECT_EQ(SplitAny("甲，乙,丙", "，,"), (Parts{"甲", "乙", "丙"}));
    EXPECT_EQ(Join(Parts{"a", "b", "c"}, "、"), "a、b、c");
    EXPECT_EQ(Join(Parts{}, ","), "");
    // Replaced text is not searched again, or this would never end.
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("{name}说{name}", "{name}", "小明"), "小明说小明");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_TRUE(ContainsAny("输入不合理，请换个说法", {"safety", "不合理"}));
    EXPECT_FALSE(ContainsAny("Safety", {"safety", "敏感"}));
    EXPECT_FALSE(ContainsAny("abc", {}));
}

}  // namespace
}  // namespace Reelplot
