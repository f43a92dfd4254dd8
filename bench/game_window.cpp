// Runs the real game in a window at 1920 × 1080, on an X server of its own, entering its first chapter by itself with
// the boot splash off, where the chapter's first clip is a 1920 × 1080, 30 fps test clip that opens on a second of
// plain green; and ffplay showing the same clip in a window of the same size on a server alike. Each screen is watched
// from outside the program, the same way for both, and the report gives, each beside its reference:
// - the time from starting the program to the first green picture on its screen, beside the waits that the game's
//   start-up makes on purpose plus twice ffplay's time;
// - the processor time the whole process (every thread) takes over 8 s of the clip, from 2 s after its first picture,
//   under the in-play screen, beside ffplay's over the same stretch;
// - the most memory the process held resident by then, beside 1.25 times ffplay's.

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
constexpr int width = 1920;
constexpr int height = 1080;
constexpr int rounds = 4;
constexpr auto settleTime = std::chrono::seconds(2);
constexpr auto measuredTime = std::chrono::seconds(8);
/// The waits the start-up makes on purpose: once the chapter list is ready the direct entry lets a frame pass, and
/// the chapter entry plays the first node half a second after it has loaded the chapter.
constexpr double startUpWaitMilliseconds = 1000.0 / 60 + 500;
constexpr double allowedMemoryShare = 1.25;

struct Watched {
    double firstPictureMilliseconds = 0;
    double cpuMilliseconds = 0;
    double peakMegabytes = 0;
};

/// Starts a program on a screen of its own and watches it: the time to its first green picture, then its processor
/// time over the measured stretch and its peak memory.
Watched Watch(const std::vector<std::string>& arguments) {
    std::string folder = (fs::temp_directory_path() / "reelplot-screen-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("cannot make a folder for the screen");
    Watched watched;
    {
        Testing::VirtualDisplay display(width, height, folder);
        if (!display.IsReady())
            throw std::runtime_error(display.Failure());
        const Bench::ScreenWatch screen(folder + "/Xvfb_screen0");
        const auto start = Clock::now();
        Bench::Child program(arguments, {"DISPLAY=" + display.Name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
        while (!screen.ShowsGreen()) {
            if (Clock::now() - start > std::chrono::seconds(30) || !program.Running())
                throw std::runtime_error(arguments.front() + " showed no picture of the clip");
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const auto firstPicture = Clock::now();
        watched.firstPictureMilliseconds = std::chrono::duration<double, std::milli>(firstPicture - start).count();
        std::this_thread::sleep_until(firstPicture + settleTime);
        const double before = program.CpuSeconds();
        std::this_thread::sleep_until(firstPicture + settleTime + measuredTime);
        watched.cpuMilliseconds = (program.CpuSeconds() - before) * 1000;
        watched.peakMegabytes = program.PeakMegabytes();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return watched;
}

struct Comparison {
    Watched game;
    Watched ffplay;
};

void Add(Watched& sum, const Watched& run) {
    sum.firstPictureMilliseconds += run.firstPictureMilliseconds / rounds;
    sum.cpuMilliseconds += run.cpuMilliseconds / rounds;
    sum.peakMegabytes += run.peakMegabytes / rounds;
}

/// Both programs, in turns, so that a change in the machine's load falls on both alike.
const Comparison& Measured() {
    static const Comparison comparison = [] {
        const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "reelplot";
        if (!fs::exists(game))
            throw std::runtime_error("the game is not built beside the benchmark");
        const Bench::TestClip clip(width, height, 30, 14, 1);
        Comparison measured;
        for (int round = 0; round < rounds; ++round) {
            const Bench::GameContent content(sampleFolder, {.firstClip = clip.Path()});
            Add(measured.game, Watch({game.string(), "--content", content.Content(), "--data", content.Data(), "--size",
                                      std::to_string(width) + "x" + std::to_string(height)}));
            Add(measured.ffplay, Watch({"ffplay", "-loglevel", "error", "-x", std::to_string(width), "-y",
                                        std::to_string(height), clip.Path()}));
        }
        return measured;
    }();
    return comparison;
}

/// The measurement, or an error on the benchmark's line of the report.
const Comparison* MeasuredOrSkipped(benchmark::State& state) {
    try {
        return &Measured();
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return nullptr;
    }
}

void LaunchToFirstStoryPicture(benchmark::State& state) {
    const Comparison* found = MeasuredOrSkipped(state);
    if (!found)
        return;
    const Comparison& measured = *found;
    for (auto iteration : state) {
        (void)iteration;
        state.SetIterationTime(measured.game.firstPictureMilliseconds / 1000);
    }
    state.counters["ffplay_ms"] = measured.ffplay.firstPictureMilliseconds;
    state.counters["start_up_waits_ms"] = startUpWaitMilliseconds;
    state.counters["reference"] = startUpWaitMilliseconds + 2 * measured.ffplay.firstPictureMilliseconds;
}

void ClipUnderInPlayScreen(benchmark::State& state) {
    const Comparison* found = MeasuredOrSkipped(state);
    if (!found)
        return;
    const Comparison& measured = *found;
    for (auto iteration : state) {
        (void)iteration;
        state.SetIterationTime(measured.game.cpuMilliseconds / 1000);
    }
    state.counters["share_of_a_core_percent"] =
        measured.game.cpuMilliseconds / std::chrono::duration<double, std::milli>(measuredTime).count() * 100;
    state.counters["reference"] = measured.ffplay.cpuMilliseconds;
    state.counters["peak_memory_mib"] = measured.game.peakMegabytes;
    state.counters["peak_memory_mib_reference"] = allowedMemoryShare * measured.ffplay.peakMegabytes;
}

BENCHMARK(LaunchToFirstStoryPicture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(ClipUnderInPlayScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace Reelplot
