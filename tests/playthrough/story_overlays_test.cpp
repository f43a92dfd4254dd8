// The panels over the sample's first clips, played by tapping: the showcase of 巷口杂货's items over the letter, the
// pointer on the first choice, and the variable panel.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <string>

namespace Reelplot {
namespace {

using Engine::Json;

class StoryOverlaysTest : public Testing::SamplePlaythrough {
protected:
    /// Where the purchase button labelled `label` sits across the screen, or -1 when it is not shown.
    static double PurchaseButtonX(const Json& state, const std::string& label) {
        for (const Json& button : state["buttons"])
            if (button["name"] == "PurchaseButton" && button["text"] == label)
                return button["at"][0].get<double>();
        return -1;
    }

    /// Where the purchase button of the showcase's second card, 姜糖, sits across the screen.
    static double MiddleCardX(const Json& state) {
        int seen = 0;
        for (const Json& button : state["buttons"])
            if (button["name"] == "PurchaseButton" && ++seen == 2)
                return button["at"][0].get<double>();
        return -1;
    }

    static void UntilLetter(Testing::DriveProcess& game) {
        UntilSelection(game);
        TapChapter(game, "雨巷来信");
        UntilNode(game, "c1_room_letter");
    }
};

TEST_F(StoryOverlaysTest, TheShowcaseStepsToItsRowsEndAndGoesWhenItsLastItemIsBought) {
    {
        auto game = Launch();
        UntilLetter(*game);
        UntilText(*game, "推荐商品", 2);
        ASSERT_GT(PurchaseButtonX(State(*game), "购买 (激励视频)"), 0) << "the third card, 桥上的老照片";
        // The row of three cards is 104 of the screen's 1920 units wider than its view, less than a card and its gap:
        // one step of 2.5 s brings it to its right end, the photo's card at the view's right edge and no empty room
        // after it, and the next takes it back to the left. The middle card, whole in view all along, shows it.
        const double start = MiddleCardX(State(*game));
        Wait(*game, 2.3);
        EXPECT_NEAR(start - MiddleCardX(State(*game)), 104.0 / 1920, 0.003);
        Wait(*game, 2.5);
        EXPECT_NEAR(MiddleCardX(State(*game)), start, 0.003);
        Do(*game, {{"do", "quit"}});
    }

    // With the tea and the photo bought already, the candy alone is left to sell.
    auto game = Launch();
    Do(*game, {{"do", "store"}, {"key", "Currency_gold"}, {"value", 30}});
    Do(*game, {{"do", "store"}, {"key", "ShopItem_ginger_tea_Purchased"}, {"value", 1}});
    Do(*game, {{"do", "store"}, {"key", "ShopItem_old_photo_Purchased"}, {"value", 1}});
    UntilLetter(*game);
    UntilText(*game, "推荐商品", 2);
    Json state = State(*game);
    EXPECT_TRUE(Shows(state, "姜糖"));
    EXPECT_FALSE(Shows(state, "一碗姜茶"));
    TapName(*game, "PurchaseButton");
    UntilText(*game, "购买成功！", 2);
    Wait(*game, 1);
    state = State(*game);
    EXPECT_FALSE(Shows(state, "推荐商品")) << "nothing is left to sell";
    EXPECT_EQ(state["node"], "c1_room_letter");
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "Currency_gold"}})["value"], 25);
}

TEST_F(StoryOverlaysTest, TheShowcaseLeavesTheCommentSwitchFreeAndTheBackKeyClosesAnOpenedCardFirst) {
    auto game = Launch();
    UntilLetter(*game);
    UntilText(*game, "推荐商品", 2);
    Wait(*game, 1);
    TapName(*game, "DanmakuSwitch");
    EXPECT_TRUE(Shows(State(*game), "关闭弹幕")) << "the switch beside the panel takes its tap";

    Tap(*game, "姜糖");
    Wait(*game, 1.5);
    ASSERT_TRUE(Shows(State(*game), "5金币")) << "the card's detail";
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 1);
    Json state = State(*game);
    EXPECT_FALSE(Shows(state, "5金币"));
    EXPECT_TRUE(Shows(state, "推荐商品")) << "back in its row, the panel still up";
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 1);
    EXPECT_FALSE(Shows(State(*game), "推荐商品"));
}

TEST_F(StoryOverlaysTest, ThePointerStaysOnTheFirstChoiceUntilTappedAndNeverComesBack) {
    {
        auto game = Launch();
        UntilLetter(*game);
        UntilText(*game, "立刻拆开信");
        Wait(*game, 4);
        // The pointer lets the tap through to the choice it points at.
        TapName(*game, "NewbieGuideIcon");
        UntilNode(*game, "c1_read");
        EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "NewbieGuideCompleted_c1_choice_open"}})["value"], 1);
        Do(*game, {{"do", "quit"}});
    }
    // Back at the chapter's start rather than at its checkpoint, the guide's record kept.
    auto game = Launch();
    Do(*game, {{"do", "store"}, {"key", "GameState"}, {"value", nullptr}});
    UntilLetter(*game);
    UntilText(*game, "立刻拆开信");
    Wait(*game, 1);
    const Json answer = game->Send({{"do", "tap"}, {"name", "NewbieGuideIcon"}});
    EXPECT_EQ(answer["ok"], false) << "no pointer after the restart";
}

TEST_F(StoryOverlaysTest, TheVariablePanelPausesTheClipAndFiftyOpeningsLeaveNothingBehind) {
    auto game = Launch();
    UntilLetter(*game);
    // Once the clip has ended under its choices, nothing more comes up by itself.
    UntilText(*game, "立刻拆开信");
    Wait(*game, 4);
    TapName(*game, "VariablePanelButton");
    Wait(*game, 0.5);
    Json state = State(*game);
    EXPECT_TRUE(state["paused"].get<bool>());
    EXPECT_TRUE(Shows(state, "敢不敢在雨夜里出门"));
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 0.5);
    state = State(*game);
    EXPECT_FALSE(state["paused"].get<bool>());
    EXPECT_FALSE(Shows(state, "敢不敢在雨夜里出门"));
    const Json first = state["live"];

    for (int opening = 0; opening < 50; ++opening) {
        TapName(*game, "VariablePanelButton");
        WaitFrames(*game, 3);
        Tap(*game, "关闭");
        WaitFrames(*game, 2);
    }
    Wait(*game, 0.5);
    state = State(*game);
    EXPECT_FALSE(state["paused"].get<bool>());
    EXPECT_EQ(state["live"]["objects"], first["objects"]);
    EXPECT_EQ(state["live"]["textures"], first["textures"]);
    EXPECT_EQ(state["live"]["routines"], first["routines"]);
}

}  // namespace
}  // namespace Reelplot
