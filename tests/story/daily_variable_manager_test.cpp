/*
 * Checks the daily reward: parsing its text file into variable changes, applying them to the
 * variable store and granting them once per local calendar day. A test writes the reward lines,
 * which restarts the run and defines the variables, then sets the wall clock and claims.
 */
#include "engine/platform/clock.h"
#include "foundation/storage_manager.h"
#include "story/daily_variable_manager.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::SizeIs;
using Layer = VariablePersistenceType;
using Type = VariableType;

class DailyVariableManagerTest : public VariableFixture {
protected:
    // The file is in place before the restart and the definitions follow it, so the new run starts
    // with the lines and its store holds both variables.
    void WriteRewards(std::string_view lines) {
        WriteResource("Config/DailyVariableConfig.txt", lines);
        Restart();
        store->InitializeVariables({Define("好感度", Type::Integer, Layer::Accumulative, "0"),
                                    Define("energy", Type::Integer, Layer::Accumulative, "10")});
    }

    static void SetLocalTime(int day, int hour, int minute) {
        // Year and month are fixed, so tests differ only by day and time. The values must form a
        // real local time, because the conversion's result is dereferenced.
        LocalTime time;
        time.year = 2026;
        time.month = 3;
        time.day = day;
        time.hour = hour;
        time.minute = minute;
        SetWallClock(*FromLocalTime(time));
    }
};

TEST_F(DailyVariableManagerTest, ReadsOneChangePerLineAndSkipsBadOnes) {
    // Comment and blank lines yield nothing, tabs separate as spaces do, and text after the number
    // is ignored. "energy +5" fails because operator and number are not separated. Two of the
    // lines survive.
    WriteRewards("# 每日奖励\n好感度 + 10\n\nenergy\t-\t2.5 extra\nenergy +5\nenergy % 3\nenergy * x\n");
    const std::vector<DailyVariableConfig> configs = DailyVariableManager::Instance()->GetDailyVariableConfigs();
    ASSERT_THAT(configs, SizeIs(2));
    EXPECT_EQ(configs[0].variableName, "好感度");
    EXPECT_EQ(configs[0].operation, DailyVariableOperation::Add);
    EXPECT_EQ(configs[0].value, 10);
    EXPECT_EQ(configs[1].operation, DailyVariableOperation::Subtract);
    EXPECT_EQ(configs[1].value, 2.5f);
    EXPECT_TRUE(Logged("每日变量配置格式错误：energy +5"));
    EXPECT_TRUE(Logged("不支持的操作符：%"));
    EXPECT_TRUE(Logged("无法解析数值：x"));
    EXPECT_EQ(DailyVariableManager::ConvertToVariableEffectOperation(DailyVariableOperation::Add),
              VariableEffectOperation::Add);
    EXPECT_EQ(DailyVariableManager::ConvertToVariableEffectOperation(DailyVariableOperation::Subtract),
              VariableEffectOperation::Subtract);
    // A value outside the enumeration falls back to the plus sign.
    EXPECT_EQ(DailyVariableManager::GetOperationSymbol(static_cast<DailyVariableOperation>(7)), "+");
}

TEST_F(DailyVariableManagerTest, GrantsTheRewardOncePerCalendarDay) {
    WriteRewards("好感度 + 10\nenergy * 2\n");
    SetLocalTime(5, 23, 59);
    DailyVariableManager& daily = *DailyVariableManager::Instance();
    EXPECT_TRUE(daily.ClaimDailyReward());
    // A second grant would have left 20 and 40 instead of the 10 and 20 read below.
    EXPECT_FALSE(daily.ClaimDailyReward());
    EXPECT_EQ(Read("好感度"), "10");
    EXPECT_EQ(Read("energy"), "20");
    EXPECT_EQ(daily.GetTimeUntilNextDailyReward(), std::chrono::minutes(1));

    daily.ResetDailyReward();
    EXPECT_TRUE(daily.ClaimDailyReward());
    EXPECT_EQ(Read("好感度"), "20");

    // Only two minutes after the last claim, but past midnight: the date decides, not 24 elapsed
    // hours.
    SetLocalTime(6, 0, 1);
    EXPECT_TRUE(daily.CanClaimDailyReward());
    // Negative because the next reward fell due at midnight, one minute ago.
    EXPECT_EQ(daily.GetTimeUntilNextDailyReward(), -std::chrono::minutes(1));
}

TEST_F(DailyVariableManagerTest, ClaimsNothingWithoutRewardsAndForgivesAnUnreadableTime) {
    Restart();
    DailyVariableManager& daily = *DailyVariableManager::Instance();
    EXPECT_TRUE(Logged("每日变量配置文件不存在"));
    EXPECT_FALSE(daily.ClaimDailyReward());
    EXPECT_TRUE(Logged("没有配置每日变量奖励"));

    // A stored time that cannot be parsed must not lock the player out: claiming is allowed and
    // the wait is zero.
    StorageManager::SetString(DailyVariableManager::LAST_DAILY_REWARD_TIME_KEY, "someday");
    EXPECT_TRUE(daily.CanClaimDailyReward());
    EXPECT_EQ(daily.GetTimeUntilNextDailyReward(), DailyVariableManager::TimeSpan::zero());
}

}  // namespace
}  // namespace Reelplot::Testing
