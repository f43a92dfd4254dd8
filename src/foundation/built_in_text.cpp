/*
 * Finds the text resource behind a logical path and reads its file; an empty or unknown path gives
 * nullopt before any reading.
 */
#include "foundation/built_in_text.h"

#include "engine/assets/resource_index.h"
#include "engine/platform/files.h"

namespace Reelplot {

std::optional<std::string> LoadBuiltInText(std::string_view logicalPath) {
    if (logicalPath.empty())
        return std::nullopt;
    const std::optional<std::string> file = FindResource(logicalPath, ResourceKind::Text);
    if (!file)
        return std::nullopt;
    return Files::ReadText(*file);
}

}  // namespace Reelplot
