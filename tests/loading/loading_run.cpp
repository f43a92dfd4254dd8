/*
 * Drives one engine run per test and fills the content folder that the run reads. StartRun ends
 * the active run, builds a new one on the same folders and collects the engine's log in `lines`,
 * which Texts and CountLines read back. The Write helpers all pass through WriteResource, which
 * rescans the built-in resources so that the running engine learns of the new file. LoadAndWait
 * makes an asynchronous load look like a blocking call by stepping frames until the callback has
 * answered.
 */
#include "loading_run.h"

#include "engine/assets/resource_index.h"
#include "engine/platform/engine_services.h"
#include "engine/render/image_codec.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "foundation/engine_log_output.h"
#include "foundation/log_manager.h"
#include "foundation/open_log_and_local_config.h"
#include "support/make_clip.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace Reelplot::Testing {

void LoadingRun::StartRun(bool withWindow) {
    // On the first call, from the fixture's constructor, `run` is null and this returns at once;
    // later calls take the old run down before its folders are reused.
    EndRun();
    LaunchOptions options;
    options.contentFolder = folder / "content";
    options.dataFolder = folder / "data";
    options.startTime = "2026-03-05T14:03:07";
    run = std::make_unique<EngineRun>(std::move(options));
    StartEngineServices();
    // Whatever was logged up to here is dropped, so a test that restarts counts only the messages
    // of the current run.
    lines.clear();
    // The text arrives as a view, so it is copied into a string that outlives the call.
    SetEngineLogOutput([this](LogKind kind, std::string_view text) { lines.push_back({kind, std::string(text)}); });
    if (withWindow)
        window = std::make_unique<Window>();
    PlaceOpenLog(GameObject::Create("LogManager"));
}

// Both StartRun and the destructor come here; a null `run` means there is nothing left to end. The
// objects go first, then the window, the services and last the run itself.
void LoadingRun::EndRun() {
    if (!run)
        return;
    // Textures go with the objects that hold them, while their window is still open.
    Application::TearDown();
    window.reset();
    StopEngineServices();
    run.reset();
}

LoadManager& LoadingRun::Loader() {
    LoadManager* manager = LoadManager::Instance();
    // ASSERT macros need a function that returns void, so a missing manager is reported by an
    // exception, which GoogleTest turns into a failure.
    if (!manager)
        throw std::runtime_error("no load manager");
    return *manager;
}

std::string LoadingRun::WriteResource(const std::string& relative, std::string_view content) const {
    std::string path = folder.Write("content/resources/" + relative, content);
    RescanBuiltInResources();  // The log manager has looked up its configuration already.
    return path;
}

void LoadingRun::WriteSettingsDocument(std::string_view json) const {
    WriteResource("GameProduceFiles/Settings/AutoPackConfigure.json", json);
}

void LoadingRun::WriteSettings(const Settings& settings) const {
    // Doubled braces come out as single ones, and each "{}" takes the next argument in order.
    // Values are inserted without JSON escaping, so they must hold no quotes or backslashes.
    WriteSettingsDocument(fmt::format(R"({{"GameName": "{}", "BuildTarget": "{}", "StorageMethod": "{}",
        "BuildAssetBundleOption": "块压缩", "RuntimeLoadResPathPrefix": "{}"}})",
                                      settings.gameName, settings.buildTarget, settings.storageMethod, settings.cdn));
}

std::string LoadingRun::WritePicture(const std::string& relative, int width, int height) const {
    // The empty file puts the path into the resource index; SavePng then writes the real picture
    // over it at the same path.
    const std::string path = WriteResource(relative, "");
    PixelBuffer pixels(width, height);
    std::fill(pixels.rgba.begin(), pixels.rgba.end(), std::uint8_t{200});
    if (!SavePng(pixels, path))
        throw std::runtime_error("cannot write " + path);
    return path;
}

std::string LoadingRun::WriteSound(const std::string& relative, float seconds) const {
    const std::string path = WriteResource(relative, "");
    const std::filesystem::path target(path);
    const TempFolder scratch;
    ClipOptions options{.name = target.filename().string(), .videoCodec = "", .seconds = seconds};
    // The extension picks the encoder, so "rain.ogg" is encoded with libvorbis; another extension
    // keeps the default of ClipOptions.
    if (target.extension() == ".ogg")
        options.audioCodec = "libvorbis";
    else if (target.extension() == ".wav")
        options.audioCodec = "pcm_s16le";
    else if (target.extension() == ".mp3")
        options.audioCodec = "libmp3lame";
    // WriteResource has already left an empty file at the target, and without the overwrite option
    // copy_file would report an error. The copy must happen before `scratch` goes out of scope.
    std::filesystem::copy_file(MakeClip(scratch, options), target, std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::string LoadingRun::WriteVideo(const std::string& relative) const {
    const std::string path = WriteResource(relative, "");
    const std::filesystem::path target(path);
    const TempFolder scratch;
    std::filesystem::copy_file(MakeClip(scratch, {.name = target.filename().string(), .seconds = 0.5f}), target,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

void LoadingRun::Pack(const std::string& method, const std::string& cdn) const {
    std::vector<std::string> arguments{"python3",
                                       REELPLOT_SOURCE_FOLDER "/scripts/pack-bundles",
                                       folder / "content",
                                       "--method",
                                       method,
                                       "--game-name",
                                       "Story"};
    // The two options go together: a content address also sends the script's output to the site
    // folder.
    if (!cdn.empty())
        arguments.insert(arguments.end(), {"--cdn", cdn, "--out", SiteFolder()});
    RunTool(arguments);
}

std::optional<Asset> LoadingRun::LoadAndWait(const std::string& path, AssetType type, int limit) {
    // Shared with the callback, which may still run after this function has given up at `limit`.
    // The outer optional tells whether an answer came; an empty Asset inside it is a load that
    // failed.
    auto result = std::make_shared<std::optional<Asset>>();
    auto calls = std::make_shared<int>(0);
    Loader().LoadAsync(path, type, [result, calls](Asset asset) {
        ++*calls;
        *result = std::move(asset);
    });
    // A callback that runs inside LoadAsync itself ends the loop before its first frame.
    for (int frame = 0; frame < limit && !*result; ++frame)
        Frames();
    // Two more frames give a wrongly repeated callback the chance to show up in `calls`.
    Frames(2);
    EXPECT_EQ(*calls, 1) << "the callback of " << path << " must run exactly once";
    return *result;
}

std::vector<std::string> LoadingRun::Texts() const {
    std::vector<std::string> texts;
    for (const Line& line : lines)
        texts.push_back(line.text);
    return texts;
}

// Counts lines, not occurrences: a line that holds `part` twice adds one.
int LoadingRun::CountLines(std::string_view part) const {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [part](const Line& line) { return line.text.find(part) != std::string::npos; }));
}

}  // namespace Reelplot::Testing
