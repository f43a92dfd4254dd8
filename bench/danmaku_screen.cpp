// Plays the real game on the sample's content, enters the first chapter and, while its clips play, keeps the screen
// full of bullet comments: the display's limit of them on screen, of every kind, with a long stored list for each
// node walked every frame. Each frame's work on the main thread is taken as that thread's processor time, the
// drawing left out, so that other work on a busy machine does not count; the figure is the 99th percentile of those
// times, beside a quarter of the 60 Hz frame budget. The same run without comments gives the game's own share.

#include "app/game_host.h"
#include "bench/game/game_start.h"
#include "engine/media/video_player.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "menus/chapter_select_controller.h"
#include "online/danmaku_manager.h"
#include "progress/chapter_manager.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

namespace fs = std::filesystem;

constexpr const char* sampleFolder = REELPLOT_SAMPLE_FOLDER;
constexpr double budgetMilliseconds = 1000.0 / 60 / 4;
constexpr int measuredFrames = 600;
/// Comments stored for the playing node, walked every frame; their times lie past the clip's end.
constexpr int storedComments = 2000;
constexpr const char* kinds[] = {"Scroll", "Reverse", "Scroll", "Top", "Scroll", "Bottom"};
constexpr const char* colours[] = {"White", "Red", "Yellow", "Cyan", "Pink", "Green"};

class SampleData {
public:
    SampleData() : folder(fs::temp_directory_path() / ("reelplot-danmaku-screen-" + std::to_string(getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
    }
    SampleData(const SampleData&) = delete;
    SampleData& operator=(const SampleData&) = delete;
    ~SampleData() { fs::remove_all(folder); }

    std::string Data() const { return (folder / "data").string(); }

private:
    fs::path folder;
};

using Bench::Frames;

/// The display once the first clip plays, or an error.
DanmakuManager& PlayTheFirstClip(GameHost& game) {
    // As a tap on the chapter's tile: the selection screen shows the story player and enters the chapter.
    ChapterManager* chapters = ChapterManager::Instance();
    // The chapters wait behind the story collections, which open them as a tap on the first collection would.
    ChapterSelectController* selection = FindObjectOfType<ChapterSelectController>(true);
    ChapterData* chapter = chapters ? chapters->GetChapter("Chapter1") : nullptr;
    if (!selection || !chapter)
        throw std::runtime_error("the first chapter is not offered");
    selection->Object().SetActive(true);
    selection->OnChapterSelected(*chapter);
    for (int frame = 0; frame < 600; ++frame) {
        game.Frame();
        DanmakuManager* display = DanmakuManager::Instance();
        if (display && display->videoPlayer && display->videoPlayer->IsPlaying() &&
            display->CurrentVideoNodeId() != "default")
            return *display;
    }
    DanmakuManager* display = DanmakuManager::Instance();
    throw std::runtime_error("no clip plays with comments over it: node " +
                             (display ? display->CurrentVideoNodeId() : std::string("none")) + ", player " +
                             (display && display->videoPlayer ? "set" : "unset"));
}

DanmakuData Comment(int index, const std::string& node, float timestamp) {
    DanmakuData danmaku;
    danmaku.content = "第" + std::to_string(index) + "条弹幕，雨下得正大";
    danmaku.videoNodeId = node;
    danmaku.timestamp = timestamp;
    danmaku.userId = "viewer_" + std::to_string(index % 40);
    danmaku.userName = "观众";
    danmaku.type = kinds[index % std::size(kinds)];
    danmaku.color = colours[index % std::size(colours)];
    return danmaku;
}

/// Milliseconds of processor time the calling thread has used.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// When the drawing of the current frame began and ended, in the main thread's time: hooks at the end of the layout
/// step and after the screen's own drawing, which the game added before.
struct DrawingTimes {
    double start = 0;
    double end = 0;
};

DrawingTimes& WatchDrawing() {
    static DrawingTimes times;
    FrameLoop::AddStep(FrameStep::Layout, [] { times.start = ThreadMilliseconds(); });
    FrameLoop::AddStep(FrameStep::Draw, [] { times.end = ThreadMilliseconds(); });
    return times;
}

void DanmakuScreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const bool comments = state.range(0) != 0;
    for (auto _ : state) {
        SampleData data;
        const std::unique_ptr<GameHost> host = Bench::StartGame(sampleFolder, data.Data());
        GameHost& game = *host;
        const DrawingTimes& drawing = WatchDrawing();
        game.Start();
        Frames(game, 180);
        DanmakuManager& display = PlayTheFirstClip(game);
        std::vector<double> frames;
        std::string node;
        int onScreen = 0;
        int next = 0;
        for (int frame = 0; frame < measuredFrames; ++frame) {
            // Each clip comes with a long list of its own, walked every frame.
            if (comments && display.CurrentVideoNodeId() != node) {
                node = display.CurrentVideoNodeId();
                display.HandleDanmakuReceived(Comment(next++, node, 0));  // The node's list is made.
                std::vector<DanmakuData>& stored = display.GetDanmakusForVideoNode(node);
                for (int index = 0; index < storedComments; ++index)
                    stored.push_back(Comment(index, node, 3600 + static_cast<float>(index)));
            }
            const double start = ThreadMilliseconds();
            // As the comments of a crowded clip would come, in the frame: the screen is kept at the display's limit.
            const int limit = comments ? static_cast<int>(display.maxDanmakuCount) : 0;
            for (int added = 0; added < limit && display.ActiveDanmakuCount() < limit; ++added)
                display.HandleDanmakuReceived(Comment(next++, node, 0));
            game.Frame();
            onScreen += display.ActiveDanmakuCount();
            const double whole = ThreadMilliseconds() - start;
            const double drawn = drawing.end > drawing.start ? drawing.end - drawing.start : 0;
            frames.push_back(whole - drawn);
        }
        std::sort(frames.begin(), frames.end());
        const double percentile = frames[static_cast<std::size_t>(std::ceil(frames.size() * 0.99)) - 1];
        state.SetIterationTime(percentile / 1000);
        state.counters["reference"] = budgetMilliseconds;
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["worst_ms"] = frames.back();
        state.counters["comments_on_screen"] = static_cast<double>(onScreen) / measuredFrames;
        state.counters["comments_made"] = next;
        game.Quit();
    }
}

// 0: the same clips without comments; 1: with the screen full of them.
BENCHMARK(DanmakuScreen)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Reelplot
