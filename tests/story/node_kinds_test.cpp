/*
 * Covers two node kinds whose meaning rests on conventions in plain data. Jump nodes are
 * recognised by a text prefix on their id, which JumpNode adds, tests and strips again. Hack nodes
 * read their successors by position in nextNodeIds and copy their settings into a
 * HackUIConfigData, where an unset optional leaves the mini-game's own value in place.
 */
#include "story/general_json_reader.h"
#include "story/hack_node.h"
#include "story/jump_node.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

TEST(JumpNodeIds, ArePrefixedJumpPointIds) {
    EXPECT_EQ(JumpNode::CreateJumpNodeId("abc"), "[跳转节点]abc");
    struct Case {
        const char* nodeId;
        bool isJumpNode;
        std::optional<std::string> jumpPointId;
    };
    // The prefix counts only at the very start and in full. An id that is just the prefix is still
    // a jump node, with an empty point id; nullopt is kept for ids that are no jump node.
    const Case cases[] = {
        {"[跳转节点]abc", true, "abc"}, {"[跳转节点]", true, ""},           {"x[跳转节点]abc", false, std::nullopt},
        {"", false, std::nullopt},      {"[跳转]abc", false, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JumpNode::IsJumpNode(c.nodeId), c.isJumpNode) << c.nodeId;
        EXPECT_EQ(JumpNode::ExtractJumpPointId(c.nodeId), c.jumpPointId) << c.nodeId;
    }
}

TEST(HackNode, SuccessorsArePositional) {
    HackNode hack;
    EXPECT_EQ(hack.SuccessNodeId(), std::nullopt);
    EXPECT_EQ(hack.FailNodeId(), std::nullopt);
    // Position 0 is success and position 1 is failure. A single entry leaves failure without a
    // successor, and entries after the second change neither.
    hack.nextNodeIds = {"win"};
    EXPECT_EQ(hack.SuccessNodeId(), "win");
    EXPECT_EQ(hack.FailNodeId(), std::nullopt);
    hack.nextNodeIds = {"win", "lose", "extra"};
    EXPECT_EQ(hack.FailNodeId(), "lose");
}

TEST(HackNode, GivesTheMiniGameEverySettingButAbsentSounds) {
    HackNode hack;
    hack.isCountDown = false;
    hack.countDownFontSize = 30;
    hack.progressBarTitle = "破解中";
    hack.zoomFactor = 1.5f;
    hack.hackSuccessAudioClipPath = "Audio/win";
    const HackUIConfigData settings = hack.ToHackUIConfigData();
    EXPECT_EQ(settings.IsCountDown, false);
    EXPECT_EQ(settings.CountDown, 100.0f);
    EXPECT_EQ(settings.CountDownFontSize, 30);
    EXPECT_EQ(settings.CountDownHexColor, "FFFFFF");
    EXPECT_EQ(settings.CriticalEndAngle, 120.0f);
    EXPECT_EQ(settings.SlideRailClickClose, true);
    EXPECT_EQ(settings.SlideRailClickWaitingClose, 0.2f);
    EXPECT_EQ(settings.ProgressBarTitle, "破解中");
    EXPECT_EQ(settings.FillRatePerSecond, 20.0f);
    EXPECT_EQ(settings.HackSuccessAudioClipPath, "Audio/win");
    // A sound path that was never set stays absent instead of becoming empty text, unlike the
    // other settings, which are passed on with their defaults.
    EXPECT_EQ(settings.ClickFailAudioClipPath, std::nullopt);
    EXPECT_EQ(settings.PosX, 0.0f);
    EXPECT_EQ(settings.ZoomFactor, 1.5f);
}

// Null and missing differ: a null key arrives as nullopt, while a missing key keeps the node's
// default and is passed on.
TEST(HackNode, LeavesTheMiniGamesTextsWhereTheDocumentGivesNull) {
    const GeneralJsonResult<HackNode> read = ReadGeneralJsonText<HackNode>(
        R"({"countDownHexColor": null, "progressBarTitle": null, "progressBarTitleHexColor": "00FF00"})");
    ASSERT_TRUE(read.Ok()) << read.error;
    const HackUIConfigData settings = read.value->ToHackUIConfigData();
    EXPECT_EQ(settings.CountDownHexColor, std::nullopt);
    EXPECT_EQ(settings.ProgressBarTitle, std::nullopt);
    EXPECT_EQ(settings.ProgressBarTitleHexColor, "00FF00");

    // Unset, they are given: the empty title blanks the mini-game's own.
    const HackUIConfigData defaults = HackNode().ToHackUIConfigData();
    EXPECT_EQ(defaults.ProgressBarTitle, "");
    EXPECT_EQ(defaults.CountDownHexColor, "FFFFFF");
}

}  // namespace
}  // namespace Reelplot
