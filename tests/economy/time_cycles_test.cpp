/*
 * Checks the daily, weekly and monthly triggers of TimeManager by moving the clock and reading
 * three counters. A firing adds 1 plus the next entry of a new-player list, so the value tells how
 * often a trigger fired: 11 after one firing, and 11 + 1 + 20 = 32 after two. The next due times
 * are kept in the store and outlive a restart, which is how a later start finds out that a turn
 * was missed.
 */
#include "economy/time_manager.h"
#include "wall_clock_run.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Layer = VariablePersistenceType;
using Type = VariableType;

/// Three counters, each fed by one of the clock's triggers: one a trigger, and ten times the new-player index.
class TimeCyclesTest : public WallClockRun {
protected:
    // The clock and the counters are ready before TimeManager is first asked for, and the listener
    // is added before any frame runs, so the first firing is neither lost nor uncounted. The
    // notices start from 0 at each call and cover one run only.
    void StartDay(int year, int month, int day, int hour, int minute = 0) {
        Restart();
        SetClock(year, month, day, hour, minute);
        DefineCounters();
        TimeManager::Instance()->updateDaily.Add(nullptr, [this] { ++dailyNotices; });
        dailyNotices = 0;
        Frames(2);
    }

    // Each counter is tied to one trigger, so a trigger that fires out of turn changes its own
    // counter and no other.
    void DefineCounters() {
        VariableData daily = Define("daily", Type::Integer, Layer::Accumulative, "0");
        daily.addValueForDay = 1;
        daily.newUserAddValueForDay = {10, 20, 30};
        VariableData weekly = Define("weekly", Type::Integer, Layer::Accumulative, "0");
        weekly.addValueForWeek = 1;
        weekly.newUserAddValueForWeek = {10, 20};
        VariableData monthly = Define("monthly", Type::Integer, Layer::Accumulative, "0");
        monthly.addValueForMonth = 1;
        monthly.newUserAddValueForMonth = {10, 20};
        store->InitializeVariables({daily, weekly, monthly});
    }

    // Due times are stored as text; a missing key reads as 0.
    static std::int64_t Stored(std::string_view key) { return std::stoll(StorageManager::GetString(key, "0")); }

    int dailyNotices = 0;
};

TEST_F(TimeCyclesTest, AFirstRunAfterFourPaysTheDayAtOnceAndSetsTheWeekAndMonthAhead) {
    StartDay(2026, 3, 5, 10);
    EXPECT_EQ(Read("daily"), "11");
    EXPECT_EQ(dailyNotices, 1);
    EXPECT_EQ(Read("weekly"), "0");
    EXPECT_EQ(Read("monthly"), "0");
    EXPECT_EQ(Stored(TimeManager::NextExecutionKey), UnixAt(2026, 3, 6, 4));
    // A first run after four pays only the day. The week falls due seven days later, 5 + 7 = 12,
    // and the month on the same day of April.
    EXPECT_EQ(Stored(TimeManager::WeeklyTriggerKey), UnixAt(2026, 3, 12, 4));
    EXPECT_EQ(Stored(TimeManager::MonthlyTriggerKey), UnixAt(2026, 4, 5, 4));
    EXPECT_EQ(StorageManager::GetString(TimeManager::FirstTimeKey), "2026-03-05 10:00:00");

    // The next morning pays the day again, with the second new-player addition.
    SetClock(2026, 3, 6, 4, 0, 1);
    Seconds(2);
    EXPECT_EQ(Read("daily"), "32");
    EXPECT_EQ(dailyNotices, 2);
}

TEST_F(TimeCyclesTest, AFirstRunBeforeFourWaitsForFourAndThenPaysAllThree) {
    // Before four, nothing is due yet. All three triggers are first due at 04:00 this same day, so
    // they fire together, unlike after a start at 10:00.
    StartDay(2026, 3, 5, 3, 30);
    EXPECT_EQ(Read("daily"), "0");
    EXPECT_EQ(dailyNotices, 0);

    SetClock(2026, 3, 5, 4, 0, 1);
    Seconds(2);
    EXPECT_EQ(Read("daily"), "11");
    EXPECT_EQ(Read("weekly"), "11");
    EXPECT_EQ(Read("monthly"), "11");
    EXPECT_EQ(dailyNotices, 1);
}

TEST_F(TimeCyclesTest, DaysMissedWhileClosedPayOnceAtTheNextStart) {
    StartDay(2026, 3, 2, 10);  // a Monday
    ASSERT_EQ(Read("daily"), "11");

    StartDay(2026, 3, 5, 9);  // Thursday morning
    // The turns of the 3rd, 4th and 5th have all passed, but they count as one firing, which also
    // uses up just one new-player entry.
    EXPECT_EQ(Read("daily"), "32");
    EXPECT_EQ(dailyNotices, 1);
    // The next due time is set from the present, not one day after the missed one, so the missed
    // days are not paid one by one later.
    EXPECT_EQ(Stored(TimeManager::NextExecutionKey), UnixAt(2026, 3, 6, 4));

    StartDay(2026, 3, 6, 3);  // before Friday's turn: nothing is due yet
    EXPECT_EQ(Read("daily"), "32");
    EXPECT_EQ(Stored(TimeManager::NextExecutionKey), UnixAt(2026, 3, 6, 4));
}

TEST_F(TimeCyclesTest, AMonthlyDayBeyondAShortMonthPaysOnItsLastDayAndOncePerMonth) {
    StartDay(2027, 1, 31, 10);
    // February 2027 has 28 days, so a cycle begun on the 31st falls due on the 28th.
    EXPECT_EQ(Stored(TimeManager::MonthlyTriggerKey), UnixAt(2027, 2, 28, 4));

    SetClock(2027, 2, 28, 4, 0, 1);
    Seconds(2);
    EXPECT_EQ(Read("monthly"), "11");
    // The cycle keeps its original day of the month: after the 28th it returns to the 31st in
    // March, and April cuts it to the 30th.
    EXPECT_EQ(Stored(TimeManager::MonthlyTriggerKey), UnixAt(2027, 3, 31, 4));

    // The first of March is no second February.
    SetClock(2027, 3, 1, 4, 0, 1);
    Seconds(2);
    EXPECT_EQ(Read("monthly"), "11");

    SetClock(2027, 3, 31, 4, 0, 1);
    Seconds(2);
    EXPECT_EQ(Read("monthly"), "32");
    EXPECT_EQ(Stored(TimeManager::MonthlyTriggerKey), UnixAt(2027, 4, 30, 4));
}

TEST_F(TimeCyclesTest, AClearedStoreStartsTheCyclesAfreshInsteadOfPayingEveryFrame) {
    StartDay(2026, 3, 5, 10);
    // Removes the due times while the game runs. If a missing time simply counted as 0, it would
    // lie in the past on each frame and the triggers would keep firing.
    StorageManager::DeleteAll();
    Seconds(3);
    EXPECT_EQ(Read("weekly"), "0");
    EXPECT_EQ(Read("monthly"), "0");
    // Compared only to the minute, because seconds have passed since the clock was set.
    EXPECT_THAT(StorageManager::GetString(TimeManager::FirstTimeKey), ::testing::StartsWith("2026-03-05 10:00"));
    EXPECT_EQ(Stored(TimeManager::WeeklyTriggerKey), UnixAt(2026, 3, 12, 4));
    EXPECT_EQ(Stored(TimeManager::MonthlyTriggerKey), UnixAt(2026, 4, 5, 4));
}

TEST_F(TimeCyclesTest, TheFirstFiringWaitsForTheVariableDefinitions) {
    // StartDay is not used here because it defines the counters up front, and this test needs the
    // clock to run without them.
    Restart();
    SetClock(2026, 3, 5, 10);
    TimeManager::Instance();
    Frames(30);
    // The new-player index has not moved during the wait, so the first entry is still there to be
    // paid once the counters exist.
    EXPECT_FALSE(StorageManager::HasKey(TimeManager::TimesNewUserDailyAdd));

    DefineCounters();
    Frames(2);
    EXPECT_EQ(Read("daily"), "11");
}

TEST_F(TimeCyclesTest, TheGameDayOfTheSmallHoursIsTheDayBefore) {
    Restart();
    // One minute before four still belongs to the previous game day. 2026 is no leap year, so that
    // day is 28 February and the step back crosses the month as well.
    SetClock(2026, 3, 1, 3, 59);
    EXPECT_EQ(TimeManager::GetDailyCycleId(), "20260228");
    SetClock(2026, 3, 1, 4, 0);
    EXPECT_EQ(TimeManager::GetDailyCycleId(), "20260301");
}

}  // namespace
}  // namespace Reelplot::Testing
