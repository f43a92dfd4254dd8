// The sample's progress screens played as a player meets them: the checkpoint panel in chapter one, the achievements
// it unlocks and their coins, and the memories of two different plays replayed from the hub.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <string>

namespace Reelplot {
namespace {

using Engine::Json;

class ProgressScreensTest : public Testing::SamplePlaythrough {
protected:
    /// The visible enabled button with this text, or null.
    static Json EnabledButton(const Json& state, const std::string& text) {
        for (const Json& button : state["buttons"])
            if (button["text"] == text && button["enabled"] == true)
                return button;
        return nullptr;
    }
    static int EnabledButtons(const Json& state, const std::string& text) {
        int count = 0;
        for (const Json& button : state["buttons"])
            count += button["text"] == text && button["enabled"] == true ? 1 : 0;
        return count;
    }
    /// Opens the letter, or first looks out of the window, and waits at the lamp.
    static void ToTheLamp(Testing::DriveProcess& game, bool byTheWindow) {
        UntilSelection(game);
        Tap(game, "雨巷来信");
        const std::string choice = byTheWindow ? "先看看窗外是谁送来的" : "立刻拆开信";
        UntilText(game, choice);
        Tap(game, choice);
        UntilNode(game, "c1_lamp_loop", 60);
        UntilText(game, "再等等，等雨小一些");
    }

    /// Replays the memory of this title from the memory screen, starting at `node`, to its end dialog and back to
    /// the screen; the saved state stays as it was throughout.
    static void ReplayMemory(Testing::DriveProcess& game, const std::string& title, const std::string& node,
                             double seconds, const Json& saved) {
        Tap(game, title);
        UntilText(game, "是否播放回忆：" + title + "？", 2);
        Tap(game, "确定");
        UntilNode(game, node, 5);
        UntilText(game, "记忆回放完成", seconds);
        EXPECT_EQ(Stored(game, "GameState"), saved);
        Tap(game, "确定");
        UntilText(game, "回忆收藏集", 3);
        EXPECT_EQ(Stored(game, "GameState"), saved);
    }
};

TEST_F(ProgressScreensTest, TheCheckpointPanelLocksWhatIsAheadAndResumesAtTheConfirmedOne) {
    auto game = Launch();
    ToTheLamp(*game, true);
    Do(*game, {{"do", "key"}, {"key", "Tab"}});
    Wait(*game, 1.5);
    Json state = State(*game);
    EXPECT_EQ(state["paused"], true);
    EXPECT_TRUE(Shows(state, "读信"));
    EXPECT_TRUE(Shows(state, "风口"));
    EXPECT_TRUE(Shows(state, "尚未到达"));
    EXPECT_EQ(EnabledButtons(state, "使用"), 1) << "only the letter has been reached";
    Do(*game, {{"do", "key"}, {"key", "Tab"}});
    Wait(*game, 0.5);
    EXPECT_EQ(State(*game)["paused"], false) << "Tab closes it again and the story goes on";

    TapName(*game, "CheckpointButton");
    Wait(*game, 1.5);
    const Json use = EnabledButton(State(*game), "使用");
    ASSERT_FALSE(use.is_null());
    Do(*game, {{"do", "tap"}, {"at", use["at"]}});
    UntilText(*game, "确认使用检查点", 2);
    Tap(*game, "确定");
    UntilNode(*game, "c1_read", 2);
    state = State(*game);
    EXPECT_EQ(state["paused"], false);
    EXPECT_FALSE(Shows(state, "尚未到达"));
}

TEST_F(ProgressScreensTest, AnAchievementSlidesInAndItsCoinsAreClaimedOnce) {
    {
        auto game = Launch();
        UntilSelection(*game);
        Tap(*game, "雨巷来信");
        UntilText(*game, "立刻拆开信");
        Tap(*game, "立刻拆开信");
        UntilText(*game, "解锁成就：拆开来信", 10);
        Do(*game, {{"do", "quit"}});
    }
    auto game = Launch();
    UntilSelection(*game);
    const int before = Stored(*game, "Currency_gold").is_null() ? 0 : Stored(*game, "Currency_gold").get<int>();
    TapName(*game, "AchievementButton");
    Wait(*game, 0.5);
    EXPECT_TRUE(Shows(State(*game), "完成率: 25%"));
    Tap(*game, "领取");
    Wait(*game, 1);
    EXPECT_EQ(Stored(*game, "Currency_gold"), before + 5);
    EXPECT_FALSE(Shows(State(*game), "领取"));
    Tap(*game, "返回");
    Wait(*game, 0.5);
    TapName(*game, "AchievementButton");
    Wait(*game, 0.5);
    EXPECT_FALSE(Shows(State(*game), "领取")) << "claimed for good";
    EXPECT_EQ(Stored(*game, "Currency_gold"), before + 5);
}

TEST_F(ProgressScreensTest, MemoriesOfTwoPlaysAreListedAndAReplayLeavesTheSavedGameAlone) {
    {
        auto game = Launch();
        ToTheLamp(*game, true);  // 窗外的黄伞
        Do(*game, {{"do", "quit"}});
    }
    {
        auto game = Launch();
        UntilSelection(*game);
        Tap(*game, "雨巷来信");
        UntilText(*game, "再等等，等雨小一些", 60);
        Tap(*game, "再等等，等雨小一些");  // 灯自己亮了
        UntilNode(*game, "c1_wait");
        Wait(*game, 1);
        Do(*game, {{"do", "quit"}});
    }
    auto game = Launch();
    UntilSelection(*game);
    const Json saved = Stored(*game, "GameState");
    TapName(*game, "MemoryButton");
    Wait(*game, 0.5);
    Json state = State(*game);
    EXPECT_TRUE(Shows(state, "回忆收藏集"));
    EXPECT_TRUE(Shows(state, "窗外的黄伞"));
    EXPECT_TRUE(Shows(state, "灯自己亮了"));

    ReplayMemory(*game, "灯自己亮了", "c1_wait", 60, saved);
}

// The story shown for the replay must not go on at its saved node, here the lamp, well past the memory.
TEST_F(ProgressScreensTest, AMemoryBeforeTheSavedNodeReplaysToItsEndDialog) {
    {
        auto game = Launch();
        ToTheLamp(*game, true);  // 窗外的黄伞 on the way
        Do(*game, {{"do", "quit"}});
    }
    auto game = Launch();
    UntilSelection(*game);
    const Json saved = Stored(*game, "GameState");
    TapName(*game, "MemoryButton");
    Wait(*game, 0.5);
    Json afterFirst;
    for (int replay = 0; replay < 2; ++replay) {
        ReplayMemory(*game, "窗外的黄伞", "c1_window", 40, saved);
        // A second replay leaves no more behind than the first: its end dialog goes once answered.
        if (replay == 0)
            afterFirst = SettledFigures(*game);
        else
            EXPECT_EQ(SettledFigures(*game), afterFirst);
    }
}

// The screens of play and those of the hub are two tests, which run side by side.
TEST_F(ProgressScreensTest, TheCheckpointAndVariablePanelsLeaveNothingBehindAfterFiftyOpenings) {
    auto game = Launch();
    ToTheLamp(*game, true);
    ExpectNothingLeftBehind(*game, "checkpoint panel", [&] {
        Do(*game, {{"do", "key"}, {"key", "Tab"}});
        Wait(*game, 0.3);
        Do(*game, {{"do", "key"}, {"key", "Tab"}});
        WaitFrames(*game, 2);
    });
    ExpectNothingLeftBehind(*game, "variable panel", [&] {
        TapName(*game, "VariablePanelButton");
        Wait(*game, 0.3);
        Do(*game, {{"do", "key"}, {"key", "Escape"}});
        WaitFrames(*game, 2);
    });
}

TEST_F(ProgressScreensTest, TheAchievementAndMemoryScreensLeaveNothingBehindAfterFiftyOpenings) {
    {
        auto game = Launch();
        ToTheLamp(*game, true);  // a memory and an achievement to list
        Do(*game, {{"do", "quit"}});
    }
    auto game = Launch();
    UntilSelection(*game);
    ExpectNothingLeftBehind(*game, "achievements", [&] {
        TapName(*game, "AchievementButton");
        Wait(*game, 0.3);
        Tap(*game, "返回");
        Wait(*game, 0.3);
    });
    ExpectNothingLeftBehind(*game, "memories", [&] {
        TapName(*game, "MemoryButton");
        Wait(*game, 0.3);
        Tap(*game, "返回");
        Wait(*game, 0.3);
    });
}

}  // namespace
}  // namespace Reelplot
