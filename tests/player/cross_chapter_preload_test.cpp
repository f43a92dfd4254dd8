#include "engine/media/media_services.h"
#include "main_road_handlers.h"
#include "player/handlers/cross_chapter_preload_helper.h"
#include "player/video/video_playback_handler.h"
#include "story/json_loader.h"
#include "story/variable_fixture.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Reelplot::Testing {
namespace {

// From "t1": seven clip-less nodes, then "deep8" at depth 8. From "t2": eight, then "deep9" at depth 9. "dark" is a
// black-screen target with a clip of its own; "fork" lists a choice before a clip; "loopy" cycles without clips.
constexpr std::string_view Target = R"({
  "videoNodes": [
    {"nodeId": "t1", "nextNodeIds": ["e1"]},
    {"nodeId": "e1", "nextNodeIds": ["e2"]}, {"nodeId": "e2", "nextNodeIds": ["e3"]},
    {"nodeId": "e3", "nextNodeIds": ["e4"]}, {"nodeId": "e4", "nextNodeIds": ["e5"]},
    {"nodeId": "e5", "nextNodeIds": ["e6"]}, {"nodeId": "e6", "nextNodeIds": ["e7"]},
    {"nodeId": "e7", "nextNodeIds": ["deep8"]},
    {"nodeId": "deep8", "videoClipPath": "Clips/a.mp4"},
    {"nodeId": "t2", "nextNodeIds": ["f1"]},
    {"nodeId": "f1", "nextNodeIds": ["e1"]},
    {"nodeId": "dark", "isBlackScreen": true, "videoClipPath": "Clips/a.mp4", "nextNodeIds": ["plain", "first", "second"]},
    {"nodeId": "plain", "nextNodeIds": ["late"]},
    {"nodeId": "first", "videoClipPath": "Clips/a.mp4"},
    {"nodeId": "second", "videoClipPath": "Clips/a.mp4"},
    {"nodeId": "late", "videoClipPath": "Clips/a.mp4"},
    {"nodeId": "fork", "nextNodeIds": ["ask", "loopy"]},
    {"nodeId": "loopy", "nextNodeIds": ["loopy2"]}, {"nodeId": "loopy2", "nextNodeIds": ["loopy"]},
    {"nodeId": "ready", "videoClipPath": "Clips/a.mp4", "nextNodeIds": ["first"]}
  ],
  "choiceNodes": [{"nodeId": "ask", "nextNodeIds": ["first"]}]
})";

class CrossChapterPreloadTest : public VariableFixture {
protected:
    CrossChapterPreloadTest() {
        std::filesystem::create_directories(folder / "content/resources/Clips");
        MakeClip(folder, {.name = "content/resources/Clips/a.mp4", .seconds = 0.5f});
        Restart();
        StartMediaServices();
        story = JsonLoader::Instance()->LoadStoryDataSync(std::string(Target), false);
    }

    std::string Found(const std::string& start) const {
        const VideoNode* node = CrossChapterPreloadHelper::FindFirstPlayableVideoNode(story, start, 8);
        return node ? node->nodeId : "none";
    }

    std::shared_ptr<StoryData> story;
};

TEST_F(CrossChapterPreloadTest, FindsTheFirstPlayableNodeBreadthFirstWithinEightSteps) {
    const std::pair<std::string, std::string> cases[] = {
        {"ready", "ready"},   // the target itself
        {"t1", "deep8"},      // depth 8 is examined
        {"t2", "none"},       // depth 9 is not
        {"dark", "first"},    // a black screen is passed over; the first listed of one depth wins over a deeper one
        {"fork", "none"},     // a choice ends its branch, and a cycle ends
        {"nowhere", "none"},  // no such node
    };
    for (const auto& [start, expected] : cases)
        EXPECT_EQ(Found(start), expected) << "from " << start;
}

TEST_F(CrossChapterPreloadTest, TheVideoPlaybackTakesTheClipOfThePlayableNodeFoundNotOfTheTarget) {
    GameObject& stage = GameObject::Create("Stage");
    VideoPlaybackHandler& video = stage.AddComponent<VideoPlaybackHandler>();
    CrossChapterPreloadHelper::PreloadCrossChapterTargetAndFirstVideoSuccessor(story, "dark", &video, 8);
    VideoClipRef clip;
    ASSERT_TRUE(Within(*run, 3, [&] { return video.TryConsumePreloadedClip("first", clip); }));
    EXPECT_NE(clip, nullptr);
    EXPECT_FALSE(video.TryConsumePreloadedClip("dark", clip)) << "a black screen is never registered";
}

}  // namespace
}  // namespace Reelplot::Testing
