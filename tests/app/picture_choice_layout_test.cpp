// Where the rewarded-ad button rests while a picture to tap lies over the clip low on its right, as the station's
// ticket does, at every screen shape: clear of the picture, the skip button and the choices, and on the screen.

#include "engine/scene/game_object.h"
#include "screen_shapes.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Reelplot {
namespace {

using Testing::OnScreen;
using Testing::Overlap;
using Testing::screenShapes;

/// The quiet settings with the rewarded-ad button and the skip button shown, as the sample shows them.
std::string FuncConfigWithTheAdButton() {
    std::string text = Testing::QuietGameFuncConfig();
    const auto replace = [&text](std::string_view from, std::string_view to) {
        text.replace(text.find(from), from.size(), to);
    };
    replace(R"({"name": "激励广告按钮", "config": ["否", "", "", "-1"]})",
            R"({"name": "激励广告按钮", "config": ["是", "coin;勇气", "5;1", "3"]})");
    replace(R"({"name": "跳过按钮", "config": ["否", "否", "否", "否"]})",
            R"({"name": "跳过视频按钮", "config": ["是", "是", "是", "否"]})");
    return text;
}

TEST(PictureChoiceLayoutTest, TheAdButtonStaysClearOfAPictureToTapAtEveryShape) {
    Testing::TempFolder folder;
    // The station's ticket: low on the right of the clip, turned, over a choice button.
    Testing::WriteOneChapter(folder, R"({"startNodeId": "station",
        "videoNodes": [{"nodeId": "station", "nextNodeIds": ["ticket", "follow"]},
                       {"nodeId": "hall", "nextNodeIds": []}],
        "choiceNodes": [
            {"nodeId": "ticket", "choiceText": "捡起地上的旧车票", "isOverlayImageChoice": true,
             "overlayCenterX": 0.7, "overlayCenterY": 0.6, "overlayWidth": 0.26, "overlayHeight": 0.289,
             "overlayRotationDeg": 14, "nextNodeIds": ["hall"]},
            {"nodeId": "follow", "choiceText": "跟着阿遥走进候车室", "nextNodeIds": ["hall"]}]})");
    folder.Write("content/resources/GameProduceFiles/Configs/GameFuncConfig.json", FuncConfigWithTheAdButton());
    for (const auto& [width, height] : screenShapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        auto game = Testing::EnterOneChapter(folder, width, height);
        Testing::Ok(*game, {{"do", "until"}, {"text", "跟着阿遥走进候车室"}});
        Testing::Ok(*game, {{"do", "wait"}, {"seconds", 1}});
        const GameObject* button = GameObject::Find("AdRewardedButton");
        const GameObject* ticket = GameObject::Find("OverlayImageChoice_ticket");
        const GameObject* follow = GameObject::Find("ChoiceButton_follow");
        ASSERT_TRUE(button && ticket && follow);
        const auto area = OnScreen(*button);
        EXPECT_FALSE(Overlap(area, OnScreen(*ticket))) << "over the ticket";
        EXPECT_FALSE(Overlap(area, OnScreen(*follow))) << "over the choice";
        if (const GameObject* skip = GameObject::Find("SkipVideoButton")) {
            EXPECT_FALSE(Overlap(area, OnScreen(*skip))) << "over the skip button";
        }
        EXPECT_GE(area[0], 0);
        EXPECT_LE(area[2], static_cast<float>(width));
    }
}

}  // namespace
}  // namespace Reelplot
