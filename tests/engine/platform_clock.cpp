/*
 * Checks the conversion between moments and local time, the parsing of local time text, and the
 * wall clock in its stepped and real-time modes. Local results depend on the TZ variable, which
 * belongs to the whole process, so the fixture saves and restores it around each test. A stepped
 * run takes its time from the launch options and moves only through AdvanceSteppedClock(), while
 * otherwise the clock follows the system.
 */
#include "engine/platform/clock.h"
#include "platform_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace Reelplot::Testing {
namespace {

using namespace std::chrono;

// Spells out the rule, so no time zone database is needed: five hours behind UTC, with summer time
// from the second Sunday in March to the first Sunday in November.
constexpr const char* newYork = "EST5EDT,M3.2.0,M11.1.0";

/// Sets `TZ` for one test and puts back what was there.
class PlatformClock : public PlatformRun {
protected:
    PlatformClock() {
        // The text is copied because a later setenv() may invalidate the pointer. An unset
        // variable leaves oldZone empty, which differs from one set to an empty string.
        if (const char* zone = std::getenv("TZ"))
            oldZone = zone;
    }
    ~PlatformClock() override {
        if (oldZone)
            setenv("TZ", oldZone->c_str(), 1);
        else
            unsetenv("TZ");
    }

    static void SetZone(const char* zone) { setenv("TZ", zone, 1); }

    static WallTime At(std::int64_t unixMilliseconds) { return WallTime(milliseconds(unixMilliseconds)); }

    void StartSteppedRun(std::string startTime) {
        LaunchOptions options;
        options.stepped = true;
        options.startTime = std::move(startTime);
        StartRun(options);
    }

private:
    std::optional<std::string> oldZone;
};

TEST_F(PlatformClock, ConvertsToLocalTimeUnderTheZoneAndBack) {
    struct Case {
        const char* zone;
        std::int64_t unixMilliseconds;
        LocalTime local;
    };
    // After the milliseconds come the weekday counted from Sunday as 0, the day of the year from
    // 1, and the offset from UTC in seconds. TZ counts the other way round, so "CST-8" is eight
    // hours ahead. Half a second before 1970 has to round down to 23:59:59.500, not towards zero.
    const Case cases[] = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0, 0, 4, 1, 0}},
        {"CST-8", 0, {1970, 1, 1, 8, 0, 0, 0, 4, 1, 8 * 3600}},
        {"UTC0", 1709210096789, {2024, 2, 29, 12, 34, 56, 789, 4, 60, 0}},
        {"UTC0", -500, {1969, 12, 31, 23, 59, 59, 500, 3, 365, 0}},
        {newYork, 1782907200000, {2026, 7, 1, 8, 0, 0, 0, 3, 182, -4 * 3600}},
        {"<+0530>-5:30", 1772685000000, {2026, 3, 5, 10, 0, 0, 0, 4, 64, 5 * 3600 + 1800}},
        {"CST-8", 1798759800000, {2027, 1, 1, 7, 30, 0, 0, 5, 1, 8 * 3600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.unixMilliseconds);
        // The zone changes with each row, so the conversions must look at TZ anew and not keep an
        // earlier zone.
        SetZone(c.zone);
        EXPECT_EQ(ToLocalTime(At(c.unixMilliseconds)), c.local);
        EXPECT_EQ(FromLocalTime(c.local), At(c.unixMilliseconds));
    }
}

TEST_F(PlatformClock, DaylightSavingGapsMoveForwardAndRepeatsGiveTheEarlierMoment) {
    SetZone(newYork);
    // Clocks jump from 2:00 to 3:00 that night, so 2:30 does not exist. It is read with the winter
    // offset, giving 7:30 UTC, which shows as 3:30 in summer time.
    LocalTime skipped{2026, 3, 8, 2, 30};
    EXPECT_EQ(FromLocalTime(skipped), FromUnixSeconds(1772955000));
    EXPECT_EQ(ToLocalTime(FromUnixSeconds(1772955000)).hour, 3);

    // 1:30 happens twice that night. The first, still in summer time, is chosen; an hour later the
    // clock shows 1:30 again.
    LocalTime repeated{2026, 11, 1, 1, 30};
    EXPECT_EQ(FromLocalTime(repeated), FromUnixSeconds(1793511000));
    EXPECT_EQ(ToLocalTime(FromUnixSeconds(1793511000 + 3600)).hour, 1);
}

TEST_F(PlatformClock, RefusesFieldsOutOfRange) {
    SetZone("UTC0");
    // Fields must not roll over, as in February 29, 2025 becoming March 1. The last year would
    // turn into a plausible 2026 if it were cut to 16 bits.
    const LocalTime cases[] = {
        {2025, 2, 29},        {2026, 13, 1},       {2026, 0, 1},           {2026, 4, 31},
        {2026, 1, 1, 24},     {2026, 1, 1, 0, 60}, {2026, 1, 1, 0, 0, 60}, {2026, 1, 1, 0, 0, 0, 1000},
        {65536 + 2026, 1, 1},
    };
    for (const LocalTime& local : cases) {
        SCOPED_TRACE(testing::Message() << local.year << "-" << local.month << "-" << local.day << " " << local.hour
                                        << ":" << local.minute << ":" << local.second << "." << local.millisecond);
        EXPECT_EQ(FromLocalTime(local), std::nullopt);
    }
    // The same day in a leap year is accepted, so the refusals above are not blanket ones.
    EXPECT_NE(FromLocalTime({2024, 2, 29}), std::nullopt);
}

TEST_F(PlatformClock, ParsesLocalTimeText) {
    SetZone("CST-8");
    // 10:00 at eight hours ahead of UTC is 02:00 UTC.
    EXPECT_EQ(ParseLocalTime("2026-03-05T10:00:00"), FromUnixSeconds(1772676000));
    EXPECT_EQ(ParseLocalTime("2026-03-05T10:00:00.250"), At(1772676000250));
    // The form is strict: a fraction needs three digits, a sign does not count as a digit, and no
    // zone suffix is allowed. The last text has the right shape but names no real day.
    for (const char* text : {"", "2026-03-05", "2026-03-05 10:00:00", "2026-03-05T10:00:00Z", "2026-3-05T10:00:00",
                             "2026-03-05T10:00:00.25", "+026-03-05T10:00:00", "2026-02-30T10:00:00"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseLocalTime(text), std::nullopt);
    }
}

TEST_F(PlatformClock, ASteppedClockStartsAtTheLaunchTimeAndMovesOnlyWithFrames) {
    SetZone("CST-8");
    StartSteppedRun("2026-03-05T10:00:00");
    EXPECT_EQ(UnixSeconds(Now()), 1772676000);
    EXPECT_EQ(Now(), Now());

    for (int frame = 0; frame < 60; ++frame)
        AdvanceSteppedClock(1.0 / 60);
    EXPECT_EQ(Now(), FromUnixSeconds(1772676001));
    // An hour of frames still lands on the second.
    for (int frame = 0; frame < 3600 * 60; ++frame)
        AdvanceSteppedClock(1.0 / 60);
    EXPECT_EQ(Now(), FromUnixSeconds(1772676001 + 3600));
    // A negative step is ignored; the clock never runs backwards through stepping.
    AdvanceSteppedClock(-5);
    EXPECT_EQ(Now(), FromUnixSeconds(1772676001 + 3600));

    // Setting the clock moves its base, and later steps count from there.
    SetWallClock(FromUnixSeconds(1800000000));
    AdvanceSteppedClock(0.5);
    EXPECT_EQ(Now(), At(1800000000500));

    // A new run starts over from the launch time.
    StartSteppedRun("2026-03-05T10:00:00");
    EXPECT_EQ(UnixSeconds(Now()), 1772676000);
}

TEST_F(PlatformClock, ASteppedRunWithoutAStartTimeStartsFromTheRealNow) {
    // The start has to lie between two readings of the system clock, one before and one after.
    const auto before = system_clock::now();
    StartSteppedRun("");
    const WallTime start = Now();
    EXPECT_GE(start, before);
    EXPECT_LE(start, system_clock::now());
}

TEST_F(PlatformClock, ARealTimeClockRunsOnFromWhereItIsSet) {
    const auto before = system_clock::now();
    EXPECT_GE(Now(), before);
    // Has no effect outside a stepped run: an added hour would put the clock ahead of the system
    // time read next.
    AdvanceSteppedClock(3600);
    const WallTime advanced = Now();
    EXPECT_LE(advanced, system_clock::now());

    SetWallClock(FromUnixSeconds(1800000000));
    const WallTime set = Now();
    EXPECT_GE(set, FromUnixSeconds(1800000000));
    // The clock keeps running after being set, so the check leaves a minute of room instead of
    // asking for an exact value.
    EXPECT_LT(set, FromUnixSeconds(1800000000 + 60));
}

}  // namespace
}  // namespace Reelplot::Testing
