/*
 * Drives the game with its development overlays switched on: the log console, the traffic figures,
 * the ad panel, the developer row and the test components started by command. The fixture starts a
 * driver with `development` set, and the tests tap, press keys and step frames before they read
 * the state, since a change shows after the next frames. Layout is checked on screen rectangles
 * taken from the live objects, in landscape and in portrait. A last test starts the game without
 * the flag and expects none of the test components.
 */
#include "engine/base/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "foundation/debug_commands.h"
#include "foundation/debug_console.h"
#include "foundation/log_manager.h"
#include "game_options.h"
#include "support/drive/driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace Reelplot {
namespace {

using Engine::Json;

class DevelopmentOverlays : public ::testing::Test {
protected:
    // The size is a parameter because it has to be in the options before the driver starts the
    // game; the portrait fixture passes its own. The five frames let the first scene come up
    // before a test acts.
    explicit DevelopmentOverlays(int width = 1280, int height = 720) {
        Engine::LaunchOptions options = Testing::BareGameOptions(folder);
        options.development = true;
        options.screenWidth = width;
        options.screenHeight = height;
        driver = std::make_unique<Testing::Driver>(options);
        Do({{"do", "wait"}, {"frames", 5}});
    }

    // Expects success without stopping the test, so a refused command is reported together with
    // its answer and the later steps still run.
    Json Do(const Json& command) {
        Json answer = driver->Handle(command);
        EXPECT_EQ(answer["ok"], true) << command << " " << answer;
        return answer;
    }

    // Compares whole texts: a label that merely contains `text` does not count. The command list
    // test searches for parts of texts itself for that reason.
    bool Shows(const std::string& text) {
        const Json texts = Do({{"do", "state"}})["texts"];
        return std::find(texts.begin(), texts.end(), Json(text)) != texts.end();
    }

    void Step() { Do({{"do", "wait"}, {"frames", 2}}); }
    /// The traffic figures are written each half second.
    void StepPastTrafficUpdate() { Do({{"do", "wait"}, {"seconds", 0.6}}); }

    /// The screen rectangle of a visible object: left, bottom, right, top, in pixels.
    static std::array<float, 4> Bounds(const char* name) {
        const Engine::GameObject* object = Engine::GameObject::Find(name);
        EXPECT_TRUE(object && object->ActiveInHierarchy()) << name;
        // The expectation above does not leave the function, so a missing object must be turned
        // away before it is used.
        if (!object)
            return {};
        const auto corners = object->Transform().ScreenCorners();
        // Corner 0 is the bottom left and corner 2 the top right, which is enough for an upright
        // rectangle.
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }

    // The comparisons are strict, so rectangles that share an edge do not overlap: one ending at x
    // = 10 and one starting at x = 10 are clear of each other.
    static bool Overlap(const std::array<float, 4>& one, const std::array<float, 4>& other) {
        return one[0] < other[2] && other[0] < one[2] && one[1] < other[3] && other[1] < one[3];
    }

    // Declared before the driver, so the game is gone before its folder is.
    Testing::TempFolder folder;
    std::unique_ptr<Testing::Driver> driver;
};

TEST_F(DevelopmentOverlays, F8AndTheLogButtonShowTheConsoleWithItsNewestLines) {
    // Past start-up, where the debug configuration sets the log's filter; then every line passes.
    Do({{"do", "wait"}, {"frames", 60}});
    Engine::FindObjectOfType<LogManager>()->SetConfigLoggingEnabled(true);
    Engine::LogWarning("控制台里的一行");
    // Logged while the console is closed; the same line must be there once F8 opens it, so the
    // console has to collect lines while hidden.
    EXPECT_FALSE(Shows("控制台里的一行"));
    Do({{"do", "key"}, {"key", "F8"}});
    Step();
    EXPECT_TRUE(Shows("控制台里的一行"));
    EXPECT_FALSE(Shows("总流量: 0 B (0次)")) << "F8 leaves the traffic figures alone";

    Engine::LogError("之后的一行");
    Step();
    EXPECT_TRUE(Shows("之后的一行"));
    Do({{"do", "tap"}, {"text", "开发"}});
    // The console is already open from F8, so this button closes it: key and button switch the
    // same state.
    Do({{"do", "tap"}, {"text", "日志"}});
    Step();
    EXPECT_FALSE(Shows("之后的一行"));
}

TEST_F(DevelopmentOverlays, TheTrafficFiguresStayClosedUntilTheirButtonInTheDeveloperMenu) {
    EXPECT_FALSE(Shows("会话流量: 0 B"));
    EXPECT_FALSE(Shows("流量")) << "the tools' buttons wait behind 开发";
    Do({{"do", "tap"}, {"text", "开发"}});
    Do({{"do", "tap"}, {"text", "流量"}});
    StepPastTrafficUpdate();
    EXPECT_TRUE(Shows("会话流量: 0 B"));
    Do({{"do", "tap"}, {"text", "流量"}});
    Step();
    EXPECT_FALSE(Shows("会话流量: 0 B"));
    // The second tap on 开发 folds the row away, and the node jump button goes with it.
    Do({{"do", "tap"}, {"text", "开发"}});
    Step();
    EXPECT_FALSE(Shows("节点跳转"));
}

// Both panels can be open at once, one under the other: the ad panel's buttons stay reachable.
TEST_F(DevelopmentOverlays, TheAdPanelOpensUnderTheTrafficFigures) {
    Do({{"do", "tap"}, {"text", "开发"}});
    Do({{"do", "tap"}, {"text", "流量"}});
    Do({{"do", "tap"}, {"name", "AdTestToggle"}});
    StepPastTrafficUpdate();
    EXPECT_TRUE(Shows("会话流量: 0 B"));
    const auto traffic = Bounds("TrafficPanel");
    const auto ads = Bounds("AdTestPanel");
    // y grows upwards, so the ad panel's top edge must lie below the traffic panel's bottom edge.
    EXPECT_LT(ads[3], traffic[1]);
    EXPECT_FALSE(Overlap(ads, Bounds("DeveloperMenuToggle")));
    // The tap is itself the check: Do fails the test if the driver refuses it.
    Do({{"do", "tap"}, {"text", "激励视频"}});
}

class PortraitDevelopmentOverlays : public DevelopmentOverlays {
protected:
    PortraitDevelopmentOverlays() : DevelopmentOverlays(720, 1280) {}
};

// At half a portrait screen's width the field had no room left and ran off the left edge.
TEST_F(PortraitDevelopmentOverlays, TheConsolesFieldAndListStayOnScreenAndOffTheDeveloperRow) {
    Do({{"do", "tap"}, {"text", "开发"}});
    Do({{"do", "key"}, {"key", "F8"}});
    Step();
    const auto field = Bounds("CommandField");
    EXPECT_GE(field[0], 0);
    // At least a third of the screen's width, 240 pixels, so a field squeezed to a sliver fails
    // even if it is on the screen.
    EXPECT_GT(field[2] - field[0], 720 / 3.0f);
    const auto list = Bounds("DebugConsolePanel");
    for (const char* button : {"DeveloperMenuToggle", "TrafficToggle", "AdTestToggle", "NodeJumpToggle",
                               "StorageResetButton", "DebugConsoleToggle"}) {
        const auto bounds = Bounds(button);
        EXPECT_FALSE(Overlap(bounds, list)) << button;
        EXPECT_FALSE(Overlap(bounds, field)) << button;
        EXPECT_LE(bounds[2], 720) << button;
    }
}

// The rows of the command list are made while the list is still hidden; each shows its command.
TEST_F(DevelopmentOverlays, TheCommandListLabelsEveryRow) {
    Do({{"do", "key"}, {"key", "F8"}});
    Do({{"do", "tap"}, {"text", "命令"}});
    Step();
    const Json texts = Do({{"do", "state"}})["texts"];
    for (const char* command :
         {"CheatSystem.AddVariableSetting  添加一条空的变量设置", "CheatSystem.ManualApplySettings"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [command](const Json& text) {
            return text.get<std::string>().find(command) != std::string::npos;
        })) << command;
}

// One console for the run: a scene loaded again finds the one that lives across loads, lines and all.
TEST_F(DevelopmentOverlays, AReloadedSceneKeepsTheRunsOneConsole) {
    // The address is kept to compare after the reload: finding one console is not enough, it must
    // be this one.
    DebugConsole* console = Engine::FindObjectOfType<DebugConsole>(true);
    ASSERT_NE(console, nullptr);
    Engine::SceneManager::ReloadActive();
    Do({{"do", "wait"}, {"frames", 5}});
    const std::vector<DebugConsole*> consoles = Engine::FindObjectsOfType<DebugConsole>(true);
    ASSERT_EQ(consoles.size(), 1u);
    EXPECT_EQ(consoles[0], console);
    Do({{"do", "key"}, {"key", "F8"}});
    Step();
    EXPECT_TRUE(console->IsShown()) << "the new scene's panel follows it";
}

// ---- Developer test components ----

TEST_F(DevelopmentOverlays, ATestComponentStartsFromTheConsolesTextField) {
    EXPECT_FALSE(Shows("多项目支持测试")) << "placed, it waits to be started by hand";
    ASSERT_NE(Engine::GameObject::Find("DeveloperTestComponents"), nullptr);
    Do({{"do", "key"}, {"key", "F8"}});
    Step();
    // The field is found by its placeholder text and must be tapped before typing; Return then
    // runs the command.
    Do({{"do", "tap"}, {"text", "输入命令，如 help"}});
    Do({{"do", "type"}, {"text", "MultiProjectTest.Show"}});
    Do({{"do", "key"}, {"key", "Return"}});
    Step();
    EXPECT_TRUE(Shows("多项目支持测试"));
    EXPECT_TRUE(Shows("当前项目: TestProject"));
    EXPECT_TRUE(Shows("获取所有项目列表"));
    Do({{"do", "shot"}, {"path", folder / "analytics_panel.png"}});
}

// Uses its own driver, since the fixture above turns `development` on. Both the objects and their
// console commands must be absent.
TEST(DeveloperTestComponents, APlayersBuildHasNone) {
    Testing::TempFolder folder;
    Testing::Driver driver(Testing::BareGameOptions(folder));
    EXPECT_EQ(driver.Handle({{"do", "wait"}, {"frames", 5}})["ok"], true);
    for (const char* name : {"DeveloperTestComponents", "MultiProjectTest", "LogTestExample", "OverlayChoiceTest"})
        EXPECT_EQ(Engine::GameObject::Find(name, true), nullptr) << name;
    EXPECT_FALSE(DebugCommands::Current().Has("ExpressionTest.RunAllTests"));
}

}  // namespace
}  // namespace Reelplot
