// The least story a content folder can bring, the example of docs/content.md, played from its own files: a chapter
// list, a chapter of three video nodes and two choices, and the one clip that all three play.

#include "playthrough/sample_playthrough.h"
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

using Engine::Json;

/// A way through the example: the choice taken, the ending it leads to and that ending's line.
struct Way {
    const char* choice;
    const char* node;
    const char* line;
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.choice;
}

class ExamplePlaythrough : public Testing::SamplePlaythrough {
protected:
    static std::string ExampleContent() { return std::string(REELPLOT_SOURCE_FOLDER) + "/docs/example"; }

    /// With no main configuration the game shows its default notice at start, once as the scene is up and again
    /// when the configuration has loaded: the player closes it wherever it covers the choices.
    static void CloseNotices(Testing::DriveProcess& game) {
        for (int shown = 0; shown < 3 && Shows(State(game), "暂无公告内容"); ++shown) {
            Tap(game, "知道了");
            Wait(game, 0.5);
        }
    }
};

class OwnStoryTest : public ExamplePlaythrough, public ::testing::WithParamInterface<Way> {};

TEST_P(OwnStoryTest, TheChoicePlaysItsEndingAndTheChapterEndsOnTheSelection) {
    const Way& way = GetParam();
    auto game = Launch(ExampleContent());
    // Without a feature document the game goes straight into the default chapter.
    UntilText(*game, "深夜，有人敲门。", 10);
    EXPECT_EQ(State(*game)["chapter"], "door");
    UntilText(*game, way.choice);
    Wait(*game, 0.5);
    CloseNotices(*game);
    Tap(*game, way.choice);
    UntilNode(*game, way.node, 10);
    UntilText(*game, way.line, 10);
    // The ending ends the chapter, and the player is back at the chapters, not on a black screen.
    UntilText(*game, "选择章节", 20);
    const Json state = State(*game);
    EXPECT_EQ(state["trail"], Json::array({"knock", way.node}));
    EXPECT_TRUE(Shows(state, "100%"));
}

INSTANTIATE_TEST_SUITE_P(BothChoices, OwnStoryTest,
                         ::testing::Values(Way{"开门", "opened", "门外站着多年不见的老友。"},
                                           Way{"装作没听见", "waited", "敲门声停了，门口留下一封信。"}),
                         [](const ::testing::TestParamInfo<Way>& info) { return std::string(info.param.node); });

/// The example with two steps of a story that the sample never takes: its first node carries an analytics key and
/// its choice 开门 opens the shop. The analytics service is a server on loopback.
class StoryServicesTest : public ExamplePlaythrough {
protected:
    StoryServicesTest() {
        for (const char* path : {"/upload_event", "/record_keypoint"})
            analytics.Serve("POST", path, {.body = "ok"});
    }

    std::string ExampleWithServices() const {
        namespace fs = std::filesystem;
        return CopyOfContent(ExampleContent(), [this](const fs::path& resources) {
            const fs::path configs = resources / "GameProduceFiles/Configs";
            const fs::path chapter = configs / "ChaptersData/door.json";
            Json story = Json::parse(std::ifstream(chapter));
            story["videoNodes"][0]["analyticsKey"] = "门口敲门";
            story["choiceNodes"][0]["openPanels"] = Json::array({"商店"});
            std::ofstream(chapter) << story.dump(2);
            std::ofstream(configs / "DataAnalyticsSettings.json") << Json{{"serverUrl", analytics.Url("")}}.dump();
        });
    }

    /// Whether a request reached `path` with a body that holds `part`.
    bool Received(const std::string& path, const std::string& part) const {
        const std::vector<Testing::LoopbackRequest> requests = analytics.Requests();
        return std::ranges::any_of(requests, [&](const Testing::LoopbackRequest& request) {
            return request.path == path && request.body.find(part) != std::string::npos;
        });
    }

    Testing::LoopbackServer analytics;
};

TEST_F(StoryServicesTest, ANodesAnalyticsKeyReachesTheServiceAndAChoicesPanelOpensTheShopOverThePausedStory) {
    auto game = Launch(ExampleWithServices());
    UntilText(*game, "开门");
    Wait(*game, 0.5);
    CloseNotices(*game);
    EXPECT_TRUE(Received("/upload_event", R"("event_name":"EnterChapter")"));
    EXPECT_TRUE(Received("/record_keypoint", R"("key_point_name":"门口敲门")"));

    // The choice plays its node and opens the shop over it, the story held until the shop closes.
    Tap(*game, "开门");
    UntilText(*game, "进入战令", 5);
    Json state = State(*game);
    EXPECT_EQ(state["node"], "opened");
    EXPECT_EQ(state["paused"], true);
    Tap(*game, "返回");
    Wait(*game, 1);
    state = State(*game);
    EXPECT_EQ(state["paused"], false);
    EXPECT_FALSE(Shows(state, "进入战令"));
}

/// A story of the example broken as an author might break it, and the error its log then holds.
struct Break {
    const char* name;
    std::function<void(Json&)> edit;
    const char* error;
};

void PrintTo(const Break& broken, std::ostream* out) {
    *out << broken.name;
}

class BrokenStoryTest : public ExamplePlaythrough, public ::testing::WithParamInterface<Break> {};

// With the log switched on by the debug document, the error of a story that cannot be played reaches it, the
// direct entry's own lines of the first frames included.
TEST_P(BrokenStoryTest, TheLogTheDebugDocumentSwitchesOnHoldsTheError) {
    namespace fs = std::filesystem;
    const std::string content = CopyOfContent(ExampleContent(), [](const fs::path& resources) {
        const fs::path configs = resources / "GameProduceFiles/Configs";
        const fs::path chapter = configs / "ChaptersData/door.json";
        Json story = Json::parse(std::ifstream(chapter));
        GetParam().edit(story);
        std::ofstream(chapter) << story.dump(2);
        std::ofstream(configs / "DebugConfig.json")
            << R"({"enableLogManager": true, "enabledLogTags": ["General", "StoryPlayer", "CheckPoint"]})";
    });
    const std::string logFile = data / "game.log";
    auto game = Launch(content, {}, logFile);
    Wait(*game, 3);
    EXPECT_EQ(State(*game)["chapter"], "door");
    game->End();
    std::stringstream log;
    log << std::ifstream(logFile).rdbuf();
    EXPECT_NE(log.str().find("[Entry] 直接进入游戏"), std::string::npos);
    EXPECT_NE(log.str().find(GetParam().error), std::string::npos) << log.str();
}

INSTANTIATE_TEST_SUITE_P(
    Stories, BrokenStoryTest,
    ::testing::Values(Break{"NoStartNode", [](Json& story) { story.erase("startNodeId"); }, "章节 door 没有起始节点"},
                      // Without its clip the start node is passed over at once, to where it leads.
                      Break{"DanglingNext",
                            [](Json& story) {
                                story["videoNodes"][0].erase("videoClipPath");
                                story["videoNodes"][0]["nextNodeIds"] = Json::array({"nowhere"});
                            },
                            "未找到节点：nowhere"},
                      Break{"Cycle",
                            [](Json& story) {
                                story["videoNodes"][0].erase("videoClipPath");
                                story["videoNodes"][0]["nextNodeIds"] = Json::array({"knock"});
                            },
                            "跳过视频播放并处理下一个节点: knock"}),
    [](const ::testing::TestParamInfo<Break>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Reelplot
