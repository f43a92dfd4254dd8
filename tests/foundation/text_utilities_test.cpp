/*
 * Pins down the small text helpers by example: path cleaning, Chinese numerals, hex colours and
 * the platform answers. The path and numeral tests walk tables of input and expected text, and
 * print the input on a mismatch, so a new case is one more row. Only the platform test brings up
 * an engine run; the others call plain static functions.
 */
#include "foundation/clean_path_tool.h"
#include "foundation/num_to_chinese.h"
#include "foundation/platform_switch_helper.h"
#include "foundation/string_color_extractor.h"
#include "support/engine_run.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Reelplot::Testing {
namespace {

// Only a leading Assets/Resources/ is cut, and only once: a later Resources folder stays, and so
// does a leading Resources/ without Assets. The extension is what follows the last dot of the last
// segment, so folder.old/name keeps its dot. Doubled slashes are halved in a single pass, which is
// why a///b becomes a//b and not a/b.
TEST(CleanPathTool, TurnsAuthoredPathsIntoResourcePaths) {
    const std::pair<const char*, const char*> cases[] = {
        {"Assets\\Resources\\Audio\\click.wav", "Audio/click"},
        {"Assets/Resources/A/Resources/b.png", "A/Resources/b"},
        {"folder.old/name", "folder.old/name"},
        {"name.tar.gz", "name.tar"},
        {"Resources/Audio/x.mp3", "Resources/Audio/x"},
        {"a///b.ogg", "a//b"},
        {"GameProduceFiles\\\\Audio\\tick.mp3", "GameProduceFiles/Audio/tick"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(CleanPathTool::CleanPathToResourcesNoEx(path), expected) << path;
    // Empty and blank paths give no value, which callers can tell apart from an empty path.
    EXPECT_EQ(CleanPathTool::CleanPathToResourcesNoEx(""), std::nullopt);
    EXPECT_EQ(CleanPathTool::CleanPathToResourcesNoEx(" \t"), std::nullopt);
}

TEST(CleanPathTool, GivesTheBareNameWithoutExtension) {
    EXPECT_EQ(CleanPathTool::CleanNameNoEx("Audio\\UI\\Notion_01.ogg"), "Notion_01");
    EXPECT_EQ(CleanPathTool::CleanNameNoEx("click"), "click");
    EXPECT_EQ(CleanPathTool::CleanNameNoEx("a.b/c"), "c");
    EXPECT_EQ(CleanPathTool::CleanNameNoEx("  "), std::nullopt);
}

// The rows cover the irregular spots: 10 to 19 drop the leading 一 but 110 keeps it, a gap of two
// empty places in 1001 takes one 零, and trailing zeros as in 1100 take none.
TEST(NumToChinese, WritesChineseNumerals) {
    const std::pair<int, const char*> cases[] = {
        {0, "零"},           {7, "七"},          {10, "十"},           {15, "十五"},
        {20, "二十"},        {100, "一百"},      {101, "一百零一"},    {110, "一百一十"},
        {115, "一百一十五"}, {1001, "一千零一"}, {1010, "一千零一十"}, {9999, "九千九百九十九"},
        {1100, "一千一百"},  {2005, "二千零五"},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(NumToChinese::ToChinese(number), expected) << number;
    // The nearest numbers on either side of the accepted range, 0 to 9999.
    for (int outside : {10000, -1}) {
        try {
            NumToChinese::ToChinese(outside);
            // Reached only when nothing was thrown.
            ADD_FAILURE() << outside;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "仅支持 0 到 9999 的整数");
        }
    }
}

TEST(StringColorExtractor, ReadsAndWritesHexColours) {
    EXPECT_EQ(StringColorExtractor::ToColor("#FFA500"), Color(1, 165 / 255.0f, 0, 1));
    EXPECT_EQ(StringColorExtractor::ToColor("ff a5 00"), Color(1, 165 / 255.0f, 0, 1));
    // Five digits, or a letter beyond F, give transparent black; the well-formed colours above
    // come back with alpha 1.
    EXPECT_EQ(StringColorExtractor::ToColor("#FFA50"), Color(0, 0, 0, 0));
    EXPECT_EQ(StringColorExtractor::ToColor("#GG0000"), Color(0, 0, 0, 0));
    EXPECT_FALSE(StringColorExtractor::IsValidHexColor(""));
    EXPECT_EQ(StringColorExtractor::CleanString("#AB CD\tEF"), "abcdef");
    // Channels are cut down, not rounded: 0.5 * 255 = 127.5 becomes 127, which is 7f.
    EXPECT_EQ(StringColorExtractor::ToString({1, 0.5f, 0, 1}), "#ff7f00");
    // Channels are clamped first, so 2 gives ff and -1 gives 00; 0.25 * 255 = 63.75 gives 3f.
    // Alpha is not written.
    EXPECT_EQ(StringColorExtractor::ToString({2, -1, 0.25f, 0}), "#ff003f");
}

TEST(PlatformSwitchHelper, AnswersForTheAndroidBuild) {
    EngineRun run;
    EXPECT_EQ(PlatformSwitchHelper::CurrentPlatform(), PlatformSwitchHelper::PlatformType::Unknown);
    EXPECT_FALSE(PlatformSwitchHelper::IsWeChat() || PlatformSwitchHelper::IsDouyin() ||
                 PlatformSwitchHelper::IsTikTok() || PlatformSwitchHelper::IsBaidu() ||
                 PlatformSwitchHelper::IsKuaishou() || PlatformSwitchHelper::IsStandardBrowser());
    EXPECT_EQ(PlatformSwitchHelper::GetRecommendedVideoStrategy(), VideoStrategyOption::Auto);
    EXPECT_FALSE(PlatformSwitchHelper::RequiresPlatformSpecificVideoPlayer());
    // With false the requested 50 comes back unchanged; with true it is lowered to 2.
    EXPECT_EQ(PlatformSwitchHelper::GetRecommendedConcurrentCount(50, false), 50);
    EXPECT_EQ(PlatformSwitchHelper::GetRecommendedConcurrentCount(50, true), 2);
}

}  // namespace
}  // namespace Reelplot::Testing
