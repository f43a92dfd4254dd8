// What the tip's dialog leaves within reach of a tap on the in-play screen, on every screen shape.

#include "game_options.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace Reelplot {
namespace {

using Engine::Json;

// The clip is missing, so the story waits at once at its choice, with a tip beside it and the gold bar over it.
constexpr std::string_view Chapter = R"({"startNodeId": "lamp",
  "videoNodes": [{"nodeId": "lamp", "nextNodeIds": ["go", "oil"], "currencyViewMode": 1}, {"nodeId": "out"}],
  "choiceNodes": [{"nodeId": "go", "choiceText": "提上灯出门", "nextNodeIds": ["out"]}],
  "tipNodes": [{"nodeId": "oil", "tipText": "灯里的油只够烧三回"}]})";

constexpr std::pair<int, int> Shapes[] = {{1280, 720}, {1600, 720}, {960, 720}, {720, 1280}};

// The dialog dims the whole in-play screen: the buttons at the right edge, the gold bar and the choices under it stay
// out of reach until 知道了 closes it.
TEST(TipDialogLayoutTest, TheTipsDialogLeavesOnlyItsOwnButtonWithinReach) {
    Testing::TempFolder folder;
    const auto write = [&folder](const std::string& relative, std::string_view text) {
        folder.Write("content/resources/" + relative, text);
    };
    write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
        {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
         "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
    write("GameProduceFiles/Configs/ChaptersData/c1.json", Chapter);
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
        ok({{"do", "until"}, {"text", "提上灯出门"}});
        ok({{"do", "wait"}, {"seconds", 1}});
        ok({{"do", "tap"}, {"name", "TipButton"}});
        ok({{"do", "until"}, {"text", "灯里的油只够烧三回"}, {"seconds", 3}});
        ok({{"do", "wait"}, {"seconds", 0.5}});

        const Json state = ok({{"do", "state"}});
        int covered = 0;
        for (const Json& button : state["buttons"]) {
            if (button["reachable"] != true) {
                ++covered;
                continue;
            }
            EXPECT_EQ(button["text"], "知道了") << "within reach over the tip: " << button;
        }
        EXPECT_GE(covered, 4) << "the edge buttons, the gold bar's + and the choice: " << state["buttons"];
    }
}

}  // namespace
}  // namespace Reelplot
