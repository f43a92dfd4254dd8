#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/open_log_and_local_config.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {

/// A stepped run on the folder with this main configuration document, every log line kept in `lines`, and on one
/// object an offline configuration manager that reads it and a log manager that lets every line through; both are
/// initialised in the first frame, which has run.
inline std::unique_ptr<EngineRun> StartOnlineRun(TempFolder& folder, std::string_view localConfig,
                                                 std::vector<std::string>& lines) {
    folder.Write("content/resources/Config/local_config.json", localConfig);
    LaunchOptions options;
    options.dataFolder = folder / "data";
    options.contentFolder = folder / "content";
    options.startTime = "2026-03-05T14:03:07";
    auto run = std::make_unique<EngineRun>(std::move(options));
    StartEngineServices();
    SetEngineLogOutput([&lines](LogKind, std::string_view text) { lines.emplace_back(text); });
    GameObject& services = GameObject::Create("Services");
    Testing::PlaceOpenLogAndLocalConfig(services);
    run->Frames(1);
    return run;
}

/// One stepped run for each test, with the online configuration as the built-in local copy, an offline
/// configuration manager that reads it, and a log manager that lets every line through; the lines are kept.
class OnlineRun : public ::testing::Test {
protected:
    ~OnlineRun() override { run.reset(); }

    /// Starts the run with this main configuration document; the configuration is initialised in the first frame.
    void Start(std::string_view localConfig = "{}") {
        run.reset();
        run = StartOnlineRun(folder, localConfig, lines);
        config = ConfigManager::Instance();
        lines.clear();
    }

    /// How many lines hold this text.
    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    ConfigManager* config = nullptr;
    std::vector<std::string> lines;
};

}  // namespace Reelplot::Testing
