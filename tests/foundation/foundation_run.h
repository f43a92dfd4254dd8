#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/net/http_client.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "foundation/config_manager.h"
#include "foundation/engine_log_output.h"
#include "open_log_and_local_config.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Testing {

/// One stepped run of the game for each test, with its content and data in a fresh folder; what reaches the
/// engine's log, past the log manager's filter, is kept. Built-in resources are listed as a run first looks one up,
/// so write them before.
class FoundationRun : public ::testing::Test {
protected:
    struct Line {
        LogKind kind;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    FoundationRun() { StartRun(); }

    /// Ends the current run and starts another, on the same data folder unless the options name one. Frames wait
    /// for new requests as the scripted driver's do, unless told not to, as a real frame does not.
    void StartRun(LaunchOptions options = {}, bool framesWaitForRequests = true) {
        run.reset();
        if (options.dataFolder.empty())
            options.dataFolder = folder / "data";
        if (options.startTime.empty())
            options.startTime = "2026-03-05T14:03:07";
        if (options.contentFolder.empty())
            options.contentFolder = folder / "content";
        run = std::make_unique<EngineRun>(std::move(options));
        if (framesWaitForRequests)
            StartEngineServices();
        else
            FrameLoop::AddStep(FrameStep::Notices, [] { PollHttp(); });
        lines.clear();
        SetEngineLogOutput([this](LogKind kind, std::string_view text) { lines.push_back({kind, std::string(text)}); });
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Line& line : lines)
            texts.push_back(line.text);
        return texts;
    }

    /// The texts without their "[HH:mm:ss.fff] " stamps, for lines written while time passes.
    std::vector<std::string> Untimed() const {
        std::vector<std::string> texts;
        for (std::string text : Texts()) {
            for (size_t at = text.find('['); at != std::string::npos && at + 15 <= text.size();
                 at = text.find('[', at + 1))
                if (text[at + 3] == ':' && text[at + 6] == ':' && text[at + 9] == '.' && text[at + 13] == ']') {
                    text.erase(at, 15);
                    break;
                }
            texts.push_back(std::move(text));
        }
        return texts;
    }

    /// A log manager that lets every line through, as it is written.
    void EnableLogging() { PlaceOpenLog(GameObject::Create("LogManager")); }

    bool Logged(std::string_view part) const {
        for (const Line& line : lines)
            if (line.text.find(part) != std::string::npos)
                return true;
        return false;
    }

    /// A configuration manager that never asks the server and loads no document before it is asked for one; `setUp`
    /// sees it before it starts.
    ConfigManager& AddOfflineConfigManager(const std::function<void(ConfigManager&)>& setUp = {}) {
        ConfigManager* manager = nullptr;
        {
            ConstructionScope scope;
            manager = &GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            manager->useServerConfigIfAvailable = false;
            manager->preloadConfigFiles = false;
            if (setUp)
                setUp(*manager);
        }
        return *manager;
    }

    /// A built-in resource, by its file path under resources/.
    void WriteResource(std::string_view relative, std::string_view content) const {
        folder.Write("content/resources/" + std::string(relative), content);
    }
    std::string DataPath(std::string_view relative) const { return folder / ("data/" + std::string(relative)); }

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::vector<Line> lines;
};

}  // namespace Reelplot::Testing
