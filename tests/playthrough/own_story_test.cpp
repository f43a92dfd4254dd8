// The least story a content folder can bring, the example of docs/content.md, played from its own files: a chapter
// list, a chapter of three video nodes and two choices, and the one clip that all three play.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

class OwnStoryTest : public Testing::SamplePlaythrough, public ::testing::WithParamInterface<Way> {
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

}  // namespace
}  // namespace Reelplot
