/*
 * Drives the analytics panel through debug commands, as a person at the console would, with a
 * loopback server standing in for the analytics service. Commands go from the console to the
 * panel, on to the analytics client and out as HTTP requests; the tests then read the requests the
 * server received, the texts visible on the screen and the warnings in the log. Requests finish
 * some frames after the command that sent them, so frames are run before their results are read.
 * The project name is shared between the panel and the client, and showing the panel for the first
 * time can change it.
 */
#include "devtools/by_hand_operations.h"
#include "devtools/multi_project_test.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/debug_commands.h"
#include "foundation/foundation_run.h"
#include "foundation/log_manager.h"
#include "support/loopback_server.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace Reelplot::Testing {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

/// The analytics client against a loopback analytics server, a known player under the project "Game", and the
/// panel on an object that waits, inactive, to be started by hand.
class AnalyticsPanel : public FoundationRun {
protected:
    AnalyticsPanel() {
        for (const char* path : {"/upload_event", "/record_keypoint"})
            server.Serve("POST", path, {.body = "ok"});
        LogManager& logs = GameObject::Create("LogManager").AddComponent<LogManager>();
        logs.SetConfigLoggingEnabled(true);
        logs.logConfig->EnableAllTags();
        // No interval for dropping repeats, so that a warning logged twice in quick succession
        // would also be seen twice by the exact list in the first test.
        logs.SetDedupIntervalSeconds(0);
        {
            ConstructionScope scope;
            analytics = &GameObject::Create("DataAnalyticsManager").AddComponent<DataAnalyticsManager>();
            analytics->serverUrl = server.Url("");
        }
        analytics->SetUserId("u1");
        analytics->SetProjectName("Game");
        // The object is switched off before the component is added, so that placing the panel does
        // not start it. The first test relies on this when it still finds the project Game after
        // two frames.
        panelObject.SetActive(false);
        panel = &panelObject.AddComponent<MultiProjectTest>();
        // Show has to work while the object is still inactive, so the commands are registered here
        // by hand.
        panel->RegisterCommands();
        RegisterShowAndHide(panelObject, "MultiProjectTest");
    }

    // Checks just that the command was accepted. A request that fails later still passes here, as
    // the statistics commands sent to a dead address below show; such a failure is found through
    // Warnings().
    void Run(std::string_view line) {
        const DebugCommandResult result = DebugCommands::Current().RunLine(line);
        EXPECT_TRUE(result.ok) << line << ": " << result.message;
    }

    // The bodies the client posted, each after its path. The statistics queries are GET requests
    // and are left out.
    std::vector<std::string> Uploads() const {
        std::vector<std::string> bodies;
        for (const LoopbackRequest& request : server.Requests())
            if (request.method == "POST")
                bodies.push_back(request.path + " " + request.body);
        return bodies;
    }

    // The log texts that carry the panel's tag, cut so that they begin with it and whatever
    // precedes the tag does not matter.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> found;
        for (const std::string& text : Texts())
            if (text.find("[MultiProjectTest]") != std::string::npos)
                found.push_back(text.substr(text.find("[MultiProjectTest]")));
        return found;
    }

    LoopbackServer server;
    DataAnalyticsManager* analytics = nullptr;
    // Created after the base fixture is set up and before the constructor's body, which needs it
    // to place the panel.
    GameObject& panelObject = GameObject::Create("MultiProjectTest");
    MultiProjectTest* panel = nullptr;
};

TEST_F(AnalyticsPanel, StartedByHandItFilesTheGamesRecordsUnderItsProjectAndReadsTheStatisticsBack) {
    run->Frames(2);
    EXPECT_EQ(analytics->ProjectName(), "Game") << "placed, it changes nothing";
    EXPECT_THAT(UiQuery::VisibleTexts(), Not(Contains("多项目支持测试")));

    Run("MultiProjectTest.Show");
    EXPECT_EQ(panel->currentProjectName, "TestProject");
    Run("MultiProjectTest.RecordTestEvents");
    Run("MultiProjectTest.RecordTestKeyPoint");
    DataAnalyticsManager::RecordEvent("EnterChapter");  // The game's own records go there too.
    run->Frames(2);
    // Uploads may arrive in any order, so the order is left open, but the list is complete:
    // RecordTestEvents alone accounts for four, two of them test_event with different values.
    EXPECT_THAT(
        Uploads(),
        testing::UnorderedElementsAre(
            R"(/upload_event {"project_name":"TestProject","user_id":"u1","event_name":"test_event","value":"value1"})",
            R"(/upload_event {"project_name":"TestProject","user_id":"u1","event_name":"test_event","value":"value2"})",
            R"(/upload_event {"project_name":"TestProject","user_id":"u1","event_name":"ad_show","value":"test_ad"})",
            R"(/upload_event {"project_name":"TestProject","user_id":"u1","event_name":"reward_ad","value":"test_reward"})",
            R"(/record_keypoint {"project_name":"TestProject","user_id":"u1","key_point_name":"test_keypoint"})",
            R"(/upload_event {"project_name":"TestProject","user_id":"u1","event_name":"EnterChapter","value":""})"));

    server.Serve("GET", "/stats",
                 {.body = R"({"stats":[{"event_name":"test_event","count":2},{"event_name":"ad_show","count":1}]})"});
    server.Serve("GET", "/keypoint_stats",
                 {.body = R"({"project_name":"TestProject","key_point_name":"test_keypoint","total_users":4,
                              "retention_rate":0.5,"total_ad_count":7,"avg_ad_per_user":1.75})"});
    server.Serve(
        "GET", "/projects",
        {.body =
             R"({"projects":[{"project_name":"TestProject","created_at":"2026-03-01","last_activity":"2026-03-05"}]})"});
    Run("MultiProjectTest.GetProjectStats");
    Run("MultiProjectTest.GetKeyPointStats");
    Run("MultiProjectTest.GetAllProjects");
    run->Frames(3);
    const std::vector<std::string> texts = UiQuery::VisibleTexts();
    // The retention rate is shown as it was received with a percent sign after it, 0.5 as 0.5%. A
    // figure absent from the answer, such as the splash average, shows as 0.
    for (const char* shown :
         {"多项目支持测试", "当前项目: TestProject",
          "所有项目列表:", "- TestProject (创建: 2026-03-01, 最后活动: 2026-03-05)", "项目统计:", "- ad_show: 1",
          "- test_event: 2", "关键点统计:", "项目: TestProject", "关键点: test_keypoint", "总用户数: 4", "留存率: 0.5%",
          "总广告次数: 7", "人均广告次数: 1.75", "人均Splash次数: 0"})
        EXPECT_THAT(texts, Contains(shown));
    // Longer than its area, 600 high from 10 below the top, the panel goes on in a second column to the right rather
    // than down past the area and the screen's bottom.
    const Engine::ScreenSize screen = Engine::Screen();
    // The geometric mean of the width and height ratios to 1920x1080. A 1280x720 screen gives two
    // thirds, so the 610 units below come to about 407 pixels.
    const float scale = std::sqrt(static_cast<float>(screen.width) / 1920 * static_cast<float>(screen.height) / 1080);
    // A text that is not found fails the expectation and yields an empty area, so the test carries
    // on without reading through a null pointer.
    const auto place = [&](const char* text) {
        const GameObject* shown = UiQuery::FindVisibleText(text);
        EXPECT_NE(shown, nullptr) << text;
        return shown ? UiQuery::VisibleArea(*shown) : Rect{};
    };
    const Rect first = place("多项目支持测试");
    const Rect last = place("人均Fullscreen次数: 0");
    // Areas are measured from the bottom of the screen, so the subtraction gives the distance of
    // the last text's lower edge from the top: at most 10 units of margin plus 600 of height.
    EXPECT_LE(static_cast<float>(screen.height) - last.y, 610 * scale);
    EXPECT_GT(last.x, first.x + 400 * scale);
    std::vector<std::string> queries;
    for (const LoopbackRequest& request : server.Requests())
        if (request.method == "GET")
            queries.push_back(request.path + "?" + request.query);
    // The question mark is added to each path above, so /projects, which takes no parameters, ends
    // in a bare one.
    EXPECT_THAT(queries, testing::UnorderedElementsAre(
                             "/stats?project_name=TestProject",
                             "/keypoint_stats?project_name=TestProject&key_point_name=test_keypoint", "/projects?"));

    // A failed request hides its block until a later one succeeds; an empty list hides the list's heading.
    server.Serve("GET", "/projects", {.body = R"({"projects":[]})"});
    Run("MultiProjectTest.GetAllProjects");
    // The list has to arrive before the address changes on the next line.
    run->Frames(3);
    // Nothing is expected to listen on this port, so both requests fail; they get a second rather
    // than a few frames to do so.
    analytics->serverUrl = "http://127.0.0.1:1";
    Run("MultiProjectTest.GetProjectStats");
    Run("MultiProjectTest.GetKeyPointStats");
    run->Seconds(1);
    EXPECT_THAT(panel->allProjects, IsEmpty());
    EXPECT_THAT(panel->projectStats, IsEmpty());
    EXPECT_FALSE(panel->keyPointStats);
    // Exactly two warnings, in the order of the commands, which also means that the successful
    // requests earlier logged none.
    EXPECT_THAT(Warnings(),
                testing::ElementsAre(testing::HasSubstr("项目统计获取失败"), testing::HasSubstr("关键点统计获取失败")));
    for (const char* hidden : {"所有项目列表:", "项目统计:", "关键点统计:", "总用户数: 4"})
        EXPECT_THAT(UiQuery::VisibleTexts(), Not(Contains(hidden)));

    analytics->serverUrl = server.Url("");
    Run("MultiProjectTest.GetKeyPointStats");
    run->Frames(3);
    EXPECT_THAT(UiQuery::VisibleTexts(), Contains("总用户数: 4"));
    Run("MultiProjectTest.Hide");
    run->Frames(1);
    EXPECT_THAT(UiQuery::VisibleTexts(), Not(Contains("多项目支持测试")));
}

TEST_F(AnalyticsPanel, WithoutATestProjectTheClientKeepsItsOwnNameAndThePanelShowsIt) {
    // Cleared before the first Show, because that is when the panel takes over the client's
    // project name.
    panel->testProjectName.clear();
    Run("MultiProjectTest.Show");
    run->Frames(2);
    EXPECT_EQ(analytics->ProjectName(), "Game");
    EXPECT_THAT(UiQuery::VisibleTexts(), Contains("当前项目: Game"));

    // Only the first activation chooses the project.
    Run("MultiProjectTest.Hide");
    Run("set MultiProjectTest.testProjectName Later");
    Run("MultiProjectTest.Show");
    EXPECT_EQ(analytics->ProjectName(), "Game");
}

}  // namespace
}  // namespace Reelplot::Testing
