/*
 * Turns a clock time into the decimal text of a tick count with flag bits, and back. Format moves
 * the time from the 1970 epoch to year 1 and sets the top bit; Parse clears the flag bits, checks
 * the range and moves back, throwing on text it cannot turn into a time.
 */
#include "economy/online_time_text.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace Reelplot::OnlineTimeText {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

/// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
/// The last tick of 9999-12-31.
constexpr std::int64_t maxTicks = 3'155'378'975'999'999'999;
constexpr std::uint64_t localKind = std::uint64_t{1} << 63;
// Parse clears both top bits, so a number stored without the local mark gives the same moment as
// one with it.
constexpr std::uint64_t kindMask = std::uint64_t{3} << 62;

}  // namespace

std::string Format(WallTime time) {
    const std::int64_t ticks = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count() + unixEpochTicks;
    // The set top bit makes the signed number negative: 1970-01-01 00:00 is written as
    // -8602016068854775808.
    return std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | localKind));
}

WallTime Parse(std::string_view text) {
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end check is what refuses text
    // such as 12x.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("输入字符串的格式不正确: " + std::string(text));
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(number) & ~kindMask);
    // The clock counts finer than ticks and so spans fewer years: a moment it cannot hold is refused as well.
    constexpr std::int64_t clockSpan = std::chrono::duration_cast<Ticks>(WallTime::duration::max()).count();
    const std::int64_t sinceEpoch = ticks - unixEpochTicks;
    if (ticks > maxTicks || sinceEpoch >= clockSpan || sinceEpoch <= -clockSpan)
        throw std::out_of_range("时间刻度超出范围: " + std::string(text));
    return WallTime(std::chrono::duration_cast<WallTime::duration>(Ticks(sinceEpoch)));
}

}  // namespace Reelplot::OnlineTimeText
