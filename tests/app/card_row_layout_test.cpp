// Where the cards of a card node lie when the variables' bars of the clip before them are still up, on every screen
// shape.

#include "engine/scene/game_object.h"
#include "screen_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;
using Testing::OnScreen;
using Testing::Overlap;
using Testing::screenShapes;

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

// The bars stand at the top middle, where the row of cards reaches on a landscape screen: the cards come down under
// them, and stay on the screen.
TEST(CardRowLayoutTest, TheCardsStandClearOfTheBarsAtTheTop) {
    Testing::TempFolder folder;
    Testing::WriteOneChapter(folder, Chapter);
    folder.Write("content/resources/GameProduceFiles/Configs/Variables/Variables.json", Variables);
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::unique_ptr<Testing::Driver> game = Testing::EnterOneChapter(folder, width, height);
        const auto ok = [&game](const Json& command) { return Testing::Ok(*game, command); };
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
