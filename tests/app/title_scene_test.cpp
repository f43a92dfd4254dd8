/*
 * Runs a whole game through the driver from its title menu, then loads the game scene by name, and
 * checks that the log manager registered in the first scene is still both the registered one and
 * the sole one.
 */
#include "engine/scene/scene.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "support/drive/driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Reelplot {
namespace {

/// A game that starts on the title menu, as the sample does.
class TitleSceneTest : public ::testing::Test {
protected:
    Engine::LaunchOptions Options() const {
        Engine::LaunchOptions options;
        options.contentFolder = folder / "content";
        options.dataFolder = folder / "data";
        options.assetsFolder = REELPLOT_ASSETS_FOLDER;
        // An ofstream does not create missing folders, so without this step the settings file
        // would quietly not be written.
        std::filesystem::create_directories(options.contentFolder + "/resources");
        std::ofstream(options.contentFolder + "/settings.json") << R"({"startScene": "MainMenu"})";
        return options;
    }

    Testing::TempFolder folder;
};

TEST_F(TitleSceneTest, TheLogManagerStartsWithTheTitleMenuAndIsTheOneTheGameSceneKeeps) {
    Testing::Driver driver(Options());
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"frames", 3}})["ok"], true);
    LogManager* first = SingleInstance<LogManager>::Registered();
    ASSERT_NE(first, nullptr);

    Engine::SceneManager::Load("GameScene");
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"frames", 5}})["ok"], true);
    EXPECT_EQ(SingleInstance<LogManager>::Registered(), first);
    // The pointer check alone would still pass with a second, unregistered copy in the scene; the
    // count rules that out.
    EXPECT_EQ(Engine::FindObjectsOfType<LogManager>().size(), 1u);
}

}  // namespace
}  // namespace Reelplot
