// Where the cards of a card node lie when the variables' bars of the clip before them are still up, on every screen
// shape.

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "game_options.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Reelplot {
namespace {

using Engine::Json;

// The clips are missing, so the wind's node passes with its two bars at the top and the lane's cards come at once.
constexpr std::string_view Chapter = R"({"startNodeId": "gust",
  "videoNodes": [
    {"nodeId": "gust", "nextNodeIds": ["walk"], "variableBars": [
      {"variableName": "体温", "variableBarPosition": "上", "offsetY": 100},
      {"variableName": "灯油", "variableBarPosition": "上", "offsetY": 180}]},
    {"nodeId": "walk", "nextNodeIds": ["bridge", "alley"]}, {"nodeId": "end"}],
  "cardNodes": [
    {"nodeId": "bridge", "title": "过石桥", "cardSize": {"x": 240, "y": 360}, "nextNodeIds": ["end"]},
    {"nodeId": "alley", "title": "穿小巷", "cardSize": {"x": 240, "y": 360}, "nextNodeIds": ["end"]}]})";

constexpr std::string_view Variables = R"([
  {"name": "体温", "type": 1, "persistenceType": 1, "defaultValue": "10", "minValue": "0", "maxValue": "10"},
  {"name": "灯油", "type": 1, "persistenceType": 1, "defaultValue": "3", "minValue": "0", "maxValue": "3"}])";

constexpr std::pair<int, int> Shapes[] = {{1280, 720}, {1600, 720}, {960, 720}, {720, 1280}};

/// Where an object lies on the screen: its left, bottom, right and top (screen points, upwards).
std::array<float, 4> OnScreen(const GameObject& object) {
    const auto corners = object.Transform().ScreenCorners();
    std::array<float, 4> box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Engine::Vector2 corner : corners)
        box = {std::min(box[0], corner.x), std::min(box[1], corner.y), std::max(box[2], corner.x),
               std::max(box[3], corner.y)};
    return box;
}

bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// The bars stand at the top middle, where the row of cards reaches on a landscape screen: the cards come down under
// them, and stay on the screen.
TEST(CardRowLayoutTest, TheCardsStandClearOfTheBarsAtTheTop) {
    Testing::TempFolder folder;
    const auto write = [&folder](const std::string& relative, std::string_view text) {
        folder.Write("content/resources/" + relative, text);
    };
    write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
        {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
         "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
    write("GameProduceFiles/Configs/ChaptersData/c1.json", Chapter);
    write("GameProduceFiles/Configs/Variables/Variables.json", Variables);
    write("GameProduceFiles/Configs/GameFuncConfig.json", Testing::QuietGameFuncConfig());
    write("Config/local_config.json", Testing::QuietLocalConfig());
    for (const auto& [width, height] : Shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Engine::LaunchOptions options = Testing::GameOptions(folder);
        options.screenWidth = width;
        options.screenHeight = height;
        options.dataFolder = folder / ("data-" + std::to_string(width));
        Testing::Driver game(options);
        const auto ok = [&game](const Json& command) {
            const Json answer = game.Handle(command);
            EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
            return answer;
        };
        ok({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        ok({{"do", "until"}, {"text", "选择章节"}});
        ok({{"do", "wait"}, {"seconds", 1.5}});
        ok({{"do", "tap"}, {"name", "ChapterCard"}});
        ok({{"do", "until"}, {"text", "穿小巷"}});
        ok({{"do", "wait"}, {"seconds", 1.5}});

        const GameObject* bars = GameObject::Find("VariableBarTop", true);
        ASSERT_TRUE(bars);
        int shownBars = 0;
        for (int bar = 0; bar < bars->ChildCount(); ++bar) {
            if (!bars->Child(bar).ActiveInHierarchy())
                continue;
            ++shownBars;
            for (const char* card : {"CardOption_bridge", "CardOption_alley"}) {
                const GameObject* shown = GameObject::Find(card, true);
                ASSERT_TRUE(shown && shown->ActiveInHierarchy()) << card;
                const auto cardArea = OnScreen(*shown);
                EXPECT_FALSE(Overlap(cardArea, OnScreen(bars->Child(bar)))) << card << " under bar " << bar;
                EXPECT_GE(cardArea[1], 0) << card;
            }
        }
        EXPECT_EQ(shownBars, 2) << "the wind's bars stay up over the lane";
    }
}

}  // namespace
}  // namespace Reelplot
