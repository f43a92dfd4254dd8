/*
 * Takes the daily claim button across midnight with a clock set by hand, watching the stored
 * variable, the log and the badge.
 */
#include "economy/daily_variable_claim_button.h"
#include "wall_clock_run.h"
#include "engine/ui/button.h"

namespace Reelplot::Testing {
namespace {

class DailyRewardButtonTest : public WallClockRun {};

TEST_F(DailyRewardButtonTest, ATapClaimsTodaysRewardOnceAndTheBadgeComesBackAtMidnight) {
    // Written before Restart, so that the new run finds the reward in place.
    WriteResource("Config/DailyVariableConfig.txt", "好感度 + 10\n");
    Restart();
    SetClock(2026, 3, 5, 23, 50);
    store->InitializeVariables({Define("好感度", VariableType::Integer, VariablePersistenceType::Accumulative, "0")});
    GameObject& object = GameObject::Create("DailyReward");
    DailyVariableClaimButton& claim = object.AddComponent<DailyVariableClaimButton>();
    claim.button = object.AddComponent<Button>();
    claim.badge = GameObject::Create("Badge", &object);
    Frames(2);
    EXPECT_TRUE(claim.badge->ActiveSelf());

    claim.button->onClick.Raise();
    // The second tap is refused: the value stays 10 instead of reaching 20.
    claim.button->onClick.Raise();
    EXPECT_EQ(Read("好感度"), "10");
    EXPECT_TRUE(Logged("每日奖励领取成功！获得：好感度 +10"));
    EXPECT_TRUE(Logged("今日已领取过每日奖励"));
    EXPECT_FALSE(claim.badge->ActiveSelf());

    // Only eleven minutes after 23:50, but a new date, which is what makes the reward claimable
    // again.
    SetClock(2026, 3, 6, 0, 1);
    Frames(2);
    EXPECT_TRUE(claim.badge->ActiveSelf());
}

}  // namespace
}  // namespace Reelplot::Testing
