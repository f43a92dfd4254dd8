// Plays a 1920 x 1080 clip at 30 pictures a second for 10 s in real time, decoded and uploaded in a headless window,
// and reports the CPU seconds that took beside those of the ffmpeg tool decoding the same clip, with how far the
// pictures strayed from the sound. A second run also draws each new picture on a 1280 x 720 screen, as the game shows
// a video, beside ffplay showing the same clip at that size; in a headless window both draw on the processor.

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/media/media_services.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Reelplot::Engine {
namespace {

constexpr int clipSeconds = 10;
constexpr int clipRate = 30;

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// Runs a program (no shell) with its output discarded; returns the CPU seconds it took, or throws when it fails.
double Run(const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(child, &status, 0, &usage) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments.front() + " failed");
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

/// A folder with the clip, removed at the end.
struct ClipFolder {
    std::filesystem::path folder;
    std::string clip;

    ClipFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelplot-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the clip");
        folder = pattern;
        clip = (folder / "clip.mp4").string();
        Run({"ffmpeg",
             "-nostdin",
             "-y",
             "-loglevel",
             "error",
             "-f",
             "lavfi",
             "-i",
             "testsrc2=size=1920x1080:rate=" + std::to_string(clipRate) + ":duration=" + std::to_string(clipSeconds),
             "-f",
             "lavfi",
             "-i",
             "sine=frequency=440:sample_rate=48000:duration=" + std::to_string(clipSeconds),
             "-c:v",
             "libx264",
             "-preset",
             "veryfast",
             "-pix_fmt",
             "yuv420p",
             "-c:a",
             "aac",
             "-ac",
             "2",
             clip});
    }
    ~ClipFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

struct Playback {
    double cpuSeconds = 0;
    /// The farthest the picture shown was from the one due at the sound's time, in seconds.
    double drift = 0;
    int pictures = 0;
    int skipped = 0;
};

Playback PlayInRealTime(const std::string& path, bool draw) {
    LaunchOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 720;
    SetLaunchOptions(options);
    Playback result;
    {
        Window window(WindowSettings{"bench", 1280, 720, true});
        StartMediaServices();
        RenderTexture& shown = RenderTexture::New(1920, 1080);
        shown.Create();
        auto& player = GameObject::Create("Video").AddComponent<VideoPlayer>();
        player.SetClip(VideoClip::FromFile(path));
        player.SetTargetTexture(&shown);
        bool ended = false;
        std::int64_t lastFrame = -1;
        player.loopPointReached.Add(nullptr, [&](VideoPlayer&) { ended = true; });
        player.frameReady.Add(nullptr, [&](VideoPlayer&, std::int64_t frame) {
            ++result.pictures;
            if (lastFrame >= 0 && frame > lastFrame + 1)
                result.skipped += static_cast<int>(frame - lastFrame - 1);
            lastFrame = frame;
        });
        // As the game's canvas does, the screen is drawn again only when the picture changed.
        std::uint64_t drawnVersion = 0;
        FrameLoop::AddStep(FrameStep::Draw, [&] {
            if (!draw || shown.Version() == drawnVersion)
                return;
            drawnVersion = shown.Version();
            Renderer& graphics = window.Graphics();
            graphics.BeginFrame();
            DrawRenderTexture(graphics, Quad::FromRect({0, 0, 1280, 720}), shown);
            graphics.EndFrame();
            window.Present();
        });

        const double cpuBefore = OwnCpuSeconds();
        player.Play();
        using Clock = std::chrono::steady_clock;
        const auto limit = Clock::now() + std::chrono::seconds(clipSeconds * 2);
        auto next = Clock::now();
        while (!ended && Clock::now() < limit) {
            FrameLoop::RunFrame();
            if (player.IsPlaying() && lastFrame >= 0) {
                // The picture due at the sound's time starts at most one picture's span before it.
                const double sinceShown = player.Time() - static_cast<double>(lastFrame) / clipRate;
                result.drift = std::max({result.drift, -sinceShown, sinceShown - 1.0 / clipRate});
            }
            next += std::chrono::microseconds(1'000'000 / 60);
            std::this_thread::sleep_until(next);
        }
        result.cpuSeconds = OwnCpuSeconds() - cpuBefore;
        Application::TearDown();
    }
    EndRun();
    return result;
}

const ClipFolder& Clip() {
    static const ClipFolder clip;
    return clip;
}

void VideoPlayback(benchmark::State& state) {
    const std::string& clip = Clip().clip;
    // Decoding alone is held against the ffmpeg tool's decoding; showing the clip, against ffplay showing it in a
    // window of the same size on the same video driver.
    const bool drawn = state.range(0) != 0;
    const double reference = drawn ? Run({"env", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ffplay",
                                          "-loglevel", "error", "-autoexit", "-x", "1280", "-y", "720", clip})
                                   : Run({"ffmpeg", "-nostdin", "-loglevel", "error", "-i", clip, "-f", "null", "-"});
    for (auto iteration : state) {
        (void)iteration;
        const Playback playback = PlayInRealTime(clip, drawn);
        state.SetIterationTime(playback.cpuSeconds);
        state.counters["picture_drift_ms"] = playback.drift * 1000;
        state.counters["pictures"] = playback.pictures;
        state.counters["skipped"] = playback.skipped;
    }
    state.counters["reference"] = reference * 1000;
}

BENCHMARK(VideoPlayback)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
}  // namespace Reelplot::Engine
