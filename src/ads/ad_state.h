#pragma once

#include <string>

namespace Reelplot {

/// The load and play history of one kind of ad, as the ad manager keeps it.
struct AdState {
    /// Game seconds when the last load started.
    float lastLoadTime = 0;
    /// Game seconds when the last play started.
    float lastPlayTime = 0;
    /// Loads started since the last one that succeeded.
    int loadAttempts = 0;
    std::string lastError;
};

}  // namespace Reelplot
