#pragma once

#include "engine/text/date_format.h"
#include "story/variable_manager.h"

#include <optional>
#include <string>

namespace Reelplot {

/// One slot file of the older save path.
struct SaveData {
    /// The video node the slot was saved at; none for a new game.
    std::optional<std::string> currentVideoNodeId;
    /// Chapter variables, keyed chapter id + "_" + name.
    VariableManager::Values variables;
    /// The local time of saving.
    DateTimeFields timestamp;

    /// Null with the reason when the text is not a slot.
    static std::optional<SaveData> Parse(const std::string& text, std::string& error);
};

}  // namespace Reelplot
