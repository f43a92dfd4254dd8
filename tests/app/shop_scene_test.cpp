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

// Clips are missing, so the video nodes pass at once and the story waits at its choice, which asks for the shop.
constexpr std::string_view Chapter = R"({"startNodeId": "room",
  "videoNodes": [
    {"nodeId": "room", "nextNodeIds": ["ask"]},
    {"nodeId": "street", "nextNodeIds": ["leave"]},
    {"nodeId": "end", "isEndpoint": true}],
  "choiceNodes": [
    {"nodeId": "ask", "choiceText": "去杂货铺看看", "nextNodeIds": ["street"], "openPanels": ["商店"]},
    {"nodeId": "leave", "choiceText": "离开", "nextNodeIds": ["end"]}]})";

/// The whole game with the shop's entries, as the feature switches of "GameFuncConfig" leave them.
class ShopSceneTest : public ::testing::Test {
protected:
    void Start(const std::string& switchedOff) {
        Write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
             "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
        Write("GameProduceFiles/Configs/ChaptersData/c1.json", Chapter);
        Write("GameProduceFiles/Configs/ShopData.json", R"({"categories": [{"id": "lane", "name": "巷口杂货",
            "items": [{"id": "tea", "name": "一碗姜茶", "price": 10}]}]})");
        Write("Config/local_config.json", Testing::QuietLocalConfig());
        Write("GameProduceFiles/Configs/GameFuncConfig.json",
              Testing::QuietGameFuncConfig(R"({"name": "系统激活（默认关闭的系统）", "config": [")" + switchedOff +
                                           R"("]})"));
        Engine::LaunchOptions options;
        options.contentFolder = folder / "content";
        options.dataFolder = folder / "data";
        options.assetsFolder = REELPLOT_ASSETS_FOLDER;
        game = std::make_unique<Testing::Driver>(options);
        // The player accepted the privacy policy at an earlier start, so the game opens on its chapters.
        Ok({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        Ok({{"do", "wait"}, {"seconds", 2}});
    }

    void Write(const std::string& relative, std::string_view text) const {
        folder.Write("content/resources/" + relative, text);
    }

    void Ok(const Json& command) {
        const Json answer = game->Handle(command);
        ASSERT_EQ(answer["ok"], true) << command << " -> " << answer;
    }

    Json State() { return game->Handle({{"do", "state"}}); }

    bool HasButton(const std::string& name) {
        const Json buttons = State()["buttons"];
        return std::any_of(buttons.begin(), buttons.end(), [&](const Json& button) { return button["name"] == name; });
    }

    bool Shows(const std::string& text) {
        const Json texts = State()["texts"];
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    Testing::TempFolder folder;
    std::unique_ptr<Testing::Driver> game;
};

TEST_F(ShopSceneTest, TheStorysShopPanelOpensTheShopOverThePausedStory) {
    Start("战令");
    EXPECT_TRUE(HasButton("ShopButton"));
    EXPECT_FALSE(HasButton("BattlePassButton")) << "the battle pass is switched off";
    Ok({{"do", "tap"}, {"text", "第一章"}});
    Ok({{"do", "until"}, {"text", "去杂货铺看看"}});
    EXPECT_TRUE(HasButton("OpenShopButton"));
    Ok({{"do", "tap"}, {"text", "去杂货铺看看"}});
    Ok({{"do", "until"}, {"text", "巷口杂货"}, {"seconds", 3}});
    EXPECT_TRUE(State()["paused"].get<bool>());
    EXPECT_FALSE(HasButton("ShopBattlePassButton"));
    Ok({{"do", "tap"}, {"name", "HomeButton"}});
    Ok({{"do", "wait"}, {"seconds", 1}});
    EXPECT_FALSE(Shows("巷口杂货"));
    EXPECT_FALSE(State()["paused"].get<bool>());
}

TEST_F(ShopSceneTest, TheShopsSwitchHidesItsEntriesInTheHubAndInPlay) {
    Start("商店");
    EXPECT_FALSE(HasButton("ShopButton"));
    EXPECT_TRUE(HasButton("BattlePassButton"));
    Ok({{"do", "tap"}, {"text", "第一章"}});
    Ok({{"do", "until"}, {"text", "去杂货铺看看"}});
    EXPECT_FALSE(HasButton("OpenShopButton"));
}

}  // namespace
}  // namespace Reelplot
