#pragma once

#include "engine/text/date_format.h"

#include <string>

namespace Reelplot {

/// A save slot of the older save path.
struct SaveSlotInfo {
    std::string slotName;
    /// Local date and time.
    Engine::DateTimeFields timestamp;
    std::string currentVideoNodeId;
    std::string description;

    /// "存档 1 - 2026/03/05 10:00:00".
    std::string GetDisplayName() const;
};

}  // namespace Reelplot
