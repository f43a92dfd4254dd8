/*
 * Takes the current local time from the engine clock and turns date-and-time fields into text and
 * back. Writing uses the single pattern "o", while reading accepts several forms and starts with
 * that one.
 */
#include "story/local_date_time.h"

#include "engine/platform/clock.h"

#include <array>

namespace Reelplot {

Engine::DateTimeFields LocalDateTimeNow() {
    const Engine::LocalTime local = Engine::ToLocalTime(Engine::Now());
    // The offset is carried in whole minutes: 28800 seconds become 480.
    return Engine::DateTimeFields{
        .year = local.year,
        .month = local.month,
        .day = local.day,
        .hour = local.hour,
        .minute = local.minute,
        .second = local.second,
        .millisecond = local.millisecond,
        .utcOffsetMinutes = local.utcOffsetSeconds / 60,
    };
}

std::string FormatLocalDateTime(const Engine::DateTimeFields& time) {
    return Engine::FormatDateTime(time, "o");
}

std::optional<Engine::DateTimeFields> ParseLocalDateTime(std::string_view text) {
    static constexpr std::array patterns{
        "o",
        "yyyy-MM-dd'T'HH:mm:sszzz",
        "yyyy-MM-dd'T'HH:mm:ss.FFFFFFFzzz",
        "yyyy-MM-dd'T'HH:mm:ss.FFFFFFF'Z'",
        "yyyy-MM-dd'T'HH:mm:ss'Z'",
        "yyyy-MM-dd'T'HH:mm:ss.FFFFFFF",
        "yyyy-MM-dd'T'HH:mm:ss",
        "yyyy-MM-dd HH:mm:ss",
    };
    // The first pattern that parses decides the result, so the order matters wherever a text could
    // fit two of them.
    for (const char* pattern : patterns) {
        if (auto parsed = Engine::ParseDateTime(text, pattern))
            return parsed;
    }
    return std::nullopt;
}

}  // namespace Reelplot
