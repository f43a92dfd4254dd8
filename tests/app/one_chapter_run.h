#pragma once

#include "game_options.h"
#include "screen_shapes.h"
#include "support/drive/driver.h"
#include "support/quiet_game_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

namespace Reelplot::Testing {

/// The whole game on a content folder of its own with one chapter, "第一章", played through the driver.
class OneChapterGame : public ::testing::Test {
protected:
    using Json = Engine::Json;

    /// Starts the game on this chapter, with the quiet settings and these feature switches, as a player who
    /// accepted the privacy policy at an earlier start, and lets it open on its chapters.
    void Launch(std::string_view chapter, const std::string& gameFuncConfig = QuietGameFuncConfig()) {
        WriteOneChapter(folder, chapter, gameFuncConfig);
        game = std::make_unique<Driver>(GameOptions(folder));
        Ok({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        Ok({{"do", "wait"}, {"seconds", 2}});
    }

    /// A file of the game's resources.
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

    bool HasButton(const std::string& name) {
        const Json buttons = State()["buttons"];
        return std::any_of(buttons.begin(), buttons.end(), [&](const Json& button) { return button["name"] == name; });
    }

    TempFolder folder;
    std::unique_ptr<Driver> game;
};

}  // namespace Reelplot::Testing
