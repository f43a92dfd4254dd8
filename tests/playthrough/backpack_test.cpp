// The sample's ginger candies played as a player meets them: announced in the first room, then used and sold from
// the backpack on the chapter selection.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;

class BackpackTest : public Testing::SamplePlaythrough {
protected:
    static int Showing(const Json& state, const std::string& text) {
        return static_cast<int>(std::ranges::count(state["texts"], Json(text)));
    }
};

TEST_F(BackpackTest, AGainedItemIsAnnouncedOnceAndCanBeUsedAndSold) {
    {
        auto game = Launch();
        UntilSelection(*game);
        TapChapter(*game, "雨巷来信");
        UntilNode(*game, "c1_room_letter");
        UntilText(*game, "恭喜获得：姜糖", 5);
        EXPECT_EQ(Showing(State(*game), "恭喜获得：姜糖"), 1);
        EXPECT_EQ(Showing(State(*game), "X 2个"), 1);
        Wait(*game, 3.5);
        EXPECT_EQ(Showing(State(*game), "恭喜获得：姜糖"), 0);
        Wait(*game, 3);
        EXPECT_EQ(Showing(State(*game), "恭喜获得：姜糖"), 0) << "the gain was announced a second time";
        EXPECT_EQ(Variable(*game, "姜糖"), 2);
        Do(*game, {{"do", "quit"}});
    }

    auto game = Launch();
    UntilSelection(*game);
    Tap(*game, "背包");
    UntilText(*game, "点按道具查看详情", 2);
    Tap(*game, "姜糖");
    UntilText(*game, "出售可得金币", 2);
    EXPECT_EQ(Showing(State(*game), "X 10"), 1);

    Tap(*game, "使用");
    Wait(*game, 0.5);
    EXPECT_EQ(Variable(*game, "姜糖"), 1);
    EXPECT_EQ(Showing(State(*game), "外婆塞在信封里的两块姜糖。含一块，身上就暖和起来；路过的小贩也愿意用金币收。"), 1)
        << "the detail should stay open while one is left";

    Tap(*game, "出售");
    Wait(*game, 0.5);
    EXPECT_EQ(Variable(*game, "姜糖"), 0);
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "Currency_gold"}})["value"], 10);
    // The day's, week's and month's additions of the sample may hold other items; the candies are gone.
    EXPECT_EQ(Showing(State(*game), "姜糖"), 0) << "a sold-out item leaves the backpack";
    Tap(*game, "关闭");
    Wait(*game, 0.5);
    EXPECT_EQ(Showing(State(*game), "点按道具查看详情"), 0);
}

}  // namespace
}  // namespace Reelplot
