// Plays a 1920 x 1080 clip at 30 pictures a second for 10 s in real time, decoded and uploaded in a window, and
// reports the CPU seconds that took beside those of the ffmpeg tool decoding the same clip, with how far the pictures
// strayed from the sound. A second run also draws each new picture on a 1280 x 720 screen and presents it, as the game
// shows a video, beside ffplay showing the same clip at that size. Both programs draw on an X server of the bench's
// own, whose screen is just that size, so that both windows really are 1280 x 720 and really present. Without Xvfb
// both fall back to SDL's offscreen driver, which the report names: there ffplay keeps drawing at the size it first
// opened its window with, and presenting costs neither program anything, so the figures are not a fair match.

#include "bench/support/bench_tools.h"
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
#include "support/virtual_display.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Reelplot::Engine {
namespace {

constexpr int clipSeconds = 10;
constexpr int clipRate = 30;

/// Where both programs draw: an X server of the bench's own for the whole process (SDL keeps the video driver it
/// started with), or SDL's offscreen driver when none can start.
class Screen {
public:
    Screen() {
        display = std::make_unique<Testing::VirtualDisplay>(1280, 720);
        if (!display->IsReady()) {
            std::cerr << display->Failure() << ": the video runs fall back to SDL's offscreen driver\n";
            display.reset();
            return;
        }
        setenv("DISPLAY", display->Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    bool IsReal() const { return display != nullptr; }

    /// What to set for a program to draw here.
    std::vector<std::string> Environment() const {
        if (display)
            return {"DISPLAY=" + display->Name(), "SDL_VIDEODRIVER=x11"};
        return {"SDL_VIDEODRIVER=offscreen"};
    }

    std::string Label() const { return display ? "x11 on Xvfb" : "offscreen fallback, no Xvfb"; }

private:
    std::unique_ptr<Testing::VirtualDisplay> display;
};

const Screen& TheScreen() {
    static const Screen screen;
    return screen;
}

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
        Window window(WindowSettings{"bench", 1280, 720, !TheScreen().IsReal()});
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

        const double cpuBefore = Bench::OwnCpuSeconds();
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
        result.cpuSeconds = Bench::OwnCpuSeconds() - cpuBefore;
        Application::TearDown();
    }
    EndRun();
    return result;
}

const Bench::TestClip& Clip() {
    static const Bench::TestClip clip(1920, 1080, clipRate, clipSeconds);
    return clip;
}

void VideoPlayback(benchmark::State& state) {
    const std::string& clip = Clip().Path();
    // Decoding alone is held against the ffmpeg tool's decoding; showing the clip, against ffplay showing it in a
    // window of the same size on the same screen.
    const bool drawn = state.range(0) != 0;
    const Screen& screen = TheScreen();
    std::vector<std::string> reference = {"ffmpeg", "-nostdin", "-loglevel", "error", "-i", clip, "-f", "null", "-"};
    if (drawn) {
        reference = {"env"};
        for (const std::string& setting : screen.Environment())
            reference.push_back(setting);
        for (const char* argument :
             {"SDL_AUDIODRIVER=dummy", "ffplay", "-loglevel", "error", "-autoexit", "-x", "1280", "-y", "720"})
            reference.emplace_back(argument);
        reference.push_back(clip);
    }
    const double referenceSeconds = Bench::RunProgram(reference);
    state.SetLabel(screen.Label());
    for (auto iteration : state) {
        (void)iteration;
        const Playback playback = PlayInRealTime(clip, drawn);
        state.SetIterationTime(playback.cpuSeconds);
        state.counters["picture_drift_ms"] = playback.drift * 1000;
        state.counters["pictures"] = playback.pictures;
        state.counters["skipped"] = playback.skipped;
    }
    state.counters["reference"] = referenceSeconds * 1000;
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
