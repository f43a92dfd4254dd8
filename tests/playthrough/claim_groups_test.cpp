// Claims whose reward and record are stored together: the battle pass's levels and the story's tasks. A disk that
// fills between their writes, or a kill inside them, leaves both or neither, and what was refused can be claimed once
// later.

#include "playthrough/sample_playthrough.h"
#include "playthrough/store_beside_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;
namespace fs = std::filesystem;

constexpr const char* ClaimedKey = "BattlePassItem_bp_gold_5_Claimed";

class ClaimGroupsTest : public Testing::SamplePlaythrough {
protected:
    void OnStore(const std::string& sql) const { Testing::RunOnStore(data.Path(), sql); }

    /// 30 gold, and experience enough for the battle pass's first two levels.
    void GiveGoldAndExperience() const {
        OnStore("INSERT OR REPLACE INTO preferences VALUES ('Currency_gold', 30), ('BattlePassExp', 30);");
    }

    /// The battle pass opened from the hub's shop.
    static void ToTheBattlePass(Testing::DriveProcess& game) {
        UntilSelection(game);
        TapName(game, "ShopButton");
        UntilText(game, "进入战令", 3);
        Tap(game, "进入战令");
        UntilText(game, "战令经验", 3);
        Wait(game, 0.5);
    }

    /// The first level's claim: its 5 gold and its record.
    static void ClaimTheFirstLevel(Testing::DriveProcess& game) { TapName(game, "Claim"); }
};

TEST_F(ClaimGroupsTest, ABattlePassClaimWhoseGoldTheStoreRefusesIsUndoneAndCanBeClaimedOnceLater) {
    GiveGoldAndExperience();
    OnStore("CREATE TRIGGER refuse_gold BEFORE INSERT ON preferences WHEN NEW.key = 'Currency_gold' "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    auto game = Launch();
    ToTheBattlePass(*game);
    ClaimTheFirstLevel(*game);
    WaitFrames(*game, 2);
    Json state = State(*game);
    EXPECT_TRUE(Shows(state, "存储空间不足")) << state["texts"];
    EXPECT_FALSE(Shows(state, "获得 5 金币")) << "the refused claim's gold was announced";
    EXPECT_FALSE(Shows(state, "已获得")) << "the refused level shows as claimed";
    EXPECT_TRUE(Stored(*game, ClaimedKey).is_null()) << "the level is stored claimed without its gold";
    EXPECT_EQ(Stored(*game, "Currency_gold"), 30);
    EXPECT_EQ(Variable(*game, "coin"), 30) << "the refused gold stayed in play";

    OnStore("DROP TRIGGER refuse_gold;");
    Wait(*game, 3);
    ClaimTheFirstLevel(*game);
    WaitFrames(*game, 2);
    state = State(*game);
    EXPECT_TRUE(Shows(state, "获得 5 金币")) << state["texts"];
    EXPECT_EQ(Stored(*game, ClaimedKey), 1);
    EXPECT_EQ(Stored(*game, "Currency_gold"), 35) << "the level's 5 gold paid other than once";
}

// The claim is the run's first group of writes: killed at its first write it lands not at all, killed just after it
// has landed it is whole. Either way the restart holds the record and the gold together.
TEST_F(ClaimGroupsTest, ABattlePassClaimKilledInsideItsWritesLeavesBothOrNeither) {
    struct Case {
        const char* what;
        int write;
        bool lands;
    };
    const Case cases[] = {{"killed at its first write", 1, false}, {"killed once it has landed", 1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        GiveGoldAndExperience();
        setenv("REELPLOT_STORE_FAULTS", ("kill-in-group=1," + std::to_string(c.write)).c_str(), 1);
        {
            auto game = Launch();
            unsetenv("REELPLOT_STORE_FAULTS");
            ToTheBattlePass(*game);
            const Json answer = game->Send({{"do", "tap"}, {"name", "Claim"}});
            ASSERT_NE(answer["ok"], true) << "the game was not killed inside the claim";
            game->Kill();
        }
        auto game = Launch();
        EXPECT_EQ(Stored(*game, ClaimedKey).is_null(), !c.lands);
        EXPECT_EQ(Stored(*game, "Currency_gold"), c.lands ? 35 : 30) << "the record and the gold went apart";
        if (c.lands)
            continue;
        // The claim that never landed is there to be made, once.
        ToTheBattlePass(*game);
        ClaimTheFirstLevel(*game);
        WaitFrames(*game, 2);
        EXPECT_EQ(Stored(*game, ClaimedKey), 1);
        EXPECT_EQ(Stored(*game, "Currency_gold"), 35);
    }
}

TEST_F(ClaimGroupsTest, ATaskClaimWhoseRecordTheStoreRefusesTakesBackItsRewardAndCanBeClaimedOnceLater) {
    OnStore("CREATE TRIGGER refuse_task BEFORE INSERT ON preferences WHEN NEW.key = 'c1_tasks_letter_task_0' "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilText(*game, "收下门缝里的信", 40);
    Wait(*game, 0.5);
    // The sample's daily additions may have brought a jar already.
    const Json jars = Variable(*game, "萤火虫瓶");
    const Json storedJars = Stored(*game, "Accumulative_萤火虫瓶");
    const auto firstClaim = [&] {
        const Json shown = State(*game);
        Json top;
        for (const Json& button : shown["buttons"])
            if (button["name"] == "ClaimButton" && (top.is_null() || button["at"][1] < top["at"][1]))
                top = button;
        ASSERT_FALSE(top.is_null());
        TapAt(*game, top["at"][0].get<double>(), top["at"][1].get<double>());
    };
    firstClaim();
    WaitFrames(*game, 2);
    const Json state = State(*game);
    EXPECT_TRUE(Shows(state, "存储空间不足")) << state["texts"];
    EXPECT_FALSE(Shows(state, "任务奖励已领取"));
    EXPECT_EQ(Variable(*game, "萤火虫瓶"), jars) << "the refused task's jar stayed in play";
    EXPECT_EQ(Stored(*game, "Accumulative_萤火虫瓶"), storedJars) << "the jar was stored for an unrecorded claim";
    EXPECT_TRUE(Stored(*game, "c1_tasks_letter_task_0").is_null());

    OnStore("DROP TRIGGER refuse_task;");
    Wait(*game, 1);
    firstClaim();
    Wait(*game, 1);
    EXPECT_EQ(Variable(*game, "萤火虫瓶").get<double>(), jars.get<double>() + 1) << "the jar paid other than once";
    EXPECT_EQ(Stored(*game, "c1_tasks_letter_task_0"), 1);
}

}  // namespace
}  // namespace Reelplot
