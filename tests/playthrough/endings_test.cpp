// The sample story from the first launch to each of its two endings, tapped as a player would: how far the player
// trusted 阿遥 over the three chapters decides which morning comes.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;

class EndingsTest : public Testing::SamplePlaythrough {
protected:
    /// The game as a new player opens it: no saved data, so the privacy policy comes before the story collections.
    std::unique_ptr<Testing::DriveProcess> FirstLaunch() {
        auto game = std::make_unique<Testing::DriveProcess>(
            REELPLOT_DRIVE_PROGRAM, std::vector<std::string>{"--data", data.Path(), "--now", StartTime});
        UntilMainMenu(*game);
        Tap(*game, "开始游戏");
        UntilText(*game, "隐私政策与用户协议", 10);
        Tap(*game, "同意");
        UntilCollections(*game);
        OpenCollection(*game, FirstCollection);
        return game;
    }

    static void OpenCollection(Testing::DriveProcess& game, const std::string& collection) {
        Tap(game, collection);
        UntilText(game, "选择章节");
        Wait(game, 1.5);
    }

    /// Skips a clip that only leads on, as the player may, once it has begun.
    static void PassOver(Testing::DriveProcess& game, const std::string& node) {
        UntilNode(game, node);
        Wait(game, 0.5);
        Tap(game, "跳过 ››");
    }

    /// The last chapter's letter is read, the ending's clip plays with its lines, and the chapter selection comes
    /// back once it is over.
    static void ExpectEnding(Testing::DriveProcess& game, const std::string& ending, const std::string& line,
                             const std::string& otherEnding) {
        UntilNode(game, ending);
        UntilText(game, line, 15);
        const Json state = State(game);
        EXPECT_EQ(state["chapter"], "Chapter3");
        EXPECT_EQ(state["video"]["playing"], true);
        const Json& trail = state["trail"];
        EXPECT_EQ(std::count(trail.begin(), trail.end(), Json(otherEnding)), 0) << trail;
        UntilText(game, "选择章节", 20);
    }

    static bool InTrail(Testing::DriveProcess& game, const std::string& node) {
        const Json trail = State(game)["trail"];
        return std::find(trail.begin(), trail.end(), Json(node)) != trail.end();
    }
};

TEST_F(EndingsTest, TrustingAyaoAllTheWayEndsWithTheLampKeeper) {
    auto game = FirstLaunch();

    // Chapter one, slowly: the window first, waiting for the rain, the bridge's card. Trust 3, courage 0.
    TapChapter(*game, "雨巷来信");
    PassOver(*game, "c1_rain_street");
    Choose(*game, "先看看窗外是谁送来的");
    PassOver(*game, "c1_window");
    UntilNode(*game, "c1_lamp_loop", 60);
    Choose(*game, "再等等，等雨小一些");
    PassOver(*game, "c1_wait");
    UntilNode(*game, "c1_gust");
    Choose(*game, "贴着墙根，一步一步挪过去");
    UntilNode(*game, "c1_lane_walk");
    DrawCard(*game, "c1_card_bridge");
    UntilText(*game, "选择章节", 60);
    Wait(*game, 1);
    EXPECT_EQ(Variable(*game, "信任"), 3);

    // Chapter two: believing her, and asking about the grandmother, a card that trust opens. Without courage the
    // platform stays shut: home, to come back for the last chapter from the menu.
    TapChapter(*game, "黄伞");
    PassOver(*game, "c2_bridge");
    Choose(*game, "我信。外婆说过，雨夜里的信都是真的。");
    PassOver(*game, "c2_believe");
    ThroughTheStation(*game, "c2_card_ask");
    Choose(*game, "先回家，想一想再来");
    UntilNode(*game, "c2_home");
    UntilText(*game, "选择章节", 30);
    Wait(*game, 1);

    // By name: the text 返回 is found first on a screen behind the selection.
    TapName(*game, "HomeButton");
    UntilText(*game, "请选择故事集");
    Wait(*game, 0.5);
    OpenCollection(*game, LastTrainCollection);
    TapChapter(*game, "末班车");
    PassOver(*game, "c3_return");
    PassOver(*game, "c3_platform");
    Choose(*game, "跟阿遥上车");
    UntilNode(*game, "c3_carriage");
    Choose(*game, "请阿遥念给你听");
    EXPECT_GE(Variable(*game, "信任").get<double>(), 3);
    ExpectEnding(*game, "c3_end_keeper", "下一场雨，换你来守灯。", "c3_end_rain_stops");
}

TEST_F(EndingsTest, KeepingOnesOwnCounselEndsWhenTheRainStops) {
    auto game = FirstLaunch();

    // Chapter one, boldly: the letter at once, out at once, the alley's card. Trust 0, courage 3.
    TapChapter(*game, "雨巷来信");
    PassOver(*game, "c1_rain_street");
    Choose(*game, "立刻拆开信");
    UntilNode(*game, "c1_lamp_loop", 60);
    Choose(*game, "提上灯，现在就出门");
    UntilNode(*game, "c1_gust");
    Choose(*game, "贴着墙根，一步一步挪过去");
    UntilNode(*game, "c1_lane_walk");
    DrawCard(*game, "c1_card_alley");
    UntilText(*game, "选择章节", 60);
    Wait(*game, 1);
    EXPECT_EQ(Variable(*game, "信任"), 0);

    // Chapter two: asking who she is, the bench, and straight to the platform, into the last chapter.
    TapChapter(*game, "黄伞");
    PassOver(*game, "c2_bridge");
    Choose(*game, "你是谁？为什么认识我外婆？");
    PassOver(*game, "c2_who");
    ThroughTheStation(*game, "c2_card_bench");
    Choose(*game, "现在就跟她去站台");
    PassOver(*game, "c3_platform");
    Choose(*game, "跟阿遥上车");
    UntilNode(*game, "c3_carriage");
    Choose(*game, "自己拆开信");
    EXPECT_LT(Variable(*game, "信任").get<double>(), 3);
    ExpectEnding(*game, "c3_end_rain_stops", "天亮了，雨停了。站台的长椅上，那盏灯还亮着。", "c3_end_keeper");
    EXPECT_FALSE(InTrail(*game, "c3_return")) << "the platform was reached by the jump, not from the menu";
}

}  // namespace
}  // namespace Reelplot
