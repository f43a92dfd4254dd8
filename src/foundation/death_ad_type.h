#pragma once

#include <cstdint>

namespace Reelplot {

/// The kind of ad played at a dead point.
enum class DeathAdType : std::int32_t { Rewarded = 0, Splash = 1, Interstitial = 2 };

}  // namespace Reelplot
