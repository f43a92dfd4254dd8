/*
 * Builds a throwaway copy of the sample game under the temporary folder and adapts it to one
 * benchmark. The constructor first mirrors the sample's tree with links, then replaces the few
 * files that the changes touch, and last prepares the data folder beside it. Since linked files
 * share their data with the sample, a file is removed before anything is written in its place. The
 * destructor deletes the whole tree.
 */
#include "bench/support/game_content.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/platform/preferences.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <stdexcept>

namespace Reelplot::Bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* configs = "resources/GameProduceFiles/Configs/";

nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("no " + path.string() + ": build the sample content first");
    return nlohmann::json::parse(file);
}

/// A hard link where the file system allows one, else a copy: the game reads no file through a symbolic link that
/// leads out of its content folder.
void LinkFile(const fs::path& target, const fs::path& link) {
    std::error_code failed;
    fs::create_hard_link(target, link, failed);
    if (failed)
        fs::copy_file(target, link);
}

/// Replaces a linked file with a file of its own, so that the sample stays as it is.
void WriteFile(const fs::path& path, const std::string& text) {
    // Opening the path for writing while it is still a hard link would empty the sample's file
    // too.
    fs::remove(path);
    std::ofstream(path) << text;
}

void EditJson(const fs::path& path, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json document = ReadJson(path);
    edit(document);
    WriteFile(path, document.dump(2));
}

void AcceptPrivacyPolicy(const fs::path& data) {
    // The options carry the data folder the setting is meant for, so they are set before the
    // preferences are touched.
    Engine::LaunchOptions options;
    options.dataFolder = data.string();
    Engine::SetLaunchOptions(options);
    Engine::Preferences::SetInt("PrivacyPolicyAgreed", 1);
    Engine::Preferences::Save();
    Engine::EndRun();
}

}  // namespace

GameContent::GameContent(const std::string& sampleFolder, const GameContentChanges& changes) {
    std::string pattern = (fs::temp_directory_path() / "reelplot-game-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the game");
    root = pattern;
    const fs::path content = root / "content";
    const fs::path sample = fs::absolute(sampleFolder);
    // The iterator yields a folder before what lies in it, so each file's parent exists by the
    // time it is linked.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sample)) {
        const fs::path placed = content / fs::relative(entry.path(), sample);
        if (entry.is_directory())
            fs::create_directories(placed);
        else
            LinkFile(entry.path(), placed);
    }
    fs::create_directories(root / "data");

    EditJson(content / "settings.json", [&](nlohmann::json& settings) {
        settings["startScene"] = changes.startScene;
        // Only switching off changes anything; otherwise the sample's own backdrop setting stays.
        if (!changes.menuBackdrop)
            settings.erase("LoopingBackdrop");
    });
    EditJson(content / configs / "StartupSplashConfig.json",
             [&](nlohmann::json& splash) { splash["enabled"] = changes.bootSplash; });
    EditJson(content / configs / "GameFuncConfig.json", [&](nlohmann::json& functions) {
        // The entry is found by its name, not its position. The braces store the answer as an
        // array of one string, not as a bare string.
        for (nlohmann::json& function : functions["funcConfigs"])
            if (function["name"] == "直接进入游戏")
                function["config"] = {changes.directEntry ? "是" : "否"};
    });
    EditJson(content / "resources/Config/local_config.json",
             [&](nlohmann::json& local) { local["showAnnouncement"] = changes.announcement; });
    const fs::path chapter = content / configs / "ChaptersData/Chapter1.json";
    // Done before the chapter text may be replaced below, so the start node and its clip path come
    // from the sample's own story. The path there has no extension, hence the added ".mp4".
    if (!changes.firstClip.empty()) {
        const nlohmann::json story = ReadJson(chapter);
        for (const nlohmann::json& node : story["videoNodes"])
            if (node["nodeId"] == story["startNodeId"])
                LinkResource(node["videoClipPath"].get<std::string>() + ".mp4", changes.firstClip);
    }
    if (!changes.firstChapterText.empty())
        WriteFile(chapter, changes.firstChapterText);
    AcceptPrivacyPolicy(root / "data");
}

GameContent::~GameContent() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void GameContent::LinkResource(const std::string& relativePath, const std::string& target) const {
    const fs::path link = root / "content" / "resources" / relativePath;
    fs::create_directories(link.parent_path());
    // A hard link cannot be made over an existing name, so the sample's file of that name is
    // unlinked first; its data lives on in the sample folder.
    fs::remove(link);
    LinkFile(target, link);
}

}  // namespace Reelplot::Bench
