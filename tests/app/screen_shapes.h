#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "game_options.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Reelplot::Testing {

/// The four shapes a layout is checked at: 16:9, 20:9 and 4:3 landscape, and portrait.
inline constexpr std::pair<int, int> screenShapes[] = {{1280, 720}, {1600, 720}, {960, 720}, {720, 1280}};

/// Where an object lies on the screen: its left, bottom, right and top (screen points, upwards).
inline std::array<float, 4> OnScreen(const GameObject& object) {
    const auto corners = object.Transform().ScreenCorners();
    std::array<float, 4> box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Engine::Vector2 corner : corners)
        box = {std::min(box[0], corner.x), std::min(box[1], corner.y), std::max(box[2], corner.x),
               std::max(box[3], corner.y)};
    return box;
}

inline bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

/// Writes a game of one chapter, "第一章", with the quiet settings and these feature switches, into the folder's
/// content.
inline void WriteOneChapter(const TempFolder& folder, std::string_view chapter,
                            const std::string& gameFuncConfig = QuietGameFuncConfig()) {
    const auto write = [&folder](const std::string& relative, std::string_view text) {
        folder.Write("content/resources/" + relative, text);
    };
    write("GameProduceFiles/Configs/ChapterList.json", R"({"defaultChapterId": "c1", "chapters": [
        {"chapterId": "c1", "chapterName": "第一章", "isLocked": false,
         "jsonFilePath": "GameProduceFiles/Configs/ChaptersData/c1.json"}]})");
    write("GameProduceFiles/Configs/ChaptersData/c1.json", chapter);
    write("GameProduceFiles/Configs/GameFuncConfig.json", gameFuncConfig);
    write("Config/local_config.json", QuietLocalConfig());
}

/// Runs a driver command, expecting it to succeed, and gives its answer.
inline Engine::Json Ok(Driver& game, const Engine::Json& command) {
    const Engine::Json answer = game.Handle(command);
    EXPECT_EQ(answer["ok"], true) << command << " -> " << answer;
    return answer;
}

/// The game of `WriteOneChapter` on a screen of this size, with a data folder of its own for each size, entered into
/// its chapter by a player who accepted the privacy policy at an earlier start.
inline std::unique_ptr<Driver> EnterOneChapter(const TempFolder& folder, int width, int height) {
    Engine::LaunchOptions options = GameOptions(folder);
    options.screenWidth = width;
    options.screenHeight = height;
    options.dataFolder = folder / ("data-" + std::to_string(width));
    auto game = std::make_unique<Driver>(options);
    Ok(*game, {{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
    Ok(*game, {{"do", "until"}, {"text", "选择章节"}});
    Ok(*game, {{"do", "wait"}, {"seconds", 1.5}});
    Ok(*game, {{"do", "tap"}, {"name", "ChapterCard"}});
    return game;
}

}  // namespace Reelplot::Testing
