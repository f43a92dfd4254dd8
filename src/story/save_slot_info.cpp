/*
 * Builds a slot's display label from its name and timestamp.
 */
#include "story/save_slot_info.h"

namespace Reelplot {

std::string SaveSlotInfo::GetDisplayName() const {
    return "存档 " + slotName + " - " + Engine::FormatDateTime(timestamp, "yyyy/MM/dd HH:mm:ss");
}

}  // namespace Reelplot
