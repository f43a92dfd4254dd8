// Loading a large chapter's story document, beside a bare parse of the same text by the JSON library.

#include "engine/json/json_record.h"
#include "story/general_json_reader.h"
#include "story/story_data.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace {

using namespace Reelplot;

// The five counts add up to 5000 nodes, the figure reported as "nodes". The video count is also
// what the loaded story is checked against, so a reader that drops nodes cannot pass as a fast
// one.
constexpr int videoNodeCount = 3200;
constexpr int choiceNodeCount = 1400;
constexpr int cardNodeCount = 200;
constexpr int jumpNodeCount = 100;
constexpr int bgmNodeCount = 100;

// Kind and number make the id distinct; the fixed tail only gives it length. NodeId('v', 12)
// starts with "v-12-".
std::string NodeId(char kind, int number) {
    return std::string(1, kind) + "-" + std::to_string(number) + "-0f3c2a6e-9b1d-4c7a-8e2f";
}

VideoNode MakeVideoNode(int number) {
    VideoNode node;
    node.nodeId = NodeId('v', number);
    node.nodeName = "镜头 " + std::to_string(number);
    // The remainder keeps the first link among the choices that are made: video 1500 leads to
    // choice 100.
    node.nextNodeIds = {NodeId('c', number % choiceNodeCount), NodeId('v', number + 1)};
    node.videoClipPath = "Videos/Chapter1/clip_" + std::to_string(number);
    node.subtitles.subtitles.push_back({.startTime = 0.5f, .duration = 2, .text = "你好，这是一句字幕"});
    node.effects.push_back({.variableName = "好感度", .value = "5", .operation = VariableEffectOperation::Add});
    node.conditions.push_back({.variableName = "好感度", .operation = VariableOperation::GreaterOrEqual, .value = "3"});
    return node;
}

ChoiceNode MakeChoiceNode(int number) {
    ChoiceNode node;
    node.nodeId = NodeId('c', number);
    node.choiceText = "选项 " + std::to_string(number);
    // Doubling stays within the video nodes: the last choice, 1399, leads to video 2798 of 3200.
    node.nextNodeIds = {NodeId('v', number * 2)};
    node.effects.push_back({.variableName = "勇气", .value = "1", .operation = VariableEffectOperation::Add});
    return node;
}

/// A chapter as the authoring tool writes it: every field of every node, indented.
std::string LargeChapterText() {
    StoryData story;
    story.startNodeId = NodeId('v', 0);
    for (int number = 0; number < videoNodeCount; ++number)
        story.videoNodes.push_back(MakeVideoNode(number));
    for (int number = 0; number < choiceNodeCount; ++number)
        story.choiceNodes.push_back(MakeChoiceNode(number));
    // Card, jump and bgm nodes get an id alone; their other fields keep the defaults of their
    // types.
    for (int number = 0; number < cardNodeCount; ++number)
        story.cardNodes.emplace_back().nodeId = NodeId('k', number);
    for (int number = 0; number < jumpNodeCount; ++number)
        story.jumpNodes.emplace_back().nodeId = NodeId('j', number);
    for (int number = 0; number < bgmNodeCount; ++number)
        story.bgmNodes.emplace_back().nodeId = NodeId('b', number);
    story.variables.push_back({.name = "好感度", .type = VariableType::Integer, .defaultValue = "0"});
    return Engine::WriteRecord(story).dump(2);
}

// The text is built at the first call and kept for the life of the process, so repeated runs of
// the benchmark share it and its making stays out of the timed loop.
const std::string& ChapterText() {
    static const std::string text = LargeChapterText();
    return text;
}

double BareParseMilliseconds(const std::string& text) {
    constexpr int runs = 5;
    double best = 0;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        // The parsed document is a temporary that dies at the end of this statement, before the
        // clock is read again, so the time covers freeing it as well as parsing.
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        const double elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The first run sets the value, since a minimum taken against the initial 0 would stay 0.
        best = run == 0 ? elapsed : std::min(best, elapsed);
    }
    return best;
}

void LoadLargeChapter(benchmark::State& state) {
    const std::string& text = ChapterText();
    for (auto _ : state) {
        GeneralJsonResult<StoryData> story = ReadGeneralJsonText<StoryData>(text);
        // Ok() is tested first, so the value is looked into only after a successful read.
        if (!story.Ok() || story.value->videoNodes.size() != videoNodeCount) {
            state.SkipWithError("the chapter did not load");
            return;
        }
        benchmark::DoNotOptimize(story.value);
    }
    // Runs after the timed loop, so the bare parses add nothing to the measured time. The figure
    // is in milliseconds, like the benchmark's own unit.
    state.counters["reference"] = BareParseMilliseconds(text);
    state.counters["nodes"] = videoNodeCount + choiceNodeCount + cardNodeCount + jumpNodeCount + bgmNodeCount;
}

BENCHMARK(LoadLargeChapter)->Unit(benchmark::kMillisecond);

}  // namespace
