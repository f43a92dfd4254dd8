#pragma once

#include "engine/scene/component.h"
#include "foundation/data_analytics_records.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class DebugGuiFrame;
}  // namespace Engine

/// The analytics panel: files every analytics record of the game under a project of its own once it first becomes
/// active, records test events and a key point, and shows the statistics that the analytics server returns.
class MultiProjectTest : public Component {
public:
    /// Forced on the analytics client; when empty the client keeps its own.
    std::string testProjectName = "TestProject";
    std::string testKeyPointName = "test_keypoint";
    std::string currentProjectName;
    std::vector<std::string> allProjects;
    std::map<std::string, int> projectStats;
    std::optional<KeyPointStats> keyPointStats;

    void Awake() override;
    void OnEnable() override;

    void RecordTestEvents();
    void RecordTestKeyPoint();
    void GetProjectStats();
    void GetKeyPointStats();
    void GetAllProjects();
    void RegisterCommands();

private:
    void Draw(Engine::DebugGuiFrame& gui);
    void DrawButtons(Engine::DebugGuiFrame& gui);
    void DrawResults(Engine::DebugGuiFrame& gui);
    void DrawKeyPointStats(Engine::DebugGuiFrame& gui, const KeyPointStats& stats);

    bool activated = false;
};

}  // namespace Reelplot
