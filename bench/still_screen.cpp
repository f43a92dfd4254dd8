// Opens the real game in a window on an X server of its own, lets it settle on its first screen, and reports the
// processor time the whole process (every thread) takes over the next 10 s while nothing moves, beside the 3% of a
// core that a still screen may cost.

#include "bench/support/bench_tools.h"
#include "support/virtual_display.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Reelplot {
namespace {

constexpr int measuredSeconds = 10;
constexpr double allowedShareOfACore = 0.03;

/// A content folder with nothing of its own, so that the game shows its built-in first screen, and a data folder.
struct Folders {
    std::filesystem::path root;

    Folders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelplot-still-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder");
        root = pattern;
        std::filesystem::create_directories(root / "content" / "resources");
        std::filesystem::create_directories(root / "data");
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;
    ~Folders() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

void StillScreen(benchmark::State& state) {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "reelplot";
    if (!std::filesystem::exists(game)) {
        state.SkipWithError("the game is not built beside the benchmark");
        return;
    }
    for (auto iteration : state) {
        (void)iteration;
        Testing::VirtualDisplay display(1280, 720);
        if (!display.IsReady())
            throw std::runtime_error(display.Failure());
        Folders folders;
        Bench::Child reelplot({game.string(), "--content", (folders.root / "content").string(), "--data",
                               (folders.root / "data").string(), "--size", "1280x720"},
                              {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        // Start-up (fonts, the first layout, loading) is not what a still screen costs.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        if (!reelplot.Running()) {
            state.SkipWithError("the game ended on its own");
            return;
        }
        const double before = reelplot.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(measuredSeconds));
        const double used = reelplot.CpuSeconds() - before;
        state.SetIterationTime(used);
        state.counters["share_of_a_core_percent"] = used / measuredSeconds * 100;
    }
    state.counters["reference"] = allowedShareOfACore * measuredSeconds * 1000;
}

BENCHMARK(StillScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace Reelplot
