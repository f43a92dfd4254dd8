/*
 * Plays a one-chapter game up to its choice and works the comment controls there through driver
 * commands: opening and closing the bar, sending a comment, switching comments off and on, and the
 * area they cross. The checks read the driver's state, except the last test, which measures the
 * container object itself at several screen sizes.
 */
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "one_chapter_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;

// Without clips the first node passes at once and the story waits at its choice.
constexpr std::string_view Chapter = R"({"startNodeId": "room",
  "videoNodes": [
    {"nodeId": "room", "nextNodeIds": ["ask"]},
    {"nodeId": "end", "isEndpoint": true}],
  "choiceNodes": [
    {"nodeId": "ask", "choiceText": "推开窗", "nextNodeIds": ["end"]}]})";

/// The whole game in play, with the comment controls on the play screen.
class DanmakuSceneTest : public Testing::OneChapterGame {
protected:
    // Each test starts with the choice on the screen, so the play screen and its comment controls
    // are up before the first tap.
    void SetUp() override {
        Launch(Chapter);
        Ok({{"do", "tap"}, {"text", "第一章"}});
        Ok({{"do", "until"}, {"text", "推开窗"}});
    }
};

TEST_F(DanmakuSceneTest, TheBarOpensFromItsButtonAndClosesByTapOrBackKeyLeavingNothingBehind) {
    ASSERT_TRUE(Shows("弹幕"));
    ASSERT_TRUE(Shows("显示弹幕"));
    EXPECT_FALSE(Shows("发送"));
    Ok({{"do", "tap"}, {"name", "DanmakuButton"}});
    EXPECT_TRUE(Shows("发送"));
    EXPECT_TRUE(Shows("滚动弹幕"));
    EXPECT_TRUE(Shows("白色"));
    Ok({{"do", "key"}, {"key", "Escape"}});
    EXPECT_FALSE(Shows("发送"));
    EXPECT_TRUE(Shows("推开窗")) << "the back key closed the bar alone";

    Ok({{"do", "tap"}, {"name", "DanmakuButton"}});
    Ok({{"do", "tap"}, {"name", "CloseDanmakuBar"}});
    // The baseline is taken after the bar has been opened and closed, so whatever the first
    // openings create and keep is not counted as left behind.
    const Json first = State()["live"];
    for (int round = 0; round < 50; ++round) {
        Ok({{"do", "tap"}, {"name", "DanmakuButton"}});
        // Even rounds close the bar with the button that opened it, odd rounds with its own close
        // button, 25 times each.
        Ok({{"do", "tap"}, {"name", round % 2 ? "CloseDanmakuBar" : "DanmakuButton"}});
    }
    EXPECT_FALSE(Shows("发送"));
    const Json last = State()["live"];
    EXPECT_EQ(last["objects"], first["objects"]);
    EXPECT_EQ(last["textures"], first["textures"]);
    // The comment client's fetches and their retries come and go on their own.
    EXPECT_LE(last["routines"], first["routines"]);
}

TEST_F(DanmakuSceneTest, ACommentTypedAndSentShowsAtOnceAndTheSwitchTakesItAway) {
    Ok({{"do", "tap"}, {"name", "DanmakuButton"}});
    Ok({{"do", "tap"}, {"name", "DanmakuInput"}});
    Ok({{"do", "type"}, {"text", "窗外有人"}});
    Ok({{"do", "tap"}, {"text", "发送"}});
    EXPECT_TRUE(Shows("窗外有人"));
    Ok({{"do", "tap"}, {"name", "DanmakuSwitch"}});
    EXPECT_FALSE(Shows("窗外有人"));
    EXPECT_TRUE(Shows("关闭弹幕"));
    Ok({{"do", "tap"}, {"name", "DanmakuSwitch"}});
    EXPECT_TRUE(Shows("显示弹幕"));
}

// Comments cross the clip's picture, wherever the screen's shape puts it, never the bands beside or above it.
TEST_F(DanmakuSceneTest, CommentsCrossTheUpperPartOfThePictureAtAnyScreenShape) {
    for (const Engine::Vector2 screen : {Engine::Vector2{1280, 720}, Engine::Vector2{720, 1280},
                                         Engine::Vector2{1600, 720}, Engine::Vector2{1024, 768}}) {
        Engine::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Ok({{"do", "wait"}, {"frames", 1}});
        // The largest 16:9 picture that fits, centred. At 1600 x 720 it is 1280 wide with bands of
        // 160 at the sides; at 720 x 1280 it is 405 high and starts 437.5 from the bottom.
        const float width = std::min(screen.x, screen.y * 16 / 9);
        const float height = width * 9 / 16;
        const float pictureBottom = (screen.y - height) / 2;
        const Engine::GameObject* container = Engine::GameObject::Find("DanmakuContainer");
        ASSERT_TRUE(container);
        // Each edge starts at the opposite extreme, so the first corner replaces it.
        float left = screen.x, right = 0, bottom = screen.y, top = 0;
        for (const Engine::Vector2 corner : container->Transform().ScreenCorners()) {
            left = std::min(left, corner.x);
            right = std::max(right, corner.x);
            bottom = std::min(bottom, corner.y);
            top = std::max(top, corner.y);
        }
        const std::string shape = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        EXPECT_NEAR(left, (screen.x - width) / 2, 1) << shape;
        EXPECT_NEAR(right, (screen.x + width) / 2, 1) << shape;
        // The band runs from 40% of the picture's height to 200/1080 below its top: at 1280 x 720
        // from y = 288 to about 587, counted upwards.
        EXPECT_NEAR(bottom, pictureBottom + height * 0.4f, 1) << shape;
        EXPECT_NEAR(top, pictureBottom + height * (1 - 200.0f / 1080), 1) << shape;
    }
    // The screen size is set by a free function and not through the fixture, so it is put back
    // here.
    Engine::SetScreenSize(1280, 720);
}

}  // namespace
}  // namespace Reelplot
