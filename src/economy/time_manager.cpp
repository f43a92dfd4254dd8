/*
 * Runs daily, weekly and monthly triggers at a fixed local hour and grants the variable additions
 * tied to them. `Start` launches one endless routine for each; it compares a stored Unix time with
 * the clock, fires when that time has passed and stores the next one. Weekly and monthly dates
 * derive from the recorded first run, so `Awake` has to write that record before the routines read
 * it. The stored times are the only schedule, which is how a trigger missed while the game was
 * closed is noticed at the next start. A stored weekly or monthly time of 0 means not yet
 * scheduled.
 */
#include "economy/time_manager.h"

#include "engine/scene/game_object.h"
#include "engine/text/date_format.h"
#include "engine/text/number_parse.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace Reelplot {
namespace {

// Used both to write and to read the first run's time; the two must agree or the stored text
// cannot be parsed.
constexpr std::string_view firstTimePattern = "yyyy-MM-dd HH:mm:ss";
/// The longest a routine sleeps before it looks at the clock again, so that a clock set forward is noticed.
constexpr float longestWaitSeconds = 1;

using Days = std::chrono::sys_days;

Days DateOf(int year, int month, int day) {
    return Days(std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                            std::chrono::day(static_cast<unsigned>(day))});
}

/// The trigger moment of a calendar day, in Unix seconds.
std::int64_t TriggerOn(Days date) {
    // The date carries no time zone; its fields are combined with the trigger hour as local time
    // and only then converted. A conversion that fails gives 0.
    const std::chrono::year_month_day ymd{date};
    LocalTime local;
    local.year = static_cast<int>(ymd.year());
    local.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    local.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    local.hour = TimeManager::TriggerHour;
    const std::optional<WallTime> moment = FromLocalTime(local);
    return moment ? UnixSeconds(*moment) : 0;
}

Days Today(const LocalTime& now) {
    return DateOf(now.year, now.month, now.day);
}

int WeekdayOf(Days date) {
    // Counts from Sunday as 0 to Saturday as 6.
    return static_cast<int>(std::chrono::weekday(date).c_encoding());
}

std::optional<DateTimeFields> ReadFirstTime() {
    const std::string text = StorageManager::GetString(TimeManager::FirstTimeKey, "");
    // A missing record and one that cannot be parsed both come back empty, so callers handle them
    // alike.
    if (text.empty())
        return std::nullopt;
    return ParseDateTime(text, firstTimePattern);
}

std::int64_t ReadStoredTime(std::string_view key) {
    const std::optional<std::int64_t> parsed = ParseInt64(StorageManager::GetString(key, ""));
    // Missing or unreadable text becomes 0, which the cycle routine takes as unscheduled.
    return parsed ? *parsed : 0;
}

void StoreTime(std::string_view key, std::int64_t time) {
    StorageManager::SetString(key, std::to_string(time));
    StorageManager::Save();
}

/// The fixed additions belong to the variable definitions: a trigger that fires before they are loaded grants
/// nothing and is not repeated. The chapter manager loads them with the chapter list, in one step.
bool VariablesReadyForGrants() {
    VariableManager* variables = VariableManager::Instance();
    // Without a variable manager there is nothing to wait for: the trigger methods skip their
    // grants in that case.
    if (!variables || variables->IsReady())
        return true;
    const ChapterManager* chapters = SingleInstance<ChapterManager>::Registered();
    return chapters && chapters->GetChapterList() != nullptr;
}

}  // namespace

TimeManager* TimeManager::Instance() {
    return SingleInstance<TimeManager>::FindOrCreate("TimeManager");
}

void TimeManager::Awake() {
    if (!SingleInstance<TimeManager>::Register(*this)) {
        // `OnDestroy` reads this flag, so that the extra instance does not unregister the real
        // one.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
    if (!StorageManager::HasKey(FirstTimeKey))
        EnsureFirstTimeRecord();
}

void TimeManager::Start() {
    StartRoutine(CheckDailyTask());
    StartRoutine(CheckMonthlyTrigger());
    StartRoutine(CheckWeeklyTrigger());
}

void TimeManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<TimeManager>::Unregister(*this);
}

void TimeManager::EnsureFirstTimeRecord() {
    // Overwrites whatever record is there, so both callers check first that there is none they
    // could use.
    const LocalTime now = GetCurrentTime();
    DateTimeFields fields;
    fields.year = now.year;
    fields.month = now.month;
    fields.day = now.day;
    fields.hour = now.hour;
    fields.minute = now.minute;
    fields.second = now.second;
    StorageManager::SetString(FirstTimeKey, FormatDateTime(fields, firstTimePattern));
    StorageManager::Save();
}

LocalTime TimeManager::GetCurrentTime() {
    return ToLocalTime(Now());
}

std::int64_t TimeManager::ToUnixTimestamp(WallTime time) {
    return UnixSeconds(time);
}

std::string TimeManager::GetDailyCycleId() {
    const LocalTime now = GetCurrentTime();
    Days day = Today(now);
    // The cycle's day starts at the trigger hour, not at midnight: a moment on 1 March 2023 before
    // that hour gives "20230228".
    if (now.hour < TriggerHour)
        day -= std::chrono::days(1);
    const std::chrono::year_month_day ymd{day};
    DateTimeFields fields;
    fields.year = static_cast<int>(ymd.year());
    fields.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    fields.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    return FormatDateTime(fields, "yyyyMMdd");
}

std::int64_t TimeManager::GetNextExecutionTime() {
    // A stored time is returned even when it lies in the past, since that is how the daily routine
    // learns of a missed day. With nothing stored, today's trigger is used, so a first run later
    // in the day fires at once.
    if (const std::optional<std::int64_t> stored = ParseInt64(StorageManager::GetString(NextExecutionKey, "")))
        return *stored;
    const std::int64_t today = TriggerOn(Today(GetCurrentTime()));
    StoreTime(NextExecutionKey, today);
    return today;
}

std::int64_t TimeManager::GetTomorrowExecutionTimestamp() {
    const LocalTime now = GetCurrentTime();
    const std::int64_t today = TriggerOn(Today(now));
    // Before today's trigger the answer is today's, despite the method's name; from the trigger
    // second on it is tomorrow's.
    if (ToUnixTimestamp(Now()) < today)
        return today;
    return TriggerOn(Today(now) + std::chrono::days(1));
}

void TimeManager::UpdateNextExecutionTime() {
    StoreTime(NextExecutionKey, GetTomorrowExecutionTimestamp());
}

bool TimeManager::IsTimeOverdue(std::int64_t targetTimestamp) {
    // Strictly before now: in the target second itself the time is not overdue yet, although
    // `GetWaitTime` already gives 0.
    return targetTimestamp < ToUnixTimestamp(Now());
}

float TimeManager::GetWaitTime(std::int64_t targetTimestamp) {
    const std::int64_t now = ToUnixTimestamp(Now());
    if (targetTimestamp <= now)
        return 0;
    return static_cast<float>(targetTimestamp - now);
}

std::int64_t TimeManager::GetStoredNextWeeklyTrigger() {
    return ReadStoredTime(WeeklyTriggerKey);
}

std::int64_t TimeManager::GetStoredNextTrigger() {
    return ReadStoredTime(MonthlyTriggerKey);
}

std::int64_t TimeManager::CalculateNextWeeklyTrigger() {
    const std::optional<DateTimeFields> first = ReadFirstTime();
    if (!first)
        return 0;
    const int weekday = WeekdayOf(DateOf(first->year, first->month, first->day));
    Days candidate = Today(GetCurrentTime());
    // Takes at most six steps. If the first run was on a Wednesday and today is Friday, it stops
    // five days ahead.
    while (WeekdayOf(candidate) != weekday)
        candidate += std::chrono::days(1);
    std::int64_t next = TriggerOn(candidate);
    // Reached on the matching weekday once the trigger has passed; the next one is then a week
    // later.
    if (next <= ToUnixTimestamp(Now()))
        next = TriggerOn(candidate + std::chrono::days(7));
    return next;
}

std::int64_t TimeManager::CalculateNextMonthlyTrigger() {
    const std::optional<DateTimeFields> first = ReadFirstTime();
    if (!first)
        return 0;
    // Once per calendar month, on the first run's day or the month's last when the month is shorter: a first run
    // on the 31st pays on 28 February and 31 March, never twice around the turn of a short month.
    const LocalTime now = GetCurrentTime();
    const int wantedDay = first->day;
    // The day is cut to the month's length before the date is built, so `DateOf` gets a day that
    // exists: 31 becomes 30 in April.
    const std::int64_t thisMonth =
        TriggerOn(DateOf(now.year, now.month, std::min(wantedDay, DaysInMonth(now.year, now.month))));
    if (thisMonth > ToUnixTimestamp(Now()))
        return thisMonth;
    // December rolls over to January of the following year.
    const int nextYear = now.month == 12 ? now.year + 1 : now.year;
    const int nextMonth = now.month == 12 ? 1 : now.month + 1;
    return TriggerOn(DateOf(nextYear, nextMonth, std::min(wantedDay, DaysInMonth(nextYear, nextMonth))));
}

void TimeManager::UpdateNextWeeklyTrigger() {
    StoreTime(WeeklyTriggerKey, CalculateNextWeeklyTrigger());
}

void TimeManager::UpdateNextMonthlyTrigger() {
    StoreTime(MonthlyTriggerKey, CalculateNextMonthlyTrigger());
}

int TimeManager::GetAndUpdateTimesForNewUser(std::string_view key) {
    // Returns the count before this call: the first trigger gets 0 and leaves 1 in storage.
    const int times = StorageManager::GetInt(key, 0);
    StorageManager::SetInt(key, times + 1);
    StorageManager::Save();
    return times;
}

int TimeManager::GetDaysSinceFirstTime() {
    const std::optional<DateTimeFields> first = ReadFirstTime();
    if (!first)
        return 0;
    LocalTime local;
    local.year = first->year;
    local.month = first->month;
    local.day = first->day;
    local.hour = first->hour;
    local.minute = first->minute;
    local.second = first->second;
    const std::optional<WallTime> moment = FromLocalTime(local);
    if (!moment)
        return 0;
    // Counts full 24-hour spans, not calendar days: from 22:00 on 10 May to 21:00 on 11 May is 23
    // hours, which gives 0.
    return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(Now() - *moment).count() / 24);
}

int TimeManager::GetWeeksSinceFirstTime() {
    return GetDaysSinceFirstTime() / 7;
}

int TimeManager::GetMonthsSinceFirstTime() {
    const std::optional<DateTimeFields> first = ReadFirstTime();
    if (!first)
        return 0;
    const LocalTime now = GetCurrentTime();
    int months = 12 * (now.year - first->year) + (now.month - first->month);
    // A month counts only once its day is reached. From 31 January, 28 February gives 1 - 1 = 0
    // and 1 March gives 2 - 1 = 1.
    if (now.day < first->day)
        --months;
    return months;
}

void TimeManager::FireDaily() {
    // Without a manager the new-user counter is not advanced either, but the event and the
    // rescheduling below still happen.
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->ApplyDailyFixedValues();
        variables->ApplyNewUserDailyFixedValue(GetAndUpdateTimesForNewUser(TimesNewUserDailyAdd));
        variables->ResetValueDaily();
    }
    updateDaily.Raise();
    // Storing a time ahead of the clock is what ends the overdue loop in `CheckDailyTask`.
    UpdateNextExecutionTime();
}

void TimeManager::FireWeekly() {
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->ApplyWeeklyFixedValues();
        variables->ApplyNewUserWeeklyFixedValue(GetAndUpdateTimesForNewUser(TimesNewUserWeeklyAdd));
    }
    // The next time is worked out from now, not from the missed one, so several missed weeks are
    // granted once.
    UpdateNextWeeklyTrigger();
}

void TimeManager::FireMonthly() {
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->ApplyMonthlyFixedValues();
        variables->ApplyNewUserMonthlyFixedValue(GetAndUpdateTimesForNewUser(TimesNewUserMonthlyAdd));
    }
    UpdateNextMonthlyTrigger();
}

Routine TimeManager::CheckDailyTask() {
    while (true) {
        std::int64_t next = GetNextExecutionTime();
        if (IsTimeOverdue(next)) {
            // The stored time is left as it is during this wait, so the trigger stays due until it
            // can really grant.
            while (!VariablesReadyForGrants())
                co_await NextFrame();
            // The next time lies ahead once stored, so missed days fire once.
            while (IsTimeOverdue(next)) {
                FireDaily();
                next = GetNextExecutionTime();
            }
        }
        co_await WaitRealSeconds(std::min(GetWaitTime(next), longestWaitSeconds));
        // In the target second the wait is 0 but nothing is overdue yet; yielding a frame keeps
        // the loop from spinning until the second has passed.
        if (GetWaitTime(next) <= 0)
            co_await NextFrame();
    }
}

Routine TimeManager::CheckWeeklyTrigger() {
    return CheckCycleTrigger(
        {&TimeManager::GetStoredNextWeeklyTrigger, &TimeManager::UpdateNextWeeklyTrigger, &TimeManager::FireWeekly});
}

Routine TimeManager::CheckMonthlyTrigger() {
    return CheckCycleTrigger(
        {&TimeManager::GetStoredNextTrigger, &TimeManager::UpdateNextMonthlyTrigger, &TimeManager::FireMonthly});
}

// Shared by the weekly and monthly routines, which differ only in the three member functions
// passed in `cycle`.
Routine TimeManager::CheckCycleTrigger(CycleSteps cycle) {
    while (true) {
        std::int64_t next = (this->*cycle.storedNext)();
        // An unscheduled cycle is only given its first date here and is not granted for the time
        // before. A first run ahead of the trigger hour gets its weekly trigger the same day, a
        // later one seven days on.
        if (next == 0) {
            // A cleared store has lost the first run too: count the cycles from now rather than firing every frame.
            if (!ReadFirstTime())
                EnsureFirstTimeRecord();
            (this->*cycle.updateNext)();
            next = (this->*cycle.storedNext)();
        }
        // If scheduling failed, `next` is still 0; it must not count as long overdue, so the
        // routine waits a second and tries again.
        if (next != 0 && IsTimeOverdue(next)) {
            while (!VariablesReadyForGrants())
                co_await NextFrame();
            (this->*cycle.fire)();
        }
        // After firing, `next` still holds the old time, so the wait is 0 and the next pass reads
        // the new one.
        co_await WaitRealSeconds(next == 0 ? longestWaitSeconds : std::min(GetWaitTime(next), longestWaitSeconds));
        // Guarantees at least one frame between passes, even when the wait above is 0.
        co_await NextFrame();
    }
}

}  // namespace Reelplot
