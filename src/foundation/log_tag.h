#pragma once

#include <cstdint>
#include <string_view>

namespace Reelplot {

/// The category of a log line. The log configuration chooses which categories pass and gives each a colour.
enum class LogTag : std::int32_t {
    General = 0,
    Network = 1,
    UI = 2,
    Audio = 3,
    Video = 4,
    Gameplay = 5,
    Save = 6,
    Ad = 7,
    Analytics = 8,
    Debug = 9,
    Performance = 10,
    Security = 11,
    Test = 12,
    StoryPlayer = 13,
    CheckPoint = 14,
    DailyVariable = 15,
    JumpManager = 16,
    Donation = 17,
    ProductShowcase = 18,
};

inline constexpr int logTagCount = 19;

/// The tag's name as documents write it: "General", "StoryPlayer".
std::string_view LogTagName(LogTag tag);

}  // namespace Reelplot
