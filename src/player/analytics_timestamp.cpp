/*
 * Formats the current UTC time as ISO 8601 text with seven fraction digits.
 */
#include "player/analytics_timestamp.h"

#include "engine/platform/clock.h"

#include <fmt/format.h>

#include <chrono>

namespace Reelplot {

std::string AnalyticsTimestamp() {
    using namespace std::chrono;
    // The clock is read once, so date and time cannot fall on different sides of midnight.
    const Engine::WallTime now = Engine::Now();
    const sys_days day = floor<days>(now);
    const year_month_day date(day);
    const auto sinceMidnight = duration_cast<nanoseconds>(now - day);
    const hh_mm_ss<nanoseconds> clock(sinceMidnight);
    // Counts units of 100 ns, dropping the remainder: 5,000,000 ns gives 50000, padded to
    // "0050000".
    const long long ticks = clock.subseconds().count() / 100;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), clock.hours().count(),
                       clock.minutes().count(), clock.seconds().count(), ticks);
}

}  // namespace Reelplot
