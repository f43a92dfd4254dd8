#pragma once

#include "engine/base/names.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot::Engine {

/// A local date and time, broken down, with the offset of its time zone from UTC.
struct DateTimeFields {
    int year = 1;
    /// 1–12.
    int month = 1;
    /// 1–31.
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    /// East of UTC is positive: +08:00 is 480.
    int utcOffsetMinutes = 0;

    bool operator==(const DateTimeFields&) const = default;
};

// Patterns are written as the game's documents write them. "o" is the round-trip form
// "2026-03-05T10:00:00.0000000+08:00". Otherwise a pattern is custom:
//   yyyy yy y   year (four digits, two, fewest)      MM M  month        MMM MMMM  English month name
//   dd d        day of the month                     ddd dddd  English day of the week
//   HH H        hour of 24       hh h  hour of 12     tt t  AM/PM
//   mm m        minute           ss s  second         fff ff f  fractions of a second (FFF without trailing zeros)
//   zzz zz z    offset from UTC (+08:00, +08, +8)    K  the same as zzz
//   'text' "text" \c   literally; any other character stands for itself.

/// Formats `time` by `pattern`; it is not checked for being a real date.
std::string FormatDateTime(const DateTimeFields& time, std::string_view pattern);

/// Reads `text` that follows `pattern` exactly; nothing if it does not, or if it names no real date or time. Parts
/// the pattern lacks stay as in `DateTimeFields{}`. Digits after the milliseconds are read and dropped.
std::optional<DateTimeFields> ParseDateTime(std::string_view text, std::string_view pattern);

/// Is `year` a leap year of the Gregorian calendar?
bool IsLeapYear(int year);
/// 28–31, or 0 for a month out of range.
int DaysInMonth(int year, int month);

}  // namespace Reelplot::Engine
