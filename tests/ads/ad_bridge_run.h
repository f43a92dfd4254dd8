#pragma once

#include "ads/example.h"
#include "ads/privacy_consent.h"
#include "engine/adsdk/ad_stand_in.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/game_object.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "support/engine_run.h"
#include "support/stand_in_ads.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {

/// One stepped run for each test with the ad network's stand-in, a log that keeps every line, and the ad bridge
/// placed as the scene places it.
class AdBridgeRun : public ::testing::Test {
protected:
    AdBridgeRun() { StartRun(); }

    /// Ends the current run and starts another on the same folders, as a player reopening the game.
    void StartRun() {
        ads.reset();
        run.reset();
        run = std::make_unique<EngineRun>(LaunchOptions{
            .contentFolder = folder / "content", .dataFolder = folder / "data", .startTime = "2026-03-05T14:03:07"});
        StartEngineServices();
        ads = std::make_unique<StandInAds>(*run);
        SetEngineLogOutput([this](LogKind, std::string_view text) { lines.emplace_back(text); });
        LogManager& logs = GameObject::Create("LogManager").AddComponent<LogManager>();
        logs.SetConfigLoggingEnabled(true);
        logs.logConfig->EnableAllTags();
        logs.SetDedupIntervalSeconds(0);
        lines.clear();
    }

    /// The bridge, after its first frame.
    Example& PlaceBridge(bool testMode = false) {
        Example& placed = GameObject::Create("Example").AddComponent<Example>();
        placed.testMode = testMode;
        bridge = &placed;
        run->Frames(1);
        return placed;
    }

    /// The bridge with the network started and ready.
    Example& PlaceStartedBridge() {
        Example& placed = PlaceBridge(true);
        run->Seconds(1);
        EXPECT_TRUE(AdNetwork().IsSdkReady());
        return placed;
    }

    /// A built-in resource. The run lists them at its first look-up: write them first, then restart.
    void WriteResource(std::string_view relative, std::string_view content) const {
        folder.Write("content/resources/" + std::string(relative), content);
    }

    int Logged(std::string_view text) const {
        return static_cast<int>(
            std::ranges::count_if(lines, [text](const std::string& line) { return line.find(text) != line.npos; }));
    }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::unique_ptr<StandInAds> ads;
    std::vector<std::string> lines;
    Example* bridge = nullptr;
};

}  // namespace Reelplot::Testing
