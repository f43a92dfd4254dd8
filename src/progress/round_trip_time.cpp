/*
 * Writes the current time as round-trip text, in UTC or in local time. The UTC path works out the
 * calendar date from the Unix seconds with integer arithmetic; the local path leaves that to the
 * date helpers.
 */
#include "progress/round_trip_time.h"

#include "engine/platform/clock.h"
#include "engine/text/date_format.h"
#include "story/local_date_time.h"

#include <chrono>
#include <cstdint>

namespace Reelplot {

std::string UtcNowRoundTrip() {
    const auto sinceEpoch = Now().time_since_epoch();
    const std::int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    const std::int64_t seconds = UnixSeconds(Now());
    // Rounds down for times before 1970 too: second -1 gives day -1 and second of day 86399.
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    const std::int64_t secondOfDay = seconds - days * 86400;
    // Days since 1970-01-01 to the civil date, in the proleptic Gregorian calendar.
    const std::int64_t shifted = days + 719468;
    // Days are counted from 0000-03-01 in eras of 400 years, 146097 days each. Years begin in
    // March, so a leap day comes last. 2026-03-05 is day 20517, shifted 739985: era 5, day of era
    // 9500, year of era 26, day of year 4.
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    // Month index 0 is March; 10 and 11 are January and February, which belong to the next
    // calendar year.
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    const DateTimeFields utc{.year = year,
                             .month = month,
                             .day = day,
                             .hour = static_cast<int>(secondOfDay / 3600),
                             .minute = static_cast<int>(secondOfDay / 60 % 60),
                             .second = static_cast<int>(secondOfDay % 60),
                             .millisecond = static_cast<int>(((milliseconds % 1000) + 1000) % 1000)};
    // Three fraction digits plus four zeros make the seven of the round-trip form: .123 becomes
    // .1230000Z.
    return FormatDateTime(utc, "yyyy-MM-dd'T'HH:mm:ss.fff") + "0000Z";
}

std::string LocalNowRoundTrip() {
    return FormatLocalDateTime(LocalDateTimeNow());
}

}  // namespace Reelplot
