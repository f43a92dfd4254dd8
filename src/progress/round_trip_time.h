#pragma once

#include <string>

namespace Reelplot {

/// Now in UTC, in the round-trip form "2026-03-05T02:00:00.0000000Z".
std::string UtcNowRoundTrip();
/// Now in local time, in the round-trip form "2026-03-05T10:00:00.0000000+08:00".
std::string LocalNowRoundTrip();

}  // namespace Reelplot
