// The sample's shop reached by tapping: from the chapter selection and from a clip in play, and back.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <array>

namespace Reelplot {
namespace {

using Engine::Json;

class ShopTest : public Testing::SamplePlaythrough {
protected:
    /// Where to tap the picture of the topmost card showing that name: a little above the card's centre.
    static std::array<double, 2> PictureOf(const Json& state, const std::string& name) {
        std::array<double, 2> at{0, 2};
        for (const Json& button : state["buttons"])
            if (button["name"] == "Face" && button["text"].get<std::string>().find(name) != std::string::npos &&
                button["at"][1].get<double>() < at[1])
                at = {button["at"][0].get<double>(), button["at"][1].get<double>()};
        return {at[0], at[1] - 0.11};
    }
};

TEST_F(ShopTest, TheHubOpensTheShopItsCategoryPagesAndClosesItAgain) {
    auto game = Launch();
    UntilSelection(*game);
    TapName(*game, "ShopButton");
    UntilText(*game, "巷口杂货", 3);
    EXPECT_TRUE(Shows(State(*game), "战令(")) << "the battle pass's tile leads the row";
    // The row scrolls sideways to the categories beyond the screen's edge.
    Do(*game, {{"do", "drag"}, {"from", {0.9, 0.3}}, {"to", {0.1, 0.3}}, {"seconds", 0.4}});
    UntilText(*game, "阿遥专题", 2);
    Do(*game, {{"do", "drag"}, {"from", {0.1, 0.3}}, {"to", {0.9, 0.3}}, {"seconds", 0.4}});
    UntilText(*game, "巷口杂货", 2);

    Tap(*game, "进入");
    UntilText(*game, "一碗姜茶", 2);
    EXPECT_FALSE(Button(State(*game), "GridButton").is_null());

    // The back key closes an opened card before the page under it.
    const std::array<double, 2> tea = PictureOf(State(*game), "一碗姜茶");
    TapAt(*game, tea[0], tea[1]);
    UntilText(*game, "使用后", 2);
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 1);
    EXPECT_FALSE(Shows(State(*game), "使用后"));
    EXPECT_FALSE(Button(State(*game), "GridButton").is_null()) << "the back key closed the page under the card";
    TapName(*game, "CloseButton");
    Wait(*game, 0.5);
    EXPECT_FALSE(Button(State(*game), "EnterButton").is_null()) << "the page closes onto the zones";

    TapName(*game, "HomeButton");
    Wait(*game, 0.2);
    EXPECT_TRUE(Shows(State(*game), "巷口杂货")) << "the shop closes after a short delay";
    Wait(*game, 0.5);
    EXPECT_FALSE(Shows(State(*game), "巷口杂货"));
    EXPECT_TRUE(Shows(State(*game), "选择章节"));
}

TEST_F(ShopTest, TheShopKeepsTheClipPausedAcrossALossOfFocusAndClosingItResumes) {
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilNode(*game, "c1_room_letter");
    Wait(*game, 1);
    ASSERT_TRUE(State(*game)["video"]["playing"].get<bool>());

    TapName(*game, "OpenShopButton");
    UntilText(*game, "巷口杂货", 3);
    Json state = State(*game);
    EXPECT_TRUE(state["paused"].get<bool>());
    EXPECT_FALSE(state["video"]["playing"].get<bool>());
    const double pausedAt = state["video"]["time"].get<double>();

    Do(*game, {{"do", "focus"}, {"on", false}});
    Wait(*game, 1);
    Do(*game, {{"do", "focus"}, {"on", true}});
    Wait(*game, 2);
    state = State(*game);
    EXPECT_TRUE(state["paused"].get<bool>()) << "regaining focus resumed the clip under the shop";
    EXPECT_FALSE(state["video"]["playing"].get<bool>());
    EXPECT_DOUBLE_EQ(state["video"]["time"].get<double>(), pausedAt);

    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 1);
    state = State(*game);
    EXPECT_FALSE(Shows(state, "巷口杂货"));
    EXPECT_FALSE(state["paused"].get<bool>());
    EXPECT_TRUE(state["video"]["playing"].get<bool>());
    EXPECT_EQ(state["node"], "c1_room_letter");

    // Opened as the focus comes back, the shop keeps the clip paused past the moment the return would resume it.
    Do(*game, {{"do", "focus"}, {"on", false}});
    Wait(*game, 1);
    Do(*game, {{"do", "focus"}, {"on", true}});
    TapName(*game, "OpenShopButton");
    UntilText(*game, "巷口杂货", 3);
    Wait(*game, 2);
    state = State(*game);
    EXPECT_TRUE(state["paused"].get<bool>()) << "the focus's return resumed the clip under the shop";
    EXPECT_FALSE(state["video"]["playing"].get<bool>());
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 1);
    EXPECT_TRUE(State(*game)["video"]["playing"].get<bool>());
}

}  // namespace
}  // namespace Reelplot
