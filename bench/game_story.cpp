// Plays the real game, stepped, on the sample game whose first chapter is a generated line of video nodes, entered by
// itself as a returning player would, and reports:
// - one story step: the next node played, its checkpoint saved, and the frame that follows, in a 5,000-node chapter,
//   beside 1.5 times the same step in a 50-node chapter; the median of the same 40 steps in each;
// - the memory the process holds after 1,000 clip changes, beside 1.05 times what it held after 100.

#include "app/game_host.h"
#include "bench/game/game_start.h"
#include "bench/support/bench_tools.h"
#include "bench/support/game_content.h"
#include "engine/scene/scene.h"
#include "player/story_player.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

constexpr const char* sampleFolder = REELPLOT_SAMPLE_FOLDER;
constexpr const char* clipFolder = "GameProduceFiles/GameResources/Stories/ChapterVideos/StoryVideos/";
constexpr int timedSteps = 40;
constexpr int fewChanges = 100;
constexpr int manyChanges = 1000;
constexpr double allowedStepShare = 1.5;
constexpr double allowedMemoryShare = 1.05;

std::string NodeId(int number) {
    return "node_" + std::to_string(number);
}

/// A chapter as an author would make it: a line of video nodes, each on one of two clips, each raising a variable.
std::string ChapterText(int nodes) {
    nlohmann::json videoNodes = nlohmann::json::array();
    for (int number = 0; number < nodes; ++number) {
        nlohmann::json node = {{"nodeId", NodeId(number)},
                               {"nodeName", "镜头 " + std::to_string(number)},
                               {"videoClipPath", std::string(clipFolder) + "bench_" + std::to_string(number % 2)},
                               {"nextNodeIds", nlohmann::json::array()},
                               {"effects", {{{"variableName", "信任"}, {"value", "1"}, {"operation", 0}}}}};
        if (number + 1 < nodes)
            node["nextNodeIds"].push_back(NodeId(number + 1));
        videoNodes.push_back(node);
    }
    return nlohmann::json{{"version", 1}, {"startNodeId", NodeId(0)}, {"videoNodes", videoNodes}}.dump(2);
}

struct Run {
    double medianStepMilliseconds = 0;
    double megabytesAfterFew = 0;
    double megabytesAfterMany = 0;
};

StoryPlayer& WaitForTheStory(GameHost& game) {
    for (int frame = 0; frame < 1200; ++frame) {
        game.Frame();
        StoryPlayer* player = FindObjectOfType<StoryPlayer>(true);
        if (player && player->currentNodeId == NodeId(0))
            return *player;
    }
    throw std::runtime_error("the generated chapter did not start");
}

/// Plays the chapter node after node: the first steps timed, the memory read after some of the changes.
Run Play(int nodes, int changes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const Bench::TestClip first(320, 180, 30, 2);
    const Bench::TestClip second(320, 180, 30, 2);
    const Bench::GameContent content(sampleFolder, {.firstChapterText = ChapterText(nodes)});
    content.LinkResource(std::string(clipFolder) + "bench_0.mp4", first.Path());
    content.LinkResource(std::string(clipFolder) + "bench_1.mp4", second.Path());
    Run run;
    const std::unique_ptr<GameHost> host = Bench::StartGame(content.Content(), content.Data());
    GameHost& game = *host;
    game.Start();
    StoryPlayer& player = WaitForTheStory(game);
    std::vector<double> steps;
    for (int change = 1; change <= changes && change < nodes; ++change) {
        const auto start = std::chrono::steady_clock::now();
        player.PlayNode(NodeId(change), true);
        game.Frame();
        if (change <= timedSteps)
            steps.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // The node plays once its clip is ready, which may take a frame or two more.
        for (int frame = 0; frame < 60 && player.currentNodeId != NodeId(change); ++frame)
            game.Frame();
        if (player.currentNodeId != NodeId(change))
            throw std::runtime_error("the story did not step to " + NodeId(change) + " but stays at " +
                                     player.currentNodeId);
        Bench::Frames(game, 2);
        if (change == fewChanges)
            run.megabytesAfterFew = Bench::OwnResidentMegabytes();
        if (change == manyChanges)
            run.megabytesAfterMany = Bench::OwnResidentMegabytes();
    }
    std::sort(steps.begin(), steps.end());
    run.medianStepMilliseconds = steps[steps.size() / 2];
    game.Quit();
    return run;
}

void StoryStepWithItsSave(benchmark::State& state) {
    try {
        const Run small = Play(50, timedSteps);
        const Run large = Play(5000, manyChanges);
        for (auto iteration : state) {
            (void)iteration;
            state.SetIterationTime(large.medianStepMilliseconds / 1000);
        }
        state.counters["step_in_50_nodes_ms"] = small.medianStepMilliseconds;
        state.counters["reference"] = allowedStepShare * small.medianStepMilliseconds;
        state.counters["memory_after_1000_changes_mib"] = large.megabytesAfterMany;
        state.counters["memory_after_1000_changes_mib_reference"] = allowedMemoryShare * large.megabytesAfterFew;
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

BENCHMARK(StoryStepWithItsSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
}  // namespace Reelplot
