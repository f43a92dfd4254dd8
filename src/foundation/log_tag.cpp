/*
 * Turns a log tag into its name by using the enum value as a table index, so the table must keep
 * the enum's order and length.
 */
#include "foundation/log_tag.h"

namespace Reelplot {

std::string_view LogTagName(LogTag tag) {
    static constexpr std::string_view names[] = {
        "General",    "Network",       "UI",          "Audio",       "Video",           "Gameplay", "Save",
        "Ad",         "Analytics",     "Debug",       "Performance", "Security",        "Test",     "StoryPlayer",
        "CheckPoint", "DailyVariable", "JumpManager", "Donation",    "ProductShowcase",
    };
    const int index = static_cast<int>(tag);
    // A number cast to the enum from outside its range, such as -1 or 19, gives an empty view
    // instead of an index past the table.
    return index >= 0 && index < logTagCount ? names[index] : std::string_view();
}

}  // namespace Reelplot
