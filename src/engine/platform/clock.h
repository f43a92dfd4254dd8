#pragma once

#include "engine/base/names.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

/// The game's wall clock: what time and date it is for the player. Local time follows the `TZ` environment variable
/// (else the system's zone) and never the locale. In a stepped run the clock stands still but for
/// `AdvanceSteppedClock`, so that a run repeats exactly. Main thread only.
namespace Reelplot::Engine {

using WallTime = std::chrono::system_clock::time_point;

/// A moment as the player's calendar and clock show it.
struct LocalTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 4;           ///< 0 for Sunday to 6 for Saturday
    int dayOfYear = 1;         ///< 1 to 366
    int utcOffsetSeconds = 0;  ///< East of Greenwich is positive; daylight saving included.

    bool operator==(const LocalTime&) const = default;
};

/// Now, as the game sees it.
WallTime Now();

/// Moves the wall clock to `time`. In a stepped run it stays there until advanced; otherwise it runs on from there.
void SetWallClock(WallTime time);

/// Called by the frame loop of a stepped run for each frame; does nothing in a real-time run.
void AdvanceSteppedClock(double seconds);

/// Whole seconds since 1970-01-01 UTC, rounded down.
std::int64_t UnixSeconds(WallTime time);
WallTime FromUnixSeconds(std::int64_t seconds);

LocalTime ToLocalTime(WallTime time);

/// The moment that local fields name; `weekday`, `dayOfYear` and `utcOffsetSeconds` are ignored. Null for a field
/// out of its range (February 30th, hour 24). A time that a daylight-saving change skips moves forward by the gap
/// ("02:30" on the spring morning gives 03:30); one that it repeats gives the earlier moment.
std::optional<WallTime> FromLocalTime(const LocalTime& local);

/// Reads local time written as "2026-03-05T10:00:00", optionally with ".250" milliseconds.
std::optional<WallTime> ParseLocalTime(std::string_view text);

}  // namespace Reelplot::Engine
