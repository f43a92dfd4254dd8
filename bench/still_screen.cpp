// Opens the real game on the sample's content in a window on an X server of its own, brings it to a screen where
// nothing moves, waits until its screen has rested for 3 s, and reports the processor time the whole process (every
// thread) takes over the next 10 s, beside the 3% of a core that a still screen may cost. Two screens of the whole
// game:
// - the title menu, without the looping clip behind it;
// - the in-play screen, paused by opening the checkpoint panel (Tab) over the chapter's first clip.

#include "bench/support/bench_tools.h"
#include "bench/support/game_content.h"
#include "bench/support/screen_watch.h"
#include "support/virtual_display.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Reelplot {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* sampleFolder = REELPLOT_SAMPLE_FOLDER;
constexpr int width = 1280;
constexpr int height = 720;
constexpr int measuredSeconds = 10;
constexpr double allowedShareOfACore = 0.03;

fs::path Game() {
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "reelplot";
    if (!fs::exists(game))
        throw std::runtime_error("the game is not built beside the benchmark");
    return game;
}

/// A folder for the screen's file, removed with it.
struct ScreenFolder {
    std::string path = (fs::temp_directory_path() / "reelplot-still-XXXXXX").string();

    ScreenFolder() {
        if (!mkdtemp(path.data()))
            throw std::runtime_error("cannot make a folder for the screen");
    }
    ScreenFolder(const ScreenFolder&) = delete;
    ScreenFolder& operator=(const ScreenFolder&) = delete;
    ~ScreenFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

/// Waits until the screen has not changed for `quiet`: start-up (fonts, the first layout, loading) and a panel's
/// opening are not what a still screen costs.
void WaitUntilStill(const Bench::Child& reelplot, const Bench::ScreenWatch& screen) {
    constexpr auto quiet = std::chrono::seconds(3);
    const auto start = Clock::now();
    std::size_t seen = screen.Fingerprint();
    auto since = Clock::now();
    while (seen == 0 || Clock::now() - since < quiet) {
        if (Clock::now() - start > std::chrono::seconds(60) || !reelplot.Running())
            throw std::runtime_error("the game's screen did not come to rest within 60 s");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (const std::size_t now = screen.Fingerprint(); now != seen)
            seen = now, since = Clock::now();
    }
}

/// Starts the game on the content, lets `bringToStill` bring it to its still screen, waits until the screen rests,
/// then measures.
template <class BringToStill>
void Measure(benchmark::State& state, const Bench::GameContentChanges& changes, BringToStill bringToStill) {
    for (auto iteration : state) {
        (void)iteration;
        const Bench::GameContent content(sampleFolder, changes);
        const ScreenFolder folder;
        Testing::VirtualDisplay display(width, height, folder.path);
        if (!display.IsReady())
            throw std::runtime_error(display.Failure());
        const std::vector<std::string> environment{"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11",
                                                   "SDL_AUDIODRIVER=dummy"};
        Bench::Child reelplot({Game().string(), "--content", content.Content(), "--data", content.Data(), "--size",
                               std::to_string(width) + "x" + std::to_string(height)},
                              environment);
        const Bench::ScreenWatch screen(folder.path + "/Xvfb_screen0");
        bringToStill(reelplot, screen, display.Name());
        WaitUntilStill(reelplot, screen);
        const double before = reelplot.CpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(measuredSeconds));
        if (!reelplot.Running())
            throw std::runtime_error("the game ended on its own");
        const double used = reelplot.CpuSeconds() - before;
        state.SetIterationTime(used);
        state.counters["share_of_a_core_percent"] = used / measuredSeconds * 100;
    }
    state.counters["reference"] = allowedShareOfACore * measuredSeconds * 1000;
}

void MeasureOrSkip(benchmark::State& state, auto measure) {
    try {
        measure();
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

void StillTitleMenu(benchmark::State& state) {
    MeasureOrSkip(state, [&] {
        Measure(state, {.startScene = "MainMenu", .menuBackdrop = false, .directEntry = false},
                [](const Bench::Child&, const Bench::ScreenWatch&, const std::string&) {});
    });
}

void StillInPlayScreenPaused(benchmark::State& state) {
    MeasureOrSkip(state, [&] {
        const Bench::TestClip clip(width, height, 30, 60, 1);
        Measure(state, {.firstClip = clip.Path()},
                [](const Bench::Child& reelplot, const Bench::ScreenWatch& screen, const std::string& display) {
                    const auto start = Clock::now();
                    while (!screen.ShowsGreen()) {
                        if (Clock::now() - start > std::chrono::seconds(30) || !reelplot.Running())
                            throw std::runtime_error("the game showed no picture of the first clip");
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                    // Tab under the pointer, as a player opens the panel.
                    Bench::RunProgram({"env", "DISPLAY=" + display, "xdotool", "mousemove", std::to_string(width / 2),
                                       std::to_string(height / 2), "key", "Tab"});
                });
    });
}

BENCHMARK(StillTitleMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(StillInPlayScreenPaused)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace Reelplot
