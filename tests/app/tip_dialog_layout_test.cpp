// What the tip's dialog leaves within reach of a tap on the in-play screen, on every screen shape.

#include "screen_shapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;
using Testing::screenShapes;

// The clip is missing, so the story waits at once at its choice, with a tip beside it and the gold bar over it.
constexpr std::string_view Chapter = R"({"startNodeId": "lamp",
  "videoNodes": [{"nodeId": "lamp", "nextNodeIds": ["go", "oil"], "currencyViewMode": 1}, {"nodeId": "out"}],
  "choiceNodes": [{"nodeId": "go", "choiceText": "提上灯出门", "nextNodeIds": ["out"]}],
  "tipNodes": [{"nodeId": "oil", "tipText": "灯里的油只够烧三回"}]})";

// The dialog dims the whole in-play screen: the buttons at the right edge, the gold bar and the choices under it stay
// out of reach until 知道了 closes it.
TEST(TipDialogLayoutTest, TheTipsDialogLeavesOnlyItsOwnButtonWithinReach) {
    Testing::TempFolder folder;
    Testing::WriteOneChapter(folder, Chapter);
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const std::unique_ptr<Testing::Driver> game = Testing::EnterOneChapter(folder, width, height);
        const auto ok = [&game](const Json& command) { return Testing::Ok(*game, command); };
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
