#include "one_chapter_run.h"

#include <gtest/gtest.h>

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
class ShopSceneTest : public Testing::OneChapterGame {
protected:
    void Start(const std::string& switchedOff) {
        Write("GameProduceFiles/Configs/ShopData.json", R"({"categories": [{"id": "lane", "name": "巷口杂货",
            "items": [{"id": "tea", "name": "一碗姜茶", "price": 10}]}]})");
        Launch(Chapter, Testing::QuietGameFuncConfig(R"({"name": "系统激活（默认关闭的系统）", "config": [")" +
                                                     switchedOff + R"("]})"));
    }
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

TEST_F(ShopSceneTest, TheBattlePassPageHasOneBackWhereTheShopsStandsAndItLeadsBackToTheShop) {
    Start("");
    Ok({{"do", "tap"}, {"name", "ShopButton"}});
    Ok({{"do", "until"}, {"text", "巷口杂货"}, {"seconds", 3}});
    // The shop's 返回, the last one: the hub's, under the shop, comes first.
    Json shopBack;
    const Json shop = State();
    for (const Json& button : shop["buttons"])
        if (button["name"] == "HomeButton")
            shopBack = button["at"];
    Ok({{"do", "tap"}, {"name", "ShopBattlePassButton"}});
    Ok({{"do", "until"}, {"text", "战令经验"}, {"seconds", 3}});
    // The page covers the shop's top bar: a tap on that place reaches the page's 返回, which closes only the page.
    Ok({{"do", "tap"}, {"at", shopBack}});
    Ok({{"do", "wait"}, {"seconds", 1}});
    EXPECT_FALSE(Shows("战令经验"));
    EXPECT_TRUE(Shows("巷口杂货")) << "back in the shop";
}

}  // namespace
}  // namespace Reelplot
