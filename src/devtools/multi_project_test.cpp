#include "devtools/multi_project_test.h"

#include "devtools/by_hand_operations.h"
#include "engine/text/number_format.h"
#include "engine/ui/debug_gui.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/debug_commands.h"
#include "foundation/log_manager.h"

#include <fmt/format.h>

namespace Reelplot {

void MultiProjectTest::Awake() {
    RegisterCommands();
    Engine::DebugGui::Add(this, [this](Engine::DebugGuiFrame& gui) {
        if (IsActiveAndEnabled())
            Draw(gui);
    });
}

/// From the first activation on, every analytics record of the whole game goes to the test project.
void MultiProjectTest::OnEnable() {
    if (activated)
        return;
    activated = true;
    DataAnalyticsManager* analytics = DataAnalyticsManager::Instance();
    if (!analytics)
        return;
    currentProjectName = analytics->ProjectName();
    if (!testProjectName.empty()) {
        analytics->SetProjectName(testProjectName);
        currentProjectName = analytics->ProjectName();
    }
}

void MultiProjectTest::RecordTestEvents() {
    DataAnalyticsManager::RecordEvent("test_event", std::string("value1"));
    DataAnalyticsManager::RecordEvent("test_event", std::string("value2"));
    DataAnalyticsManager::RecordEvent("ad_show", std::string("test_ad"));
    DataAnalyticsManager::RecordEvent("reward_ad", std::string("test_reward"));
}

void MultiProjectTest::RecordTestKeyPoint() {
    DataAnalyticsManager::RecordKeyPoint(testKeyPointName);
}

void MultiProjectTest::GetProjectStats() {
    if (DataAnalyticsManager* analytics = DataAnalyticsManager::Instance())
        analytics->GetProjectStats(WhileAlive(this, [this](std::optional<std::map<std::string, int>> counts) {
            if (!counts)
                LogManager::LogWarning("[MultiProjectTest] 项目统计获取失败", LogTag::General);
            projectStats = counts ? std::move(*counts) : std::map<std::string, int>{};
        }));
}

void MultiProjectTest::GetKeyPointStats() {
    if (DataAnalyticsManager* analytics = DataAnalyticsManager::Instance())
        analytics->GetKeyPointStats(testKeyPointName, WhileAlive(this, [this](std::optional<KeyPointStats> stats) {
                                        if (!stats)
                                            LogManager::LogWarning("[MultiProjectTest] 关键点统计获取失败",
                                                                   LogTag::General);
                                        keyPointStats = std::move(stats);
                                    }));
}

void MultiProjectTest::GetAllProjects() {
    if (DataAnalyticsManager* analytics = DataAnalyticsManager::Instance())
        analytics->GetProjectsList(WhileAlive(this, [this](std::optional<std::vector<ProjectInfo>> projects) {
            allProjects.clear();
            if (!projects) {
                LogManager::LogWarning("[MultiProjectTest] 项目列表获取失败", LogTag::General);
                return;
            }
            for (const ProjectInfo& project : *projects)
                allProjects.push_back(project.project_name + " (创建: " + project.created_at +
                                      ", 最后活动: " + project.last_activity + ")");
        }));
}

void MultiProjectTest::Draw(Engine::DebugGuiFrame& gui) {
    gui.BeginArea({10, 10, 400, 600});
    gui.Box("多项目支持测试");
    gui.Space(10);
    gui.Label("当前项目: " + currentProjectName);
    gui.Space(10);
    DrawButtons(gui);
    DrawResults(gui);
    gui.EndArea();
}

void MultiProjectTest::DrawButtons(Engine::DebugGuiFrame& gui) {
    if (gui.Button("记录测试事件"))
        RecordTestEvents();
    if (gui.Button("记录测试关键点"))
        RecordTestKeyPoint();
    gui.Space(10);
    if (gui.Button("获取项目统计"))
        GetProjectStats();
    if (gui.Button("获取关键点统计"))
        GetKeyPointStats();
    if (gui.Button("获取所有项目列表"))
        GetAllProjects();
    gui.Space(10);
}

void MultiProjectTest::DrawResults(Engine::DebugGuiFrame& gui) {
    if (!allProjects.empty()) {
        gui.Label("所有项目列表:");
        for (const std::string& line : allProjects)
            gui.Label("- " + line);
        gui.Space(10);
    }
    if (!projectStats.empty()) {
        gui.Label("项目统计:");
        for (const auto& [eventName, count] : projectStats)
            gui.Label(fmt::format("- {}: {}", eventName, count));
        gui.Space(10);
    }
    if (keyPointStats)
        DrawKeyPointStats(gui, *keyPointStats);
}

void MultiProjectTest::DrawKeyPointStats(Engine::DebugGuiFrame& gui, const KeyPointStats& stats) {
    using Engine::FormatFloat;
    gui.Label("关键点统计:");
    gui.Label("项目: " + stats.project_name);
    gui.Label("关键点: " + stats.key_point_name);
    gui.Label(fmt::format("总用户数: {}", stats.total_users));
    gui.Label(fmt::format("留存率: {}%", FormatFloat(stats.retention_rate)));
    gui.Label(fmt::format("总广告次数: {}", stats.total_ad_count));
    gui.Label(fmt::format("人均广告次数: {}", FormatFloat(stats.avg_ad_per_user)));
    gui.Label(fmt::format("人均Reward次数: {}", FormatFloat(stats.avg_reward_per_user)));
    gui.Label(fmt::format("人均Splash次数: {}", FormatFloat(stats.avg_splash_per_user)));
    gui.Label(fmt::format("人均Fullscreen次数: {}", FormatFloat(stats.avg_fullscreen_per_user)));
}

void MultiProjectTest::RegisterCommands() {
    RegisterByHandOperations(*this, "MultiProjectTest",
                             {{"RecordTestEvents", "记录四个测试事件", [this] { RecordTestEvents(); }},
                              {"RecordTestKeyPoint", "记录测试关键点", [this] { RecordTestKeyPoint(); }},
                              {"GetProjectStats", "获取项目统计", [this] { GetProjectStats(); }},
                              {"GetKeyPointStats", "获取关键点统计", [this] { GetKeyPointStats(); }},
                              {"GetAllProjects", "获取所有项目列表", [this] { GetAllProjects(); }}});
    DebugCommands& commands = DebugCommands::Current();
    commands.RegisterField(this, "MultiProjectTest.testProjectName", "首次显示时强制的分析项目名", testProjectName);
    commands.RegisterField(this, "MultiProjectTest.testKeyPointName", "记录和查询的关键点", testKeyPointName);
}

}  // namespace Reelplot
