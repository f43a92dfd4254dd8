#include "engine/base/log.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "foundation/debug_commands.h"
#include "foundation/log_manager.h"
#include "support/drive/driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Reelplot {
namespace {

using Engine::Json;

class DevelopmentOverlays : public ::testing::Test {
protected:
    DevelopmentOverlays() {
        Engine::LaunchOptions options;
        options.contentFolder = folder / "content";
        options.dataFolder = folder / "data";
        options.development = true;
        std::filesystem::create_directories(options.contentFolder + "/resources");
        driver = std::make_unique<Testing::Driver>(options);
        Do({{"do", "wait"}, {"frames", 5}});
    }

    Json Do(const Json& command) {
        Json answer = driver->Handle(command);
        EXPECT_EQ(answer["ok"], true) << command << " " << answer;
        return answer;
    }

    bool Shows(const std::string& text) {
        const Json texts = Do({{"do", "state"}})["texts"];
        return std::find(texts.begin(), texts.end(), Json(text)) != texts.end();
    }

    void Step() { Do({{"do", "wait"}, {"frames", 2}}); }

    Testing::TempFolder folder;
    std::unique_ptr<Testing::Driver> driver;
};

TEST_F(DevelopmentOverlays, F8AndTheCornerButtonShowTheConsoleWithItsNewestLines) {
    // Past start-up, where the debug configuration sets the log's filter; then every line passes.
    Do({{"do", "wait"}, {"frames", 60}});
    Engine::FindObjectOfType<LogManager>()->SetConfigLoggingEnabled(true);
    Engine::LogWarning("控制台里的一行");
    EXPECT_FALSE(Shows("控制台里的一行"));
    Do({{"do", "key"}, {"key", "F8"}});
    Step();
    EXPECT_TRUE(Shows("控制台里的一行"));
    EXPECT_TRUE(Shows("总流量: 0 B (0次)")) << "F8 leaves the traffic figures alone";

    Engine::LogError("之后的一行");
    Step();
    EXPECT_TRUE(Shows("之后的一行"));
    Do({{"do", "tap"}, {"text", "日志"}});
    Step();
    EXPECT_FALSE(Shows("之后的一行"));
}

TEST_F(DevelopmentOverlays, TheTrafficButtonHidesAndShowsTheFigures) {
    EXPECT_TRUE(Shows("会话流量: 0 B"));
    Do({{"do", "tap"}, {"text", "流量"}});
    Step();
    EXPECT_FALSE(Shows("会话流量: 0 B"));
    Do({{"do", "tap"}, {"text", "流量"}});
    Step();
    EXPECT_TRUE(Shows("会话流量: 0 B"));
}

// Both panels can be open at once, one under the other: the ad panel's buttons stay reachable.
TEST_F(DevelopmentOverlays, TheAdPanelOpensUnderTheTrafficFigures) {
    Do({{"do", "tap"}, {"name", "AdTestToggle"}});
    Step();
    EXPECT_TRUE(Shows("会话流量: 0 B"));
    const Engine::GameObject* traffic = Engine::GameObject::Find("TrafficPanel");
    const Engine::GameObject* ads = Engine::GameObject::Find("AdTestPanel");
    ASSERT_TRUE(traffic && ads);
    ASSERT_TRUE(ads->ActiveInHierarchy());
    const float trafficBottom = traffic->Transform().ScreenCorners()[0].y;
    const float adsTop = ads->Transform().ScreenCorners()[1].y;
    EXPECT_LT(adsTop, trafficBottom);
    Do({{"do", "tap"}, {"text", "激励视频"}});
}

// ---- Developer test components ----

TEST_F(DevelopmentOverlays, ATestComponentStartsFromTheConsolesTextField) {
    EXPECT_FALSE(Shows("多项目支持测试")) << "placed, it waits to be started by hand";
    ASSERT_NE(Engine::GameObject::Find("DeveloperTestComponents"), nullptr);
    Do({{"do", "key"}, {"key", "F8"}});
    Step();
    Do({{"do", "tap"}, {"text", "输入命令，如 help"}});
    Do({{"do", "type"}, {"text", "MultiProjectTest.Show"}});
    Do({{"do", "key"}, {"key", "Return"}});
    Step();
    EXPECT_TRUE(Shows("多项目支持测试"));
    EXPECT_TRUE(Shows("当前项目: TestProject"));
    EXPECT_TRUE(Shows("获取所有项目列表"));
    Do({{"do", "shot"}, {"path", folder / "analytics_panel.png"}});
}

TEST(DeveloperTestComponents, APlayersBuildHasNone) {
    Testing::TempFolder folder;
    Engine::LaunchOptions options;
    options.contentFolder = folder / "content";
    options.dataFolder = folder / "data";
    std::filesystem::create_directories(options.contentFolder + "/resources");
    Testing::Driver driver(options);
    EXPECT_EQ(driver.Handle({{"do", "wait"}, {"frames", 5}})["ok"], true);
    for (const char* name : {"DeveloperTestComponents", "MultiProjectTest", "LogTestExample", "OverlayChoiceTest"})
        EXPECT_EQ(Engine::GameObject::Find(name, true), nullptr) << name;
    EXPECT_FALSE(DebugCommands::Current().Has("ExpressionTest.RunAllTests"));
}

}  // namespace
}  // namespace Reelplot
