/*
 * Checks the regex wrapper: compiling, searching, replacing, splitting and escaping. Positions and
 * lengths are counted in characters, while the text found keeps its original bytes. Results carry
 * a failed flag, which sets a broken or runaway pattern apart from one that simply finds nothing.
 * Replacing after a failure hands back the input unchanged, so callers don't lose text.
 */
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/text/regex.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Reelplot {
namespace {

TEST(TextRegex, BadPatternsFailWithAReason) {
    const Regex regex("(unclosed");
    EXPECT_FALSE(regex.IsValid());
    EXPECT_FALSE(regex.Error().empty());
    // A broken pattern matches nothing, not even its own text.
    EXPECT_FALSE(regex.IsMatch("(unclosed"));
    EXPECT_TRUE(regex.Search("x").failed);
    EXPECT_TRUE(regex.FindAll("x").failed);
    EXPECT_EQ(regex.Replace("keep", "x").text, "keep");
    EXPECT_TRUE(Regex("a{2,1}").Error().size());
}

TEST(TextRegex, MatchesByCharacter) {
    const Regex any("^(.)(.)$");
    const RegexMatch match = any.MatchWhole("😀中");
    ASSERT_TRUE(match.success);
    EXPECT_EQ(match.groups[1].value, "😀");
    EXPECT_EQ(match.groups[2].value, "中");
    // The emoji takes four bytes but counts as one character, so the second group is at index 1.
    EXPECT_EQ(match.groups[2].index, 1);

    const RegexMatch word = Regex("[\\p{Han}]+").Search("ab中文cd");
    EXPECT_EQ(word.value, "中文");
    EXPECT_EQ(word.index, 2);
    EXPECT_EQ(word.length, 2);
    // The start position counts characters too: from 1 the search passes the second emoji and the
    // blank and finds "abc" at 3.
    EXPECT_EQ(Regex("\\w+").Search("😀😀 abc", 1).index, 3);
    // Malformed bytes still match as characters and are returned as they were. The cut-off
    // sequence at the end counts as one, so there are four matches: "a", the stray byte, "中" and
    // the remainder.
    const RegexMatches broken = Regex(".").FindAll("a\x80中\xE4\xB8");
    ASSERT_EQ(broken.matches.size(), 4u);
    EXPECT_EQ(broken.matches[1].value, "\x80");
    EXPECT_EQ(broken.matches[3].index, 3);
    EXPECT_FALSE(Regex("b").MatchWhole("abc").success);
    EXPECT_TRUE(Regex("a.c").MatchWhole("abc").success);
}

TEST(TextRegex, GroupsAndOptions) {
    const Regex date("(?<year>\\d{4})-(\\d\\d)(x)?");
    const RegexMatch match = date.Search("on 2026-03!");
    // Group 0 is the whole match. Groups that took no part keep their place in the list, so the
    // numbers of the others don't shift.
    ASSERT_EQ(match.groups.size(), 4u);
    EXPECT_EQ(match.groups[1].value, "2026");
    EXPECT_FALSE(match.groups[3].matched);
    // Named and unnamed groups share one numbering, by position in the pattern.
    EXPECT_EQ(date.GroupNumber("year"), 1);
    EXPECT_EQ(date.GroupNumber("month"), -1);

    EXPECT_FALSE(Regex("straße").IsMatch("STRASSE"));
    // Case folding may change the length: "ß" matches "SS".
    EXPECT_TRUE(Regex("straße", {.ignoreCase = true}).IsMatch("STRASSE"));
    EXPECT_TRUE(Regex("σ", {.ignoreCase = true}).IsMatch("Σ"));
    EXPECT_FALSE(Regex("^b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("^b", {.multiline = true}).IsMatch("a\nb"));
    EXPECT_TRUE(Regex("a.b", {.dotMatchesNewline = true}).IsMatch("a\nb"));
}

TEST(TextRegex, FindsReplacesAndSplits) {
    const RegexMatches all = Regex("\\d+").FindAll("第1章第22节第333幕");
    ASSERT_EQ(all.matches.size(), 3u);
    EXPECT_EQ(all.matches[1].value, "22");
    // Counting from 0, "第1章第" takes characters 0 to 3, so "22" starts at 4.
    EXPECT_EQ(all.matches[1].index, 4);
    EXPECT_EQ(all.matches[2].index, 8);
    EXPECT_EQ(Regex("x*").FindAll("ab").matches.size(), 3u);  // Empty matches move on.

    const Regex pair("(\\w+)=(?<value>\\w+)");
    EXPECT_EQ(pair.Replace("a=1, b=2", "$2:$1").text, "1:a, 2:b");
    // "$&" and "$0" stand for the whole match and "$$" for a dollar sign. References to groups
    // that don't exist, and backslashes, stay as written.
    EXPECT_EQ(pair.Replace("a=1", "${value}|$&|$0|$$1|$9|${nope}|\\1").text, "1|a=1|a=1|$1|$9|${nope}|\\1");
    // The limit stops after two replacements and leaves the rest of the text as it is.
    EXPECT_EQ(pair.Replace("a=1 b=2 c=3", "_", 2).text, "_ _ c=3");
    EXPECT_EQ(pair.Replace("a=1 b=2 c=3", "_", 2).count, 2);
    EXPECT_EQ(Regex("(a)").Replace("aa", "$10").text, "a0a0");  // No group 10: group 1, then "0".
    EXPECT_EQ(Regex("文").Replace("中文中文", "字").text, "中字中字");

    using Parts = std::vector<std::string>;
    // A separator at the very end leaves an empty last part.
    EXPECT_EQ(Regex("\\s*[,，]\\s*").Split("甲 , 乙，丙,").parts, (Parts{"甲", "乙", "丙", ""}));
    EXPECT_EQ(Regex(",").Split("abc").parts, (Parts{"abc"}));
}

TEST(TextRegex, EscapesLiterals) {
    const std::string literal = "a.b*c+(d)[e]{f}^$|?\\g # -/\t";
    const Regex escaped(RegexEscape(literal));
    ASSERT_TRUE(escaped.IsValid()) << escaped.Error();
    EXPECT_TRUE(escaped.MatchWhole(literal).success);
    // An unescaped dot would match this "X", so the refusal shows that the dot was escaped.
    EXPECT_FALSE(escaped.IsMatch("aXb*c+(d)[e]{f}^$|?\\g # -/\t"));
}

TEST(TextRegex, RunawayPatternEndsInFailure) {
    std::vector<std::string> logged;
    // The handler holds a reference to the local list, so it must not be called once this test has
    // returned.
    SetLogHandler([&](LogKind, std::string_view message) { logged.emplace_back(message); });
    // Nested repeats can divide the 40 letters in a huge number of ways, and the "!" defeats each
    // of them, so the search can't finish by trying them all.
    const Regex catastrophic("(a+)+$", {.timeLimit = 20});
    const std::string text = std::string(40, 'a') + "!";

    const auto started = std::chrono::steady_clock::now();
    const RegexMatch match = catastrophic.Search(text);
    const RegexReplacement replaced = catastrophic.Replace(text, "x");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));

    EXPECT_TRUE(match.failed);
    EXPECT_FALSE(match.success);
    EXPECT_TRUE(replaced.failed);
    EXPECT_EQ(replaced.text, text);
    // One message for each of the two failed calls.
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_NE(logged[0].find("time"), std::string::npos);

    // The same regex still works on input it can handle.
    EXPECT_TRUE(catastrophic.Search("aaa").success);
    EndRun();
}

TEST(TextRegex, CopiesAreIndependent) {
    const Regex original("b+", {.ignoreCase = true});
    Regex copy = original;
    EXPECT_EQ(copy.Search("aBBc").value, "BB");
    // Assigning to the copy must leave the original with its own pattern and options.
    copy = Regex("c");
    EXPECT_EQ(original.Search("aBBc").value, "BB");
    EXPECT_EQ(copy.Pattern(), "c");
}

}  // namespace
}  // namespace Reelplot
