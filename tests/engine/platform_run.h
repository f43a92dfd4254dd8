#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot::Testing {

/// Runs each test as its own run of the game, with its data in a fresh folder, and keeps the run's log lines.
class PlatformRun : public ::testing::Test {
protected:
    PlatformRun() { StartRun(); }
    ~PlatformRun() override { EndRun(); }

    /// Ends the current run, if any, and starts another, by default on the same data folder.
    void StartRun(LaunchOptions options = {}) {
        EndRun();
        if (options.dataFolder.empty())
            options.dataFolder = folder / "data";
        SetLaunchOptions(std::move(options));
        logged.clear();
        SetLogHandler([this](LogKind kind, std::string_view message) {
            if (kind != LogKind::Info)
                logged.emplace_back(message);
        });
    }

    TempFolder folder;
    /// The warnings and errors of this run.
    std::vector<std::string> logged;
};

}  // namespace Reelplot::Testing
