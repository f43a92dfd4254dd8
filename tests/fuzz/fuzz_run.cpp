/*
 * Gives the fuzzers their surroundings: a temporary folder tree per process, stepped engine runs
 * over it, and a check that paths stay inside a folder. Folders makes the tree at first use, and
 * the writers, the cleaner and the runs all take their paths from it. Files planted outside the
 * resources give a climbing path something to find, and RequireInside turns such a find into an
 * abort that the fuzzer records together with its input.
 */
#include "fuzz_run.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "foundation/engine_log_output.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace Reelplot::Fuzzing {
namespace {

namespace fs = std::filesystem;

// Makes the missing folders on the way and replaces a file already there. Binary mode keeps the
// input's bytes as they are.
void Write(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Runs at exit, so errors go into a code that is dropped instead of being thrown.
void RemoveFolders() {
    std::error_code ignored;
    fs::remove_all(Folders().root, ignored);
}

FuzzFolders MakeFolders() {
    // The store syncs every write: in memory that costs nothing, on a disk it would set the pace of the run.
    std::error_code error;
    // Where /dev/shm does not exist, the check gives false and the system's temporary folder is
    // used.
    const fs::path temp = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (temp / "reelplot-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path only
    // after this call.
    if (!mkdtemp(pattern.data()))
        std::abort();
    const fs::path root = pattern;
    FuzzFolders folders{root.string(), (root / "content").string(), (root / "data").string(),
                        (root / "cache").string()};
    // These two start without files, so they are made here; the content folder comes into being
    // through the writes below.
    fs::create_directories(folders.data);
    fs::create_directories(folders.cache);
    // What a climbing path would find: beside the content folder, and one level further up.
    Write(root / "secret.mp4", "outside");
    Write(root / "secret.json", "{}");
    // From resources/, ../secret.png leads here and ../../secret.json to the file in the root.
    Write(root / "content" / "secret.png", "beside the resources");
    Write(root / "content" / "streaming" / "clip.mp4", "inside");
    Write(root / "content" / "resources" / "GameProduceFiles" / "clip.mp4", "inside");
    return folders;
}

}  // namespace

const FuzzFolders& Folders() {
    // Never destroyed: the folders are removed at exit, after every static has gone.
    static const FuzzFolders* folders = [] {
        const FuzzFolders* made = new FuzzFolders(MakeFolders());
        // The SteppedRun constructor calls Folders, so this is registered before the destructor of
        // a static run. Exit handlers go in reverse order, so that run ends while its folders
        // still exist.
        std::atexit(RemoveFolders);
        return made;
    }();
    return *folders;
}

// The path must be relative: joining an absolute one would discard the folders before it.
void WriteContent(std::string_view relative, std::string_view text) {
    Write(fs::path(Folders().content) / "resources" / relative, text);
}

// The media below GameProduceFiles stay, clip.mp4 among them; only its Configs go. Documents a run
// needs must therefore be written after this call.
void ClearRunFiles() {
    std::error_code ignored;
    fs::remove_all(Folders().data, ignored);
    fs::create_directories(Folders().data);
    for (const auto& entry : fs::directory_iterator(fs::path(Folders().content) / "resources", ignored))
        if (entry.path().filename() != "GameProduceFiles")
            fs::remove_all(entry.path(), ignored);
    fs::remove_all(fs::path(Folders().content) / "resources" / "GameProduceFiles" / "Configs", ignored);
}

void RequireInside(const std::string& root, std::string_view path, std::string_view what) {
    if (path.empty())
        return;
    const fs::path base = fs::path(root).lexically_normal();
    // Compares whole path segments, not characters. With base /t/cache, /t/cache/../x becomes /t/x
    // and then ../x, which is outside; /t/cache2/x gives ../cache2/x, though a comparison of
    // prefixes would accept it. The base itself gives a single dot and passes.
    const auto inside = [&base](const fs::path& candidate) {
        const fs::path relative = candidate.lexically_normal().lexically_relative(base);
        return !relative.empty() && *relative.begin() != "..";
    };
    fs::path candidate(path);
    bool ok = candidate.is_absolute() ? inside(candidate) : inside(base / candidate);
    std::error_code error;
    if (ok && fs::exists(candidate, error)) {
        // A link below the root can lead out although its own path looks fine, so the resolved
        // path is tested as well. A path that cannot be resolved counts as outside.
        const fs::path resolved = fs::weakly_canonical(candidate, error);
        ok = !error && inside(resolved);
    }
    if (ok)
        return;
    fprintf(stderr, "ESCAPE: %.*s gave %.*s, outside %s\n", static_cast<int>(what.size()), what.data(),
            static_cast<int>(path.size()), path.data(), root.c_str());
    std::abort();
}

// The options are set before the services start. The fixed start time and seed serve
// repeatability: the same input should meet the same clock and random numbers when replayed.
SteppedRun::SteppedRun() {
    Engine::EndRun();
    Engine::LaunchOptions options;
    options.contentFolder = Folders().content;
    options.dataFolder = Folders().data;
    options.startTime = "2026-03-05T10:00:00";
    options.seed = 1;
    options.stepped = true;
    Engine::SetLaunchOptions(std::move(options));
    Engine::StartEngineServices();
    // The game's lines tell nothing a report would, and millions of them slow the run; replaying one input, they
    // are shown with FUZZ_LOG=1.
    if (std::getenv("FUZZ_LOG"))
        SetEngineLogOutput([](Engine::LogKind, std::string_view line) {
            fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
    else
        SetEngineLogOutput([](Engine::LogKind, std::string_view) {});
}

SteppedRun::~SteppedRun() {
    Engine::Application::TearDown();
    Engine::EndRun();
}

void SteppedRun::Frames(int count) {
    for (int frame = 0; frame < count; ++frame)
        Engine::FrameLoop::RunFrame();
}

// A view into the fuzzer's buffer, without a closing zero and valid only during the current input;
// whoever keeps the text must copy it.
std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Empty input gives kind 0 and no text, so the first byte is read only when there is one. With a
// count of 30, a first byte of 200 picks kind 200 % 30 = 20. The count must not be zero.
Chosen Choose(const std::uint8_t* data, std::size_t size, std::size_t count) {
    if (size == 0)
        return {0, {}};
    return {data[0] % count, AsText(data + 1, size - 1)};
}

}  // namespace Reelplot::Fuzzing
