// Plays a 1 s clip of 30 pictures looping in real time in a headless window, through three seams, and reports the
// time the pictures shown cover (a picture's span each) beside the time played: a loop that drops a picture at its
// seam shows less than it plays.

#include "bench/support/bench_tools.h"
#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/media/media_services.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/render/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Reelplot::Engine {
namespace {

constexpr int clipRate = 30;
constexpr int seams = 3;

struct Passes {
    int pictures = 0;
    std::int64_t expected = 0;
    /// Pictures that came after one of a later number: the seams the pictures went through.
    int wraps = 0;
    /// Pictures missing where a pass ends or begins, and within a pass.
    std::int64_t missedAtSeams = 0;
    std::int64_t missedWithin = 0;
    int loopPoints = 0;
};

/// Counts the pictures shown from the first one until the loop's third seam has passed, and the pictures due meanwhile.
Passes PlayThroughSeams(const std::string& path) {
    LaunchOptions options;
    options.screenWidth = 640;
    options.screenHeight = 360;
    SetLaunchOptions(options);
    Passes passes;
    {
        Window window(WindowSettings{"bench", 640, 360, true});
        StartMediaServices();
        RenderTexture& shown = RenderTexture::New(640, 360);
        shown.Create();
        auto& player = GameObject::Create("Video").AddComponent<VideoPlayer>();
        player.SetClip(VideoClip::FromFile(path));
        player.SetTargetTexture(&shown);
        player.SetLooping(true);
        player.SetSkipOnDrop(true);
        std::int64_t lastFrame = -1;
        bool done = false;
        player.frameReady.Add(nullptr, [&](VideoPlayer&, std::int64_t frame) {
            if (done)
                return;
            ++passes.pictures;
            if (frame < lastFrame) {
                ++passes.wraps;
                passes.missedAtSeams += (clipRate - 1 - lastFrame) + frame;
            } else if (frame > lastFrame + 1) {
                (lastFrame < 0 ? passes.missedAtSeams : passes.missedWithin) += frame - lastFrame - 1;
            }
            lastFrame = frame;
        });
        player.loopPointReached.Add(nullptr, [&](VideoPlayer&) { ++passes.loopPoints; });

        player.Play();
        using Clock = std::chrono::steady_clock;
        const auto limit = Clock::now() + std::chrono::seconds(seams + 5);
        auto next = Clock::now();
        // Through three seams and a few pictures into the fourth pass, so that each seam has pictures on both sides.
        while (Clock::now() < limit && !(passes.wraps >= seams && lastFrame >= 5)) {
            FrameLoop::RunFrame();
            next += std::chrono::microseconds(1'000'000 / 60);
            std::this_thread::sleep_until(next);
        }
        done = true;
        passes.expected = std::int64_t{passes.wraps} * clipRate + lastFrame + 1;
        Application::TearDown();
    }
    EndRun();
    return passes;
}

const Bench::TestClip& Clip() {
    static const Bench::TestClip clip(640, 360, clipRate, 1);
    return clip;
}

void VideoLoopSeam(benchmark::State& state) {
    Passes passes;
    for (auto iteration : state) {
        (void)iteration;
        passes = PlayThroughSeams(Clip().Path());
        state.SetIterationTime(static_cast<double>(passes.pictures) / clipRate);
    }
    state.counters["pictures"] = passes.pictures;
    state.counters["expected_pictures"] = static_cast<double>(passes.expected);
    state.counters["seams"] = passes.wraps;
    state.counters["loop_points"] = passes.loopPoints;
    state.counters["missed_at_seams"] = static_cast<double>(passes.missedAtSeams);
    state.counters["missed_within"] = static_cast<double>(passes.missedWithin);
    state.counters["reference"] = static_cast<double>(passes.expected) / clipRate * 1000;
}

BENCHMARK(VideoLoopSeam)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace Reelplot::Engine
