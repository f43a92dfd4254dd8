// Plays the whole game on the sample's content in real time, in a headless window, entering its first chapter by
// itself, and measures the switch from the chapter's first clip to the one after it, which the playback preloaded:
// the time from the last picture of the first clip to the first picture of the next, the frames in between in which
// the screen showed no picture (black), and whether the preload had opened the next clip and decoded its first
// picture before the switch came. The reference is the 100 ms allowed.

#include "app/game_host.h"
#include "bench/game/game_start.h"
#include "bench/support/game_content.h"
#include "engine/media/video_player.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/view/story_player_view.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace Reelplot {
namespace {

constexpr const char* sampleFolder = REELPLOT_SAMPLE_FOLDER;
/// Seconds of the first clip played before its end, so that a run does not wait through all of it.
constexpr float tailSeconds = 1.5f;

struct Switch {
    double gapMilliseconds = 0;
    int blackFrames = 0;
    /// The preload slot held the next clip while the first played.
    bool preloaded = false;
    /// The next clip was prepared ahead, its first picture decoded, while the first played.
    bool decodedAhead = false;
};

/// The picture shows nothing: the surface or the display is hidden or black, or its texture holds no picture.
bool ShowsBlack(const StoryPlayerView& view) {
    const RawImage* display = view.videoDisplay.Get();
    const CanvasGroup* surface = view.videoContainer.Get();
    const RenderTexture* texture = display ? display->GetRenderTexture() : nullptr;
    return !display || !surface || !display->Object().ActiveInHierarchy() || !display->IsEnabled() ||
           display->GetColor() != Color::White() || surface->Alpha() < 1 || !texture || !texture->CurrentTexture();
}

Switch MeasureSwitch() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Bench::GameContent content(sampleFolder, {});
    Switch measured;
    const std::unique_ptr<GameHost> host = Bench::StartGame(content.Content(), content.Data(), false);
    GameHost& game = *host;
    game.Start();

    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> lastPictureOfFirst;
    std::optional<Clock::time_point> firstPictureOfNext;
    StoryPlayer* player = nullptr;
    StoryPlayerView* view = nullptr;
    VideoPlaybackHandler* video = nullptr;
    std::string first;
    std::string next;
    bool sought = false;
    const auto limit = Clock::now() + std::chrono::seconds(30);
    auto frameDue = Clock::now();
    while (Clock::now() < limit && !firstPictureOfNext) {
        game.Frame();
        frameDue += std::chrono::microseconds(1'000'000 / 60);
        std::this_thread::sleep_until(frameDue);
        if (!view) {
            // The chapter's first clip plays: the pictures of the engine's player are watched from now on.
            player = FindObjectOfType<StoryPlayer>(true);
            view = FindObjectOfType<StoryPlayerView>(true);
            video = FindObjectOfType<VideoPlaybackHandler>(true);
            if (!player || !view || !video || !player->storyData || player->currentNodeId.empty() ||
                !view->videoPlayer || !view->videoPlayer->IsPlaying()) {
                view = nullptr;
                continue;
            }
            first = player->currentNodeId;
            const VideoNode* node = player->storyData->FindNode<VideoNode>(first);
            if (!node || node->nextNodeIds.empty())
                throw std::runtime_error("the chapter does not open on a clip with a clip after it");
            next = node->nextNodeIds.front();
            view->videoPlayer->frameReady.Add(nullptr, [&](VideoPlayer&, std::int64_t) {
                if (player->currentNodeId == first)
                    lastPictureOfFirst = Clock::now();
                else if (player->currentNodeId == next && !firstPictureOfNext)
                    firstPictureOfNext = Clock::now();
            });
        }
        VideoPlayer& engine = *view->videoPlayer;
        if (!sought && video->lastPlayedNodeId == first && engine.Length() > tailSeconds) {
            engine.SetTime(engine.Length() - tailSeconds);
            sought = true;
        }
        if (lastPictureOfFirst && ShowsBlack(*view))
            ++measured.blackFrames;
        if (player->currentNodeId == first) {
            const bool slotHoldsNext = video->preloadedNextNodeId == next;
            const VideoPlayer* ahead = video->preloadPlayer.Get();
            measured.preloaded = measured.preloaded || slotHoldsNext;
            measured.decodedAhead = measured.decodedAhead || (slotHoldsNext && ahead && ahead->IsPrepared() &&
                                                              static_cast<bool>(ahead->CurrentTexture()));
        }
    }
    if (!lastPictureOfFirst || !firstPictureOfNext)
        throw std::runtime_error("the second clip showed no picture within 30 s");
    measured.gapMilliseconds =
        std::chrono::duration<double, std::milli>(*firstPictureOfNext - *lastPictureOfFirst).count();
    game.Quit();
    return measured;
}

void VideoClipSwitch(benchmark::State& state) {
    Switch worst;
    int blackFrames = 0;
    bool allPreloaded = true;
    bool allDecodedAhead = true;
    for (auto iteration : state) {
        (void)iteration;
        const Switch measured = MeasureSwitch();
        state.SetIterationTime(measured.gapMilliseconds / 1000);
        worst.gapMilliseconds = std::max(worst.gapMilliseconds, measured.gapMilliseconds);
        blackFrames += measured.blackFrames;
        allPreloaded = allPreloaded && measured.preloaded;
        allDecodedAhead = allDecodedAhead && measured.decodedAhead;
    }
    state.counters["worst_gap_ms"] = worst.gapMilliseconds;
    state.counters["black_frames"] = blackFrames;
    state.counters["preloaded"] = allPreloaded ? 1 : 0;
    state.counters["first_picture_decoded_ahead"] = allDecodedAhead ? 1 : 0;
    state.counters["reference"] = 100;
    // The report prints the time alone; what the switch must also show goes beside it, on the error stream.
    fmt::print(stderr,
               "video clip switch: worst gap {:.1f} ms (at most 100), black frames {}, next clip preloaded {}, "
               "its first picture decoded ahead {}\n",
               worst.gapMilliseconds, blackFrames, allPreloaded ? "yes" : "no", allDecodedAhead ? "yes" : "no");
}

BENCHMARK(VideoClipSwitch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace Reelplot
