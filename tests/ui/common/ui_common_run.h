#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {

/// One stepped run of the game for each test, with its data in a fresh folder and a log manager that lets every
/// line through; the lines are kept.
class UiCommonRun : public ::testing::Test {
protected:
    UiCommonRun() { StartRun(); }

    /// Ends the current run and starts another on the same data folder.
    void StartRun() {
        run.reset();
        LaunchOptions options;
        options.dataFolder = folder / "data";
        options.contentFolder = folder / "content";
        options.startTime = "2026-03-05T14:03:07";
        run = std::make_unique<EngineRun>(std::move(options));
        lines.clear();
        SetEngineLogOutput([this](LogKind, std::string_view text) { lines.emplace_back(text); });
        GameObject& logObject = GameObject::Create("LogManager");
        LogManager& manager = logObject.AddComponent<LogManager>();
        manager.SetConfigLoggingEnabled(true);
        manager.logConfig->EnableAllTags();
        manager.SetDedupIntervalSeconds(0);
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
