#pragma once

#include "engine/platform/clock.h"
#include "foundation/storage_manager.h"
#include "story/variable_fixture.h"

#include <cstdint>

namespace Reelplot::Testing {

/// The variable store of `VariableFixture` with the wall clock set by the local calendar and stepped frame by frame.
class WallClockRun : public VariableFixture {
protected:
    static WallTime At(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        LocalTime time;
        time.year = year;
        time.month = month;
        time.day = day;
        time.hour = hour;
        time.minute = minute;
        time.second = second;
        return *FromLocalTime(time);
    }
    static std::int64_t UnixAt(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        return UnixSeconds(At(year, month, day, hour, minute, second));
    }
    static void SetClock(int year, int month, int day, int hour, int minute = 0, int second = 0) {
        SetWallClock(At(year, month, day, hour, minute, second));
    }

    void Frames(int count) { run->Frames(count); }
    void Seconds(float seconds) { run->Seconds(seconds); }
};

}  // namespace Reelplot::Testing
