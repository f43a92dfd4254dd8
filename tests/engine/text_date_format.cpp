/*
 * Checks that date formatting and parsing agree on one pattern language. Two fixed moments feed
 * both directions: first against literal texts, then in round trips where the formatter's output
 * goes back through the parser. Further cases cover partial patterns, refused input and the
 * calendar arithmetic.
 */
#include "engine/text/date_format.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

// The fields run from year down to millisecond, then the offset from UTC in minutes: 480 prints as
// +08:00 and -330 as -05:30.
const DateTimeFields morning{2026, 3, 5, 10, 0, 0, 0, 480};
const DateTimeFields evening{2024, 12, 31, 23, 59, 7, 45, -330};

TEST(TextDateFormat, FormatsTheDocumentsPatterns) {
    struct Case {
        const DateTimeFields* time;
        const char* pattern;
        const char* text;
    };
    // Capital F drops trailing zeros, and the point with them when nothing is left: 45 ms gives
    // "07.045", 0 ms gives just "00". Quotes and a backslash make letters literal.
    const Case cases[] = {
        {&morning, "yyyy-MM-dd", "2026-03-05"},
        {&morning, "yyyy-MM-dd HH:mm:ss", "2026-03-05 10:00:00"},
        {&morning, "yyyyMMdd", "20260305"},
        {&evening, "HH:mm:ss.fff", "23:59:07.045"},
        {&evening, "MM-dd HH:mm", "12-31 23:59"},
        {&morning, "o", "2026-03-05T10:00:00.0000000+08:00"},
        {&evening, "o", "2024-12-31T23:59:07.0450000-05:30"},
        {&evening, "yy/M/d h:mm tt", "24/12/31 11:59 PM"},
        {&morning, "ddd, dd MMM yyyy", "Thu, 05 Mar 2026"},
        {&evening, "dddd MMMM", "Tuesday December"},
        {&evening, "ss.FFF", "07.045"},
        {&morning, "ss.FFF", "00"},
        {&morning, "zzz|zz|z|K", "+08:00|+08|+8|+08:00"},
        {&morning, "'yyyy' \\d \"at\" H%H", "yyyy d at 1010"},
    };
    for (const auto& [time, pattern, text] : cases)
        EXPECT_EQ(FormatDateTime(*time, pattern), text) << pattern;
}

// Each pattern carries the date, the time to the millisecond and the offset, since a missing part
// would break the comparison. The third has no separators, so digit counts alone split the text.
TEST(TextDateFormat, ParsesWhatItFormats) {
    const char* patterns[] = {"yyyy-MM-dd HH:mm:ss.fff zzz", "o", "yyyyMMddHHmmssfffK",
                              "dddd d MMMM yyyy H:m:s.FFF zzz"};
    for (const DateTimeFields* time : {&morning, &evening}) {
        for (const char* pattern : patterns) {
            const std::string text = FormatDateTime(*time, pattern);
            const std::optional<DateTimeFields> parsed = ParseDateTime(text, pattern);
            ASSERT_TRUE(parsed) << text;
            EXPECT_EQ(*parsed, *time) << text;
        }
    }
}

TEST(TextDateFormat, ParsesPartsAndChecksThem) {
    // Parts the pattern doesn't mention come back as zero, the offset included.
    EXPECT_EQ(ParseDateTime("2026-03-05", "yyyy-MM-dd"), (DateTimeFields{2026, 3, 5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ParseDateTime("2026-03-05T10:00:00", "yyyy-MM-ddTHH:mm:ss"),
              (DateTimeFields{2026, 3, 5, 10, 0, 0, 0, 0}));
    EXPECT_EQ(ParseDateTime("2026-03-05T10:00:00.1234567Z", "o"), (DateTimeFields{2026, 3, 5, 10, 0, 0, 123, 0}));
    EXPECT_EQ(ParseDateTime("2026-03-05T10:00:00.0000000", "o"), (DateTimeFields{2026, 3, 5, 10, 0, 0, 0, 0}));
    // On the 12-hour clock 12 AM is hour 0 and 12 PM stays 12; from 1 PM on, 12 is added.
    EXPECT_EQ(ParseDateTime("12:30 AM", "hh:mm tt")->hour, 0);
    EXPECT_EQ(ParseDateTime("12:30 PM", "hh:mm tt")->hour, 12);
    EXPECT_EQ(ParseDateTime("01:30 PM", "hh:mm tt")->hour, 13);
    // Two-digit years split at 50: 49 falls in the 2000s, 50 in the 1900s.
    EXPECT_EQ(ParseDateTime("49", "yy")->year, 2049);
    EXPECT_EQ(ParseDateTime("50", "yy")->year, 1950);

    // The whole text must fit the pattern: a one-digit month for "MM" or a trailing blank is
    // enough to refuse it.
    const std::pair<const char*, const char*> refused[] = {
        {"2026-02-29", "yyyy-MM-dd"},  // Not a leap year.
        {"2026-13-01", "yyyy-MM-dd"},
        {"2026-03-05 24:00:00", "yyyy-MM-dd HH:mm:ss"},
        {"2026-3-05", "yyyy-MM-dd"},
        {"2026-03-05 ", "yyyy-MM-dd"},
        {"26-03-05", "yyyy-MM-dd"},
        {"2026/03/05", "yyyy-MM-dd"},
        {"Fri 2026-03-05", "ddd yyyy-MM-dd"},  // It was a Thursday.
        {"2026-03-05T10:00:00.000+15:00", "yyyy-MM-ddTHH:mm:ss.fffzzz"},
        {"", "yyyy"},
    };
    for (const auto& [text, pattern] : refused)
        EXPECT_EQ(ParseDateTime(text, pattern), std::nullopt) << text;
    EXPECT_TRUE(ParseDateTime("2024-02-29", "yyyy-MM-dd"));
}

TEST(TextDateFormat, Calendar) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    // A month out of range has 0 days.
    EXPECT_EQ(DaysInMonth(2026, 0), 0);
}

}  // namespace
}  // namespace Reelplot
