// The day as the player lives it: the sign-in calendar turns at 04:00 and survives a kill; the VIP reward turns at
// midnight.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Reelplot {
namespace {

class DailyCyclesTest : public Testing::SamplePlaythrough {
protected:
    /// The game on the sample story and this test's data, its clock set to that local time.
    std::unique_ptr<Testing::DriveProcess> LaunchAt(const std::string& now, const std::string& content = {}) {
        std::vector<std::string> arguments{"--data", data.Path(), "--now", now};
        if (!content.empty())
            arguments.insert(arguments.end(), {"--content", content});
        auto game = std::make_unique<Testing::DriveProcess>(REELPLOT_DRIVE_PROGRAM, arguments);
        // The player accepted the privacy policy at an earlier start.
        game->Send({{"do", "store"}, {"key", "PrivacyPolicyAgreed"}, {"value", 1}});
        return game;
    }

    /// The sample with a calendar whose claims need a rewarded ad first.
    std::string AdSignedSample() const {
        return CopyOfSample([](const std::filesystem::path& resources) {
            const std::filesystem::path path = resources / "GameProduceFiles/Configs/SignInSystemConfig.json";
            std::ifstream in(path);
            Json document = Json::parse(in);
            in.close();
            document["isAdSign"] = true;
            std::ofstream(path) << document.dump();
        });
    }

    /// Past the start-up pictures and the title menu, on the chapter selection, with the stamina offered for the
    /// time away taken: it comes over the collections and their announcement.
    static void ReachHub(Testing::DriveProcess& game) {
        UntilMainMenu(game);
        Tap(game, "开始游戏");
        UntilText(game, "知道了", 10);
        Wait(game, 3);
        if (Shows(State(game), "离线挂机")) {
            TapName(game, "ClaimButton");
            Wait(game, 1);
        }
        UntilCollections(game);
        Tap(game, FirstCollection);
        UntilText(game, "选择章节");
        Wait(game, 1.5);
    }

    static void SetClock(Testing::DriveProcess& game, const std::string& to) {
        Do(game, {{"do", "clock"}, {"to", to}});
        Wait(game, 2);
    }
};

TEST_F(DailyCyclesTest, SignInIsClaimedOnceSurvivesAKillAndTurnsAtFour) {
    {
        auto game = LaunchAt("2026-03-05T22:00:00");
        ReachHub(*game);
        Tap(*game, "签到");
        Tap(*game, "待领取");
        EXPECT_EQ(Variable(*game, "信任"), 1);
        EXPECT_FALSE(Shows(State(*game), "待领取"));
        game->Kill();
    }
    auto game = LaunchAt("2026-03-05T23:00:00");
    ReachHub(*game);  // An hour away: the stamina offered for it comes first, over the hub.
    Tap(*game, "签到");
    Json state = State(*game);
    EXPECT_TRUE(Shows(state, "已领取"));
    EXPECT_FALSE(Shows(state, "待领取"));
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "SignInSystem.signInTimes"}})["value"], 1);

    SetClock(*game, "2026-03-06T00:30:00");
    EXPECT_FALSE(Shows(State(*game), "待领取"));
    SetClock(*game, "2026-03-06T04:00:05");
    ASSERT_TRUE(Shows(State(*game), "待领取"));
    Tap(*game, "待领取");
    EXPECT_EQ(Variable(*game, "勇气"), 1);
}

TEST_F(DailyCyclesTest, TheVipRewardTurnsAtMidnight) {
    auto game = LaunchAt("2026-03-05T23:58:00");
    Do(*game, {{"do", "store"}, {"key", "VIP_TotalAdCount"}, {"value", 1}});
    Do(*game, {{"do", "store"}, {"key", "VIP_CurrentLevel"}, {"value", 1}});
    ReachHub(*game);
    Tap(*game, "VIP1");
    Wait(*game, 1);
    Tap(*game, "领取奖励");
    EXPECT_EQ(Variable(*game, "勇气"), 1);
    EXPECT_TRUE(Shows(State(*game), "今日已领取"));

    SetClock(*game, "2026-03-06T00:01:00");
    Tap(*game, "关闭");
    Wait(*game, 1);
    Tap(*game, "VIP1");
    Wait(*game, 1);
    ASSERT_TRUE(Shows(State(*game), "领取奖励"));
    Tap(*game, "领取奖励");
    EXPECT_EQ(Variable(*game, "勇气"), 2);
}

TEST_F(DailyCyclesTest, AnAdClaimCountsOnlyAfterTheRewardAndTheAdRaisesTheVipLevel) {
    auto game = LaunchAt("2026-03-05T10:00:00", AdSignedSample());
    ReachHub(*game);
    Wait(*game, 2);  // the ad network comes up after consent
    Do(*game, {{"do", "ads"}, {"outcome", "close"}});
    Tap(*game, "签到");
    Tap(*game, "待领取");
    Tap(*game, "确定");
    UntilText(*game, "广告未完整观看", 10);
    EXPECT_TRUE(Shows(State(*game), "待领取"));
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "SignInSystem.signInTimes"}})["value"], 0);

    Do(*game, {{"do", "ads"}, {"outcome", "reward"}});
    Wait(*game, 3);  // the next ad loads
    Tap(*game, "待领取");
    Tap(*game, "确定");
    UntilText(*game, "奖励领取成功", 10);
    EXPECT_EQ(Do(*game, {{"do", "stored"}, {"key", "SignInSystem.signInTimes"}})["value"], 1);
    EXPECT_EQ(Variable(*game, "信任"), 1);
    EXPECT_EQ(Variable(*game, "viplevel"), 1);
}

}  // namespace
}  // namespace Reelplot
