// The developer tools of a development build on the sample story: the node jumper, the storage reset, and that a
// player's build offers none of them.

#include "playthrough/sample_playthrough.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot {
namespace {

using Engine::Json;

class DeveloperToolsTest : public Testing::SamplePlaythrough {
protected:
    /// A development build of the sample story on saved data of its own.
    static std::unique_ptr<Testing::DriveProcess> LaunchDevelopment(const std::string& dataFolder) {
        auto game = std::make_unique<Testing::DriveProcess>(REELPLOT_DRIVE_PROGRAM,
                                                            std::vector<std::string>{"--data", dataFolder, "--dev", "--now", StartTime});
        game->Send({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        return game;
    }

    /// What a player's progress consists of: the saved documents of checkpoints, chapters, memories and
    /// achievements, the variables, and whether chapter two is open.
    static Json Progress(Testing::DriveProcess& game) {
        Json progress;
        for (const char* key : {"GameState", "ChapterStatus", "UnlockedMemories", "UnlockedAchievements",
                                "ClaimedAchievementRewards", "LastPlayedChapterId"})
            progress["stored"][key] = Do(game, {{"do", "stored"}, {"key", key}})["value"];
        for (const char* name : {"勇气", "信任", "灯油", "体温", "coin"})
            progress["variables"][name] = Variable(game, name);
        const Json state = State(game);
        for (const Json& button : state["buttons"])
            if (button["name"] == "ChapterCard")
                progress["tiles"][button["text"].get<std::string>()] = button["enabled"];
        return progress;
    }

    static bool PanelShows(Testing::DriveProcess& game) { return Shows(State(game), "节点跳转器"); }
};

TEST_F(DeveloperToolsTest, F9OpensTheJumperWhichFollowsAPastedLogLineIntoAnotherChapterAndRefusesAnUnknownId) {
    auto game = LaunchDevelopment(data.Path());
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilNode(*game, "c1_room_letter");
    EXPECT_FALSE(PanelShows(*game));
    Do(*game, {{"do", "key"}, {"key", "F9"}});
    WaitFrames(*game, 2);
    ASSERT_TRUE(PanelShows(*game));

    // A log line copied from the console, colour tags and all.
    Do(*game, {{"do", "type"}, {"text", "<color=red>[NodeJumpController] 节点 'c2_meet'</color>"}});
    Do(*game, {{"do", "key"}, {"key", "Return"}});
    UntilNode(*game, "c2_meet", 10);
    UntilText(*game, "成功跳转到章节 '黄伞' 的节点: c2_meet", 5);
    EXPECT_EQ(State(*game)["chapter"], "Chapter2");

    // Closing and opening again empties the field.
    Do(*game, {{"do", "key"}, {"key", "F9"}});
    Do(*game, {{"do", "key"}, {"key", "F9"}});
    Do(*game, {{"do", "type"}, {"text", "no_such_node"}});
    Do(*game, {{"do", "key"}, {"key", "Return"}});
    WaitFrames(*game, 2);
    const Json state = State(*game);
    EXPECT_TRUE(Shows(state, "节点 'no_such_node' 在所有章节中都不存在"));
    EXPECT_EQ(state["node"], "c2_meet");
    EXPECT_EQ(state["chapter"], "Chapter2");
    Do(*game, {{"do", "shot"}, {"path", data / "jumper.png"}});
}

TEST_F(DeveloperToolsTest, APlayersBuildOffersNoJumperResetOrConsole) {
    auto game = Launch();
    UntilSelection(*game);
    Do(*game, {{"do", "key"}, {"key", "F9"}});
    Do(*game, {{"do", "key"}, {"key", "F8"}});
    WaitFrames(*game, 2);
    const Json state = State(*game);
    for (const char* text : {"节点跳转器", "开发", "节点跳转", "重置存档", "执行", "日志"})
        EXPECT_FALSE(Shows(state, text)) << text;
    EXPECT_EQ(game->Send({{"do", "tap"}, {"text", "重置存档"}})["ok"], false);
}

TEST_F(DeveloperToolsTest, AfterTheStorageResetAndAgainAfterARestartTheGameIsAsOnAFreshInstall) {
    Testing::TempFolder fresh;
    Json freshProgress, freshAfterRestart;
    {
        auto game = LaunchDevelopment(fresh.Path());
        UntilSelection(*game);
        Wait(*game, 2);
        freshProgress = Progress(*game);
    }
    {
        auto game = LaunchDevelopment(fresh.Path());
        UntilSelection(*game);
        Wait(*game, 2);
        freshAfterRestart = Progress(*game);
    }

    {
        auto game = LaunchDevelopment(data.Path());
        PlayChapterOne(*game);
        UntilText(*game, "选择章节", 30);
        Wait(*game, 1);
        ASSERT_NE(Progress(*game), freshProgress);
        Tap(*game, "开发");
        Tap(*game, "重置存档");
        Wait(*game, 4);
        // The game scene comes up again, on the collections, and asks for the consent that the reset forgot.
        if (Shows(State(*game), "隐私政策与用户协议"))
            Tap(*game, "同意");
        UntilCollections(*game);
        Tap(*game, FirstCollection);
        UntilText(*game, "选择章节");
        Wait(*game, 1.5);
        Wait(*game, 2);
        EXPECT_EQ(Progress(*game), freshProgress);
    }
    auto game = LaunchDevelopment(data.Path());
    UntilSelection(*game);
    Wait(*game, 2);
    EXPECT_EQ(Progress(*game), freshAfterRestart);
}

}  // namespace
}  // namespace Reelplot
