// The way into the game, played by tapping: the title menu and its panels, the story collections and the chapter
// carousel, the hub's panels, and what each leaves behind once it has been opened and closed many times.

#include "sample_playthrough.h"

namespace Reelplot {
namespace {

using Engine::Json;

class HomeScreensTest : public Testing::SamplePlaythrough {};

TEST_F(HomeScreensTest, AFirstLaunchGoesFromTheSplashesThroughTheMenuAndTheConsentToTheCollectionsAndChapters) {
    auto game = std::make_unique<Testing::DriveProcess>(REELPLOT_DRIVE_PROGRAM,
                                                        std::vector<std::string>{"--data", data.Path()});
    Wait(*game, 1);
    EXPECT_TRUE(Shows(State(*game), "正在准备故事")) << "the second splash, under the title splash";
    UntilMainMenu(*game);
    const Json menu = State(*game);
    for (const char* label : {"开始游戏", "继续", "设置", "退出"})
        EXPECT_TRUE(Shows(menu, label)) << label;
    EXPECT_FALSE(Shows(menu, "正在准备故事"));

    Tap(*game, "开始游戏");
    UntilText(*game, "隐私政策与用户协议", 10);
    Tap(*game, "同意");
    UntilCollections(*game);
    const Json collections = State(*game);
    EXPECT_TRUE(Shows(collections, "第1集"));
    EXPECT_TRUE(Shows(collections, "雨巷与黄伞"));
    EXPECT_TRUE(Shows(collections, "末班车"));
    EXPECT_FALSE(Shows(collections, "选择章节"));

    Tap(*game, FirstCollection);
    UntilText(*game, "选择章节");
    Wait(*game, 1.5);
    EXPECT_TRUE(TileOnScreen(*game, "雨巷来信"));
    EXPECT_FALSE(Shows(State(*game), "黄伞")) << "one chapter a page";

    // A drag past the middle of the page glides to the next chapter and stays there.
    Do(*game, {{"do", "drag"}, {"from", {0.9, 0.5}}, {"to", {0.1, 0.5}}, {"seconds", 0.5}});
    Wait(*game, 1);
    EXPECT_TRUE(TileOnScreen(*game, "黄伞"));
    EXPECT_FALSE(TileOnScreen(*game, "雨巷来信"));
    // The page buttons go round: past the last page comes the first.
    TapName(*game, "NextPageButton");
    Wait(*game, 1);
    EXPECT_TRUE(TileOnScreen(*game, "雨巷来信"));

    // 返回 leads back to the collections, the back key from there to the title menu.
    TapName(*game, "HomeButton");
    UntilText(*game, "请选择故事集");
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    UntilText(*game, "开始游戏");
}

TEST_F(HomeScreensTest, TheMenusPanelsOpenAndCloseAndTheLoadPanelListsNoSlotsOfANewPlayer) {
    auto game = Launch();
    UntilMainMenu(*game);
    TapName(*game, "continue-button");
    EXPECT_TRUE(Shows(State(*game), "读取存档"));
    EXPECT_EQ(Buttons(State(*game), "SaveSlot_"), 0);
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    WaitFrames(*game, 2);
    EXPECT_FALSE(Shows(State(*game), "读取存档")) << "the back key closes the open panel";
    EXPECT_TRUE(Shows(State(*game), "开始游戏"));

    ExpectNothingLeftBehind(*game, "settings panel", [&] {
        TapName(*game, "settings-button");
        TapName(*game, "settings-back-button");
    });
    ExpectNothingLeftBehind(*game, "load panel", [&] {
        TapName(*game, "continue-button");
        TapName(*game, "load-back-button");
    });
}

TEST_F(HomeScreensTest, TheCollectionsTheChaptersAndTheirPagesLeaveNothingBehindAfterFiftyOpenings) {
    auto game = Launch();
    UntilMainMenu(*game);
    Tap(*game, "开始游戏");
    UntilCollections(*game);
    // The hub's first showing brings its own notices, which come and go.
    Tap(*game, FirstCollection);
    UntilText(*game, "选择章节");
    Wait(*game, 1.5);
    TapName(*game, "HomeButton");
    UntilText(*game, "请选择故事集");
    ExpectNothingLeftBehind(*game, "collections and chapters", [&] {
        // The cells are built anew as the screen shows again: a few frames before the next tap.
        WaitFrames(*game, 3);
        Tap(*game, FirstCollection);
        UntilText(*game, "选择章节");
        TapName(*game, "HomeButton");
        UntilText(*game, "请选择故事集");
    });
    Tap(*game, FirstCollection);
    UntilText(*game, "选择章节");
    ExpectNothingLeftBehind(*game, "chapter pages", [&] {
        TapName(*game, "NextPageButton");
        Wait(*game, 0.4);
    });
}

TEST_F(HomeScreensTest, TheBackKeyClosesEachHubPanelAndLeavesThePlayerOnTheHub) {
    auto game = Launch();
    UntilSelection(*game);
    // Each entry, and a text that only its panel shows.
    for (const auto& [entry, panelText] : {std::pair{"SignInButton", "每日签到"},
                                           {"BackpackButton", "点按道具查看详情"},
                                           {"VipBadge", "VIP特权"},
                                           {"AddButton", "金币充值"}}) {
        SCOPED_TRACE(entry);
        TapName(*game, entry);
        Wait(*game, 1);
        ASSERT_TRUE(Shows(State(*game), panelText));
        Do(*game, {{"do", "key"}, {"key", "Escape"}});
        Wait(*game, 1);
        const Json state = State(*game);
        EXPECT_FALSE(Shows(state, panelText)) << "closed";
        EXPECT_TRUE(Shows(state, "选择章节")) << "and the hub stays, not the collections";
        EXPECT_EQ(Button(state, entry)["reachable"], true) << "with nothing left over it";
    }

    // A question asked over a panel is answered 取消 first, and the panel stays.
    TapName(*game, "AddButton");
    Tap(*game, "看广告得金币");
    UntilText(*game, "是否继续", 2);
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 1);
    EXPECT_FALSE(Shows(State(*game), "是否继续"));
    EXPECT_TRUE(Shows(State(*game), "金币充值"));
}

TEST_F(HomeScreensTest, AChapterThatEndsLeadsTheRowToTheCollectionOfTheNextOneWhereItsTileIsToTap) {
    auto game = Launch();
    // Chapter one done: chapter two is open.
    Do(*game, {{"do", "store"},
               {"key", "ChapterStatus"},
               {"value", R"({"chapters":[{"chapterId":"Chapter1","progress":1},{"chapterId":"Chapter2"}]})"}});
    UntilSelection(*game);
    TapChapter(*game, "黄伞");
    UntilNode(*game, "c2_bridge");
    Choose(*game, "你是谁？为什么认识我外婆？");
    ThroughTheStation(*game, "c2_card_bench");
    Choose(*game, "先回家，想一想再来");
    UntilNode(*game, "c2_home");
    UntilText(*game, "选择章节", 30);
    Wait(*game, 1);

    // 末班车 is the other collection's: the row shows that one, with the chapter selected on its page.
    const Json state = State(*game);
    EXPECT_TRUE(TileOnScreen(*game, "末班车")) << state["texts"];
    EXPECT_FALSE(TileOnScreen(*game, "黄伞"));
    EXPECT_EQ(state["texts"].back(), "末班车") << "the band names the chapter on the page";
    Tap(*game, "末班车");
    UntilNode(*game, "c3_return");
}

}  // namespace
}  // namespace Reelplot
