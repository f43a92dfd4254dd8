// Plays the sample game's first chapter in real time, in a headless window, through the story player's own video
// playback, node processing and routing, and measures the switch from its first clip to the one after it, which
// the playback preloaded: the time from the last picture of the first clip to the first picture of the next, and
// the frames in between in which the screen showed no picture (black), and whether the preload had opened the next
// clip and decoded its first picture before the switch came. The reference is the 100 ms allowed.

#include "bench/support/bench_tools.h"
#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/media/media_services.h"
#include "engine/media/video_player.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/ui_screen.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/node_playback_handler.h"
#include "player/jump_manager.h"
#include "player/node_processing_handler.h"
#include "player/node_routing_handler.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/view/story_player_view.h"
#include "story/json_loader.h"
#include "story/variable_manager.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace Reelplot {
namespace {

constexpr const char* sampleFolder = REELPLOT_SAMPLE_FOLDER;
constexpr const char* chapterDocument = "/resources/GameProduceFiles/Configs/ChaptersData/Chapter1.json";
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

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("no sample chapter at " + path + ": build the sample content first");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The in-play screen with the handlers that carry a clip's end to the next clip, wired as the story player wires
/// them; the story player's own object stays inactive so that its wiring leaves them alone.
struct Stage {
    StoryPlayer* player = nullptr;
    StoryPlayerView* view = nullptr;
    VideoPlaybackHandler* video = nullptr;

    explicit Stage(const std::shared_ptr<StoryData>& story) {
        GameObject& playerObject = GameObject::Create("StoryPlayer");
        playerObject.SetActive(false);
        player = &playerObject.AddComponent<StoryPlayer>();

        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& stage = GameObject::Create("Stage", &canvas);
        stage.Transform().Stretch();
        GameObject& surface = GameObject::Create("Video", &stage);
        surface.Transform().Stretch();
        GameObject& display = GameObject::Create("Display", &surface);
        display.Transform().Stretch();
        view = &stage.AddComponent<StoryPlayerView>();
        view->videoContainer = &surface.AddComponent<CanvasGroup>();
        view->videoDisplay = &display.AddComponent<RawImage>();
        view->videoPlayer = &stage.AddComponent<VideoPlayer>();
        view->choicesContainer = &GameObject::Create("Choices", &stage).Transform();
        view->InitializeVideoPlayer();

        auto& routing = stage.AddComponent<NodeRoutingHandler>();
        auto& processing = stage.AddComponent<NodeProcessingHandler>();
        auto& playback = stage.AddComponent<NodePlaybackHandler>();
        auto& choices = stage.AddComponent<ChoiceHandler>();
        auto& jumps = stage.AddComponent<JumpHandler>();
        auto& checkpoint = stage.AddComponent<CheckpointHandler>();
        video = &stage.AddComponent<VideoPlaybackHandler>();
        player->storyData = story;
        player->currentChapterId = "Chapter1";
        player->view = view;
        player->nodeRoutingHandler = &routing;
        player->nodeProcessingHandler = &processing;
        player->nodePlaybackHandler = &playback;
        player->choiceHandler = &choices;
        player->jumpHandler = &jumps;
        player->checkpointHandler = &checkpoint;
        player->videoPlaybackHandler = video;

        JumpManager* jumpManager = JumpManager::Instance();
        jumps.Initialize(story, view, player, jumpManager, {});
        choices.Initialize(story, view, player, {}, {});
        checkpoint.Initialize(story, view, player, "Chapter1");
        playback.Initialize(story, view, player, &jumps, {}, video, {}, &choices, {}, &checkpoint, {});
        processing.Initialize(story, view, player, {}, {}, &choices, {}, {}, {}, &checkpoint, &jumps, {}, {}, {},
                              &routing);
        routing.Initialize(story, view, player, &choices, {}, {}, {}, &jumps, jumpManager);
        video->Initialize(story, view, player, {}, nullptr, {}, {}, &choices, {}, {}, {}, {}, {}, {}, {}, {});
    }

    /// The picture shows nothing: the surface or the display is hidden or black, or its texture holds no picture.
    bool ShowsBlack() const {
        const RawImage& display = *view->videoDisplay;
        const RenderTexture* texture = display.GetRenderTexture();
        return !display.Object().ActiveInHierarchy() || !display.IsEnabled() || display.GetColor() != Color::White() ||
               view->videoContainer->Alpha() < 1 || !texture || !texture->CurrentTexture();
    }
};

void PlaceManagers() {
    GameObject& managers = GameObject::Create("Managers");
    managers.AddComponent<LogManager>();
    {
        ConstructionScope scope;
        ConfigManager& config = managers.AddComponent<ConfigManager>();
        config.forceUseLocalConfig = true;
        config.preloadConfigFiles = false;
    }
    managers.AddComponent<VariableManager>();
}

Switch MeasureSwitch() {
    LaunchOptions options;
    options.screenWidth = 1280;
    options.screenHeight = 720;
    options.contentFolder = sampleFolder;
    SetLaunchOptions(options);
    Switch measured;
    {
        Window window(WindowSettings{"bench", 1280, 720, true});
        StartEngineServices();
        StartMediaServices();
        FrameLoop::AddStep(FrameStep::Draw, [] { UiScreen::RenderScreen(); });
        PlaceManagers();
        const std::shared_ptr<StoryData> story =
            JsonLoader::Instance()->LoadStoryDataSync(ReadFile(std::string(sampleFolder) + chapterDocument), false);
        if (!story)
            throw std::runtime_error("the sample's first chapter does not read");
        Stage stage(story);
        const std::string first = story->startNodeId;
        const std::string next = story->FindNode<VideoNode>(first)->nextNodeIds.at(0);

        using Clock = std::chrono::steady_clock;
        std::string clipOfLastPicture;
        Clock::time_point lastPictureOfFirst;
        std::optional<Clock::time_point> firstPictureOfNext;
        VideoPlayer& engine = *stage.view->videoPlayer;
        engine.frameReady.Add(nullptr, [&](VideoPlayer&, std::int64_t) {
            const std::string& node = stage.player->currentNodeId;
            if (node == first)
                lastPictureOfFirst = Clock::now();
            else if (node == next && !firstPictureOfNext)
                firstPictureOfNext = Clock::now();
        });

        stage.player->currentNodeId = first;
        stage.video->PlayVideoNode(FindNodeRef<VideoNode>(story, first));
        bool sought = false;
        bool seenFirstPicture = false;
        const auto limit = Clock::now() + std::chrono::seconds(20);
        auto frameDue = Clock::now();
        while (Clock::now() < limit && !firstPictureOfNext) {
            FrameLoop::RunFrame();
            if (!sought && stage.video->lastPlayedNodeId == first && engine.Length() > tailSeconds) {
                engine.SetTime(engine.Length() - tailSeconds);
                sought = true;
            }
            seenFirstPicture = seenFirstPicture || lastPictureOfFirst != Clock::time_point{};
            if (seenFirstPicture && stage.ShowsBlack())
                ++measured.blackFrames;
            if (stage.player->currentNodeId == first) {
                const bool slotHoldsNext = stage.video->preloadedNextNodeId == next;
                const VideoPlayer* ahead = stage.video->preloadPlayer.Get();
                measured.preloaded = measured.preloaded || slotHoldsNext;
                measured.decodedAhead = measured.decodedAhead || (slotHoldsNext && ahead && ahead->IsPrepared() &&
                                                                  static_cast<bool>(ahead->CurrentTexture()));
            }
            frameDue += std::chrono::microseconds(1'000'000 / 60);
            std::this_thread::sleep_until(frameDue);
        }
        if (!firstPictureOfNext)
            throw std::runtime_error("the second clip showed no picture within 20 s");
        measured.gapMilliseconds =
            std::chrono::duration<double, std::milli>(*firstPictureOfNext - lastPictureOfFirst).count();
        Application::TearDown();
    }
    EndRun();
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
    fmt::print(stderr, "video clip switch: worst gap {:.1f} ms (at most 100), black frames {}, next clip preloaded {}, "
               "its first picture decoded ahead {}\n",
               worst.gapMilliseconds, blackFrames, allPreloaded ? "yes" : "no", allDecodedAhead ? "yes" : "no");
}

BENCHMARK(VideoClipSwitch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
}  // namespace Reelplot
