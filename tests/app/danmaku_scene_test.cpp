#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
class DanmakuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
        Write("GameProduceFiles/Configs/ChaptersData/c1.json", Chapter);
        Write("GameProduceFiles/Configs/GameFuncConfig.json", Testing::QuietGameFuncConfig());
        Engine::LaunchOptions options;
        options.contentFolder = folder / "content";
        options.dataFolder = folder / "data";
        options.assetsFolder = REELPLOT_ASSETS_FOLDER;
        game = std::make_unique<Testing::Driver>(options);
        Ok({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        Ok({{"do", "wait"}, {"seconds", 2}});
        Ok({{"do", "tap"}, {"text", "第一章"}});
        Ok({{"do", "until"}, {"text", "推开窗"}});
    }

    void Write(const std::string& relative, std::string_view text) const {
        folder.Write("content/resources/" + relative, text);
    }

    void Ok(const Json& command) {
        const Json answer = game->Handle(command);
        ASSERT_EQ(answer["ok"], true) << command << " -> " << answer;
    }

    Json State() { return game->Handle({{"do", "state"}}); }

    bool Shows(const std::string& text) {
        const Json texts = State()["texts"];
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    Testing::TempFolder folder;
    std::unique_ptr<Testing::Driver> game;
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
    const Json first = State()["live"];
    for (int round = 0; round < 50; ++round) {
        Ok({{"do", "tap"}, {"name", "DanmakuButton"}});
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

}  // namespace
}  // namespace Reelplot
