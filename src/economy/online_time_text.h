#pragma once

#include "engine/platform/clock.h"

#include <string>
#include <string_view>

namespace Reelplot {

/// The last-online time as it is stored: the decimal text of a 64-bit date-time number, the UTC time in
/// 100-nanosecond ticks since 0001-01-01 with the top bit set to mark a local time.
namespace OnlineTimeText {

std::string Format(WallTime time);
/// The moment written; throws, with a message, for text that is not such a number.
WallTime Parse(std::string_view text);

}  // namespace OnlineTimeText

}  // namespace Reelplot
