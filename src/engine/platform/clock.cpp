#include "engine/platform/clock.h"

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"

#include <time.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Reelplot::Engine {
namespace {

using namespace std::chrono;

struct WallClockState {
    WallClockState();

    bool stepped = false;
    WallTime steppedStart;
    /// Seconds advanced since `steppedStart`, summed with compensation so that 60 frames of 1/60 s make exactly
    /// one second however long the run.
    double steppedSeconds = 0;
    double steppedCompensation = 0;
    /// How far a real-time clock was set away from the system's.
    system_clock::duration realOffset{};
};

WallClockState::WallClockState() : stepped(Launch().stepped), steppedStart(system_clock::now()) {
    if (!stepped || Launch().startTime.empty())
        return;
    if (const auto start = ParseLocalTime(Launch().startTime))
        steppedStart = *start;
    else
        LogError("the start time \"{}\" is not local time such as 2026-03-05T10:00:00; the clock starts now",
                 Launch().startTime);
}

WallClockState& State() {
    return RunState<WallClockState>();
}

/// The zone's offset from UTC at `seconds`, in seconds; the `TZ` variable is read again, as a test may change it.
long UtcOffsetAt(std::int64_t seconds) {
    ::tzset();
    const time_t moment = static_cast<time_t>(seconds);
    tm fields{};
    if (!::localtime_r(&moment, &fields))
        return 0;
    return fields.tm_gmtoff;
}

/// The seconds that the fields would give on a clock at UTC.
std::int64_t NaiveSeconds(const year_month_day& date, const LocalTime& local) {
    const std::int64_t day = sys_days(date).time_since_epoch().count();
    return ((day * 24 + local.hour) * 60 + local.minute) * 60 + local.second;
}

bool ReadNumber(std::string_view& text, std::size_t digits, int& number) {
    if (text.size() < digits ||
        !std::all_of(text.begin(), text.begin() + digits, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const char* end = text.data() + digits;
    const auto result = std::from_chars(text.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    text.remove_prefix(digits);
    return true;
}

bool ReadSeparator(std::string_view& text, char separator) {
    if (text.empty() || text.front() != separator)
        return false;
    text.remove_prefix(1);
    return true;
}

}  // namespace

WallTime Now() {
    WallClockState& state = State();
    if (!state.stepped)
        return system_clock::now() + state.realOffset;
    // Beyond a few centuries a nanosecond count no longer fits; no run lasts that long.
    const double count = std::clamp(state.steppedSeconds * 1e9, -9e18, 9e18);
    return state.steppedStart + duration_cast<system_clock::duration>(nanoseconds(std::llround(count)));
}

void SetWallClock(WallTime time) {
    WallClockState& state = State();
    if (!state.stepped) {
        state.realOffset = time - system_clock::now();
        return;
    }
    state.steppedStart = time;
    state.steppedSeconds = 0;
    state.steppedCompensation = 0;
}

void AdvanceSteppedClock(double seconds) {
    WallClockState& state = State();
    if (!state.stepped || !std::isfinite(seconds) || seconds <= 0)
        return;
    const double step = seconds - state.steppedCompensation;
    const double sum = state.steppedSeconds + step;
    state.steppedCompensation = (sum - state.steppedSeconds) - step;
    state.steppedSeconds = sum;
}

std::int64_t UnixSeconds(WallTime time) {
    return floor<seconds>(time.time_since_epoch()).count();
}

WallTime FromUnixSeconds(std::int64_t count) {
    return WallTime(seconds(count));
}

LocalTime ToLocalTime(WallTime time) {
    const auto whole = floor<seconds>(time);
    const time_t moment = static_cast<time_t>(whole.time_since_epoch().count());
    ::tzset();
    tm fields{};
    LocalTime local;
    local.millisecond = static_cast<int>(duration_cast<milliseconds>(time - whole).count());
    if (!::localtime_r(&moment, &fields)) {
        // Out of the C library's years: give the UTC calendar rather than nothing.
        const auto dayStart = floor<days>(whole);
        const year_month_day date(dayStart);
        const hh_mm_ss clock(whole - dayStart);
        local.year = static_cast<int>(date.year());
        local.month = static_cast<int>(static_cast<unsigned>(date.month()));
        local.day = static_cast<int>(static_cast<unsigned>(date.day()));
        local.hour = static_cast<int>(clock.hours().count());
        local.minute = static_cast<int>(clock.minutes().count());
        local.second = static_cast<int>(clock.seconds().count());
        local.weekday = static_cast<int>(weekday(dayStart).c_encoding());
        local.dayOfYear = static_cast<int>((dayStart - sys_days(date.year() / January / 1)).count()) + 1;
        return local;
    }
    local.year = fields.tm_year + 1900;
    local.month = fields.tm_mon + 1;
    local.day = fields.tm_mday;
    local.hour = fields.tm_hour;
    local.minute = fields.tm_min;
    local.second = fields.tm_sec;
    local.weekday = fields.tm_wday;
    local.dayOfYear = fields.tm_yday + 1;
    local.utcOffsetSeconds = static_cast<int>(fields.tm_gmtoff);
    return local;
}

std::optional<WallTime> FromLocalTime(const LocalTime& local) {
    if (local.year < -32767 || local.year > 32767)
        return std::nullopt;
    const year_month_day date{year(local.year), month(static_cast<unsigned>(local.month)),
                              day(static_cast<unsigned>(local.day))};
    const bool inRange = local.month >= 1 && local.month <= 12 && local.day >= 1 && local.day <= 31 && date.ok() &&
                         local.hour >= 0 && local.hour < 24 && local.minute >= 0 && local.minute < 60 &&
                         local.second >= 0 && local.second < 60 && local.millisecond >= 0 && local.millisecond < 1000;
    if (!inRange)
        return std::nullopt;

    // The zone's offsets a day either side stand for the two sides of any daylight-saving change near this time.
    const std::int64_t naive = NaiveSeconds(date, local);
    const std::int64_t before = naive - UtcOffsetAt(naive - 86400);
    const std::int64_t after = naive - UtcOffsetAt(naive + 86400);
    const bool beforeFits = before + UtcOffsetAt(before) == naive;
    const bool afterFits = after + UtcOffsetAt(after) == naive;
    std::int64_t moment = before;  // In the gap of a change, the offset from before it moves the time forward.
    if (beforeFits && afterFits)
        moment = std::min(before, after);
    else if (afterFits)
        moment = after;
    return FromUnixSeconds(moment) + milliseconds(local.millisecond);
}

std::optional<WallTime> ParseLocalTime(std::string_view text) {
    LocalTime local;
    const bool read = ReadNumber(text, 4, local.year) && ReadSeparator(text, '-') && ReadNumber(text, 2, local.month) &&
                      ReadSeparator(text, '-') && ReadNumber(text, 2, local.day) && ReadSeparator(text, 'T') &&
                      ReadNumber(text, 2, local.hour) && ReadSeparator(text, ':') &&
                      ReadNumber(text, 2, local.minute) && ReadSeparator(text, ':') &&
                      ReadNumber(text, 2, local.second);
    if (!read)
        return std::nullopt;
    if (!text.empty() && !(ReadSeparator(text, '.') && ReadNumber(text, 3, local.millisecond) && text.empty()))
        return std::nullopt;
    return FromLocalTime(local);
}

}  // namespace Reelplot::Engine
