#pragma once

#include "engine/platform/clock.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Reelplot {

/// The game's clock of days, weeks and months. Three triggers fire at 04:00 local time: every day, every week on the
/// weekday of the first run, and every month on the day of month of the first run (the last day of a shorter month).
/// Each grants the variables their fixed additions; the daily one also resets the daily variables and raises
/// `updateDaily`. The times are stored, so a trigger that fell due while the game was closed fires once at the next
/// start.
class TimeManager : public Component {
public:
    static constexpr std::string_view FirstTimeKey = "firstTimeSetupKey";
    static constexpr std::string_view NextExecutionKey = "nextExecutionKey";
    static constexpr std::string_view WeeklyTriggerKey = "weeklyTriggerKey";
    static constexpr std::string_view MonthlyTriggerKey = "monthlyTriggerKey";
    static constexpr std::string_view TimesNewUserDailyAdd = "TimesNewUserDailyAdd";
    static constexpr std::string_view TimesNewUserWeeklyAdd = "TimesNewUserWeeklyAdd";
    static constexpr std::string_view TimesNewUserMonthlyAdd = "TimesNewUserMonthlyAdd";
    /// The hour at which the game's day, week and month turn.
    static constexpr int TriggerHour = 4;

    /// Once per daily firing, after the variables' daily additions and resets.
    Event<> updateDaily;

    /// The registered clock, else the one in the scene, else a new one.
    static TimeManager* Instance();

    /// Now, in local time.
    static LocalTime GetCurrentTime();
    /// Whole seconds since 1970-01-01 UTC.
    static std::int64_t ToUnixTimestamp(WallTime time);
    /// The game day as "yyyyMMdd"; a time before 04:00 belongs to the day before.
    static std::string GetDailyCycleId();

    /// The stored next daily time; a missing or unreadable one becomes today's 04:00, stored.
    std::int64_t GetNextExecutionTime();
    /// Today's 04:00 while it is still ahead, else tomorrow's.
    std::int64_t GetTomorrowExecutionTimestamp();
    void UpdateNextExecutionTime();
    /// Strictly before now.
    bool IsTimeOverdue(std::int64_t targetTimestamp);
    /// Seconds until the target; 0 when it is not ahead.
    float GetWaitTime(std::int64_t targetTimestamp);

    /// 0 when missing or unreadable.
    std::int64_t GetStoredNextWeeklyTrigger();
    /// The monthly one; 0 when missing or unreadable.
    std::int64_t GetStoredNextTrigger();
    /// 0 without a readable first-run record.
    std::int64_t CalculateNextWeeklyTrigger();
    /// 0 without a readable first-run record.
    std::int64_t CalculateNextMonthlyTrigger();
    void UpdateNextWeeklyTrigger();
    void UpdateNextMonthlyTrigger();
    /// The number stored under `key`, which then holds one more.
    int GetAndUpdateTimesForNewUser(std::string_view key);

    int GetDaysSinceFirstTime();
    int GetWeeksSinceFirstTime();
    int GetMonthsSinceFirstTime();

    Routine CheckDailyTask();
    Routine CheckWeeklyTrigger();
    Routine CheckMonthlyTrigger();
    /// What tells the weekly trigger from the monthly one.
    struct CycleSteps {
        std::int64_t (TimeManager::*storedNext)();
        void (TimeManager::*updateNext)();
        void (TimeManager::*fire)();
    };
    /// Fires the cycle once its stored next time is due; a cleared store gets a new first run and next time.
    Routine CheckCycleTrigger(CycleSteps cycle);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FireDaily();
    void FireWeekly();
    void FireMonthly();
    /// The first-run record, written again from now when it is gone, so that the cycles have a base to count from.
    void EnsureFirstTimeRecord();

    bool duplicate = false;
};

}  // namespace Reelplot
