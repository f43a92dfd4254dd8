#pragma once

#include <string>

namespace Reelplot {

/// Now in UTC, as the analytics events of the story write it: "2024-05-01T08:30:00.1234567Z".
std::string AnalyticsTimestamp();

}  // namespace Reelplot
