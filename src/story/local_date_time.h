#pragma once

#include "engine/text/date_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The local date and time now, with its offset from UTC.
Engine::DateTimeFields LocalDateTimeNow();

/// ISO 8601 with the local offset: "2026-03-05T10:00:00.0000000+08:00".
std::string FormatLocalDateTime(const Engine::DateTimeFields& time);

/// Reads ISO 8601 date and time, with or without fractions of a second and an offset (none counts as UTC).
std::optional<Engine::DateTimeFields> ParseLocalDateTime(std::string_view text);

/// Lists a date-and-time field, written as `FormatLocalDateTime` writes it.
template <class Fields>
void DescribeDateTime(Fields& f, std::string_view key, Engine::DateTimeFields& time) {
    f.Custom(
        key,
        [&time](auto& reader, const auto& value) {
            std::optional<Engine::DateTimeFields> parsed;
            if (value.is_string())
                parsed = ParseLocalDateTime(value.template get_ref<const std::string&>());
            if (parsed)
                time = *parsed;
            else
                reader.Reject(value, "a date and time");
        },
        [&time] { return FormatLocalDateTime(time); });
}

}  // namespace Reelplot
