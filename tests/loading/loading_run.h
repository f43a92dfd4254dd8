#pragma once

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/render/window.h"
#include "loading/asset.h"
#include "loading/load_manager.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot::Testing {

/// The build settings a test ships in its content, as the settings document writes them.
struct Settings {
    std::string storageMethod = "原生存储";
    std::string buildTarget = "Android";
    std::string cdn;
    std::string gameName = "Story";
};

/// One stepped run of the game per test, with its content and data in a fresh folder and a log manager that lets
/// every line through; the lines that reach the engine's log are kept. A run can be ended and started again on the
/// same data, as the player quits and comes back.
class LoadingRun : public ::testing::Test {
protected:
    LoadingRun() { StartRun(); }
    ~LoadingRun() override { EndRun(); }

    /// Ends the current run and starts another on the same folders. `withWindow` opens a headless window, which
    /// textures need.
    void StartRun(bool withWindow = false);
    void EndRun();

    LoadManager& Loader();

    /// Writes a file of the content's built-in resources and returns its path.
    std::string WriteResource(const std::string& relative, std::string_view content) const;
    /// Ships these build settings in the content.
    void WriteSettings(const Settings& settings) const;
    void WriteSettingsDocument(std::string_view json) const;

    /// A small PNG picture of that size among the built-in resources.
    std::string WritePicture(const std::string& relative, int width, int height) const;
    /// A short sound or video clip among the built-in resources, made by the ffmpeg tool.
    std::string WriteSound(const std::string& relative, float seconds = 0.2f) const;
    std::string WriteVideo(const std::string& relative) const;

    /// Packs the content with the bundle script: "local", "cloud", "cloud-nocache" or "original".
    void Pack(const std::string& method, const std::string& cdn = {}) const;
    std::string SiteFolder() const { return folder / "site"; }
    std::string DataPath(const std::string& relative) const { return folder / ("data/" + relative); }

    /// Loads asynchronously and steps frames until the callback has run, at most `limit` of them.
    template <LoadableAsset T>
    AssetRef<T> LoadAndWait(const std::string& path, int limit = 600) {
        const std::optional<Asset> asset = LoadAndWait(path, AssetTypeOf<T>::value, limit);
        return asset ? asset->template As<T>() : nullptr;
    }
    /// None when the callback never ran; it failed the test then.
    std::optional<Asset> LoadAndWait(const std::string& path, AssetType type, int limit = 600);

    void Frames(int count = 1) { run->Frames(count); }

    std::vector<std::string> Texts() const;
    /// Lines that contain `part`.
    int CountLines(std::string_view part) const;

    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    std::unique_ptr<Window> window;
    struct Line {
        LogKind kind;
        std::string text;
    };
    std::vector<Line> lines;
};

}  // namespace Reelplot::Testing
