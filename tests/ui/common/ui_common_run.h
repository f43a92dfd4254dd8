#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "foundation/open_log_and_local_config.h"
#include "support/engine_run.h"
#include "support/func_config.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Reelplot::Testing {

/// One stepped run of the game for each test, with its data in a fresh folder, built-in resources in a content
/// folder and a log manager that lets every line through; the lines are kept.
class UiCommonRun : public ::testing::Test {
protected:
    using FuncEntry = Testing::FuncEntry;

    UiCommonRun() { StartRun(); }

    /// Ends the current run and starts another on the same folders, as a player reopening the game.
    void StartRun() {
        run.reset();
        LaunchOptions options;
        options.dataFolder = folder / "data";
        options.contentFolder = folder / "content";
        options.startTime = "2026-03-05T14:03:07";
        run = std::make_unique<EngineRun>(std::move(options));
        StartEngineServices();
        lines.clear();
        SetEngineLogOutput([this](LogKind, std::string_view text) { lines.emplace_back(text); });
        PlaceOpenLog(GameObject::Create("LogManager"));
        lines.clear();
    }

    /// A built-in resource. The run lists them at its first look-up: write them first, then restart.
    void WriteResource(std::string_view relative, std::string_view content) const {
        folder.Write("content/resources/" + std::string(relative), content);
    }

    /// The function document as the built-in copy, with the eight positional entries it needs before `extra`, and
    /// an offline configuration manager that reads it. Restarts the run.
    void UseFuncConfig(const std::vector<FuncEntry>& extra) {
        std::vector<FuncEntry> entries = PositionalFuncEntries();
        entries.insert(entries.end(), extra.begin(), extra.end());
        WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", FuncConfigDocument(entries));
        StartRun();
        {
            ConstructionScope scope;
            ConfigManager& config = GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            config.forceUseLocalConfig = true;
            config.preloadConfigFiles = false;
        }
        run->Frames(1);
        lines.clear();
    }

    /// How many lines hold this text.
    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::vector<std::string> lines;
};

}  // namespace Reelplot::Testing
