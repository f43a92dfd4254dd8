#pragma once

#include "ads/ad_callbacks.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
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

/// Writes down each callback of one show as it comes: "show", "rewarded:true", "error:-1:广告未加载"...
struct CallbackLog {
    std::vector<std::string> calls;

    AdCallbacks Callbacks() {
        return {.OnLoaded = [this] { calls.push_back("loaded"); },
                .OnLoadFailed = [this](const std::string& message) { calls.push_back("loadFailed:" + message); },
                .OnShow = [this] { calls.push_back("show"); },
                .OnClose = [this] { calls.push_back("close"); },
                .OnClick = [this] { calls.push_back("click"); },
                .OnComplete = [this] { calls.push_back("complete"); },
                .OnSkip = [this] { calls.push_back("skip"); },
                .OnRewarded = [this](bool rewarded) { calls.push_back(rewarded ? "rewarded:true" : "rewarded:false"); },
                .OnError =
                    [this](int code, const std::string& message) {
                        calls.push_back("error:" + std::to_string(code) + ":" + message);
                    }};
    }
};

/// One stepped run for each test, with built-in resources in a content folder, a log that keeps every line, and a
/// component for the adapters to run their routines on, as the ad manager is for them.
class AdPlatformRun : public ::testing::Test {
protected:
    AdPlatformRun() { StartRun(); }

    void StartRun() {
        run.reset();
        run = std::make_unique<EngineRun>(LaunchOptions{
            .contentFolder = folder / "content", .dataFolder = folder / "data", .startTime = "2026-03-05T14:03:07"});
        StartEngineServices();
        SetEngineLogOutput([this](LogKind, std::string_view text) { lines.emplace_back(text); });
        LogManager& logs = GameObject::Create("LogManager").AddComponent<LogManager>();
        logs.SetConfigLoggingEnabled(true);
        logs.logConfig->EnableAllTags();
        logs.SetDedupIntervalSeconds(0);
        runner = &GameObject::Create("AdManager").AddComponent<Component>();
        lines.clear();
    }

    /// A built-in resource. The run lists them at its first look-up: write them first, then restart.
    void WriteResource(std::string_view relative, std::string_view content) const {
        folder.Write("content/resources/" + std::string(relative), content);
    }

    /// How many lines hold this text.
    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::vector<std::string> lines;
    Component* runner = nullptr;
};

}  // namespace Reelplot::Testing
