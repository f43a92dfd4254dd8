/*
 * Sends JSON commands to a driver that runs the whole game and checks its answers, which carry an
 * "ok" flag and either results or an error text. Values are stored before the first wait lets the
 * game run. Both tests take their options from one fixture folder, so a second driver in the same
 * test finds what the first one saved.
 */
#include "game_options.h"
#include "support/drive/driver.h"
#include "support/temp_folder.h"
#include "ui/common/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Reelplot {
namespace {

using Engine::Json;

class DriverTest : public ::testing::Test {
protected:
    Engine::LaunchOptions Options() const {
        Engine::LaunchOptions options = Testing::GameOptions(folder);
        // The content folder starts out empty, so its resources folder is made here before a
        // driver is built on it.
        std::filesystem::create_directories(options.contentFolder + "/resources");
        return options;
    }

    Testing::TempFolder folder;
};

TEST_F(DriverTest, PreparesSavedDataBeforeTheGameStartsAndKeepsItAcrossRuns) {
    {
        // The inner scope destroys the first driver before the second one opens the same data
        // folder.
        Testing::Driver driver(Options());
        EXPECT_EQ(driver.Handle({{"do", "store"}, {"key", "LastPlayedChapterId"}, {"value", "c2"}}),
                  Json({{"ok", true}}));
        EXPECT_EQ(driver.Handle({{"do", "store"}, {"key", "speed"}, {"value", 1.5}})["ok"], true);
        EXPECT_EQ(driver.Handle({{"do", "wait"}, {"frames", 3}})["ok"], true);
        EXPECT_EQ(driver.Handle({{"do", "quit"}})["ok"], true);
        EXPECT_TRUE(driver.HasQuit());
    }
    Testing::Driver again(Options());
    EXPECT_EQ(again.Handle({{"do", "stored"}, {"key", "LastPlayedChapterId"}})["value"], "c2");
    EXPECT_EQ(again.Handle({{"do", "stored"}, {"key", "speed"}})["value"], 1.5);
    // An unknown key is no error: it answers with a null value.
    EXPECT_TRUE(again.Handle({{"do", "stored"}, {"key", "never"}})["value"].is_null());
}

TEST_F(DriverTest, AnswersStateAndScreenshotsAndRefusesWhatItCannotDo) {
    Testing::Driver driver(Options());
    const Json state = driver.Handle({{"do", "state"}});
    ASSERT_EQ(state["ok"], true);
    EXPECT_TRUE(state["texts"].is_array());
    EXPECT_GT(state["live"]["objects"].get<int>(), 0);
    EXPECT_EQ(state["sounds"], Json::array());

    // Sounds are listed by the paths they were loaded by while they play.
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"frames", 1}})["ok"], true);
    ASSERT_NE(SoundManager::Instance()->PlaySFX("Audio/ButtonSE"), nullptr);
    SoundManager::Instance()->PlayBGM("Audio/TypingNormal");
    // The order counts too: the music is listed first though the effect started before it.
    EXPECT_EQ(driver.Handle({{"do", "state"}})["sounds"], Json::array({"Audio/TypingNormal", "Audio/ButtonSE"}));
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 1}})["ok"], true);
    EXPECT_EQ(driver.Handle({{"do", "state"}})["sounds"], Json::array({"Audio/TypingNormal"}))
        << "the effect ended, the music loops";

    const std::string shot = folder / "screen.png";
    EXPECT_EQ(driver.Handle({{"do", "shot"}, {"path", shot}})["ok"], true);
    EXPECT_TRUE(std::filesystem::exists(shot));

    EXPECT_EQ(driver.Handle({{"do", "key"}, {"key", "Escape"}})["ok"], true);
    // Covers an absent text, an unknown key, an unknown command, a wait without a length and a
    // command that is not an object. Each must be answered with an error text.
    for (const Json& refused : {Json{{"do", "tap"}, {"text", "不存在"}}, Json{{"do", "key"}, {"key", "NoSuchKey"}},
                                Json{{"do", "fly"}}, Json{{"do", "wait"}}, Json::array()}) {
        const Json answer = driver.Handle(refused);
        EXPECT_EQ(answer["ok"], false) << refused;
        EXPECT_FALSE(answer["error"].get<std::string>().empty());
    }
}

}  // namespace
}  // namespace Reelplot
