#include "story_player_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

struct BrokenStory {
    const char* name;
    const char* document;
    /// A line of the error the player gives.
    const char* error;
};

// Clips are missing, so each video node is passed over as soon as it plays: a loop runs as fast as the player lets
// it, a node or so every other frame.
const BrokenStory brokenStories[] = {
    {"Cycle",
     R"({"startNodeId": "a", "videoNodes": [
        {"nodeId": "a", "nextNodeIds": ["b"]}, {"nodeId": "b", "nextNodeIds": ["a"]}]})",
     "跳过视频播放并处理下一个节点: b"},
    {"SelfLoop", R"({"startNodeId": "a", "videoNodes": [{"nodeId": "a", "nextNodeIds": ["a"]}]})",
     "跳过视频播放并处理下一个节点: a"},
    {"JumpCycle",
     R"({"startNodeId": "a", "videoNodes": [{"nodeId": "a", "nextNodeIds": ["j"]}],
        "jumpNodes": [{"nodeId": "j", "nextNodeIds": ["a"]}]})",
     "跳转节点 j 引用的跳转点  不存在"},
    {"DanglingNext", R"({"startNodeId": "a", "videoNodes": [{"nodeId": "a", "nextNodeIds": ["nowhere"]}]})",
     "未找到节点：nowhere"},
    {"DanglingStart", R"({"startNodeId": "nowhere", "videoNodes": [{"nodeId": "a"}]})", "起始节点也无法找到：nowhere"},
    {"NoStartNode", R"({"videoNodes": [{"nodeId": "a", "nextNodeIds": ["b"]}, {"nodeId": "b"}]})",
     "章节 c1 没有起始节点"},
    {"NoNodes", R"({"startNodeId": "a"})", "章节数据加载失败或无节点"},
};

class BrokenStoryTest : public StoryPlayerRun, public ::testing::WithParamInterface<BrokenStory> {};

// A story that cannot be played through ends in an error in the log, and the frames go on: the player is never
// held inside one frame.
TEST_P(BrokenStoryTest, EndsInALoggedErrorWhileFramesGoOn) {
    WriteChapterList("[" + Chapter("c1", false) + "]", "c1");
    WriteStory("c1", GetParam().document);
    StartGame();
    EnterFromSelection("c1");
    run->Seconds(3);
    EXPECT_TRUE(Logged(GetParam().error));
}

// The direct way in plays the start node whatever was saved: without one, it too ends in the error.
TEST_F(StoryPlayerRun, AStoryWithoutAStartNodeEntersDirectlyToALoggedError) {
    WriteChapterList("[" + Chapter("c1", false) + "]", "c1");
    WriteStory("c1", R"({"videoNodes": [{"nodeId": "a"}]})");
    StartGame();
    storyPanel->SetActive(true);
    chapters->LoadChapter("c1", true);
    run->Seconds(3);
    EXPECT_TRUE(Logged("章节 c1 没有起始节点"));
}

INSTANTIATE_TEST_SUITE_P(Stories, BrokenStoryTest, ::testing::ValuesIn(brokenStories),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Reelplot::Testing
