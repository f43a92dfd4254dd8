#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// Turns the paths that authors write into documents (copied from their project, with back slashes and extensions)
/// into the logical paths under which built-in resources are found.
class CleanPathTool {
public:
    /// "Assets\Resources\Audio\click.wav" gives "Audio/click": the path after the first "/Resources/", without its
    /// extension. Null for an empty or blank path.
    static std::optional<std::string> CleanPathToResourcesNoEx(std::string_view path);
    /// The bare file name without extension: "Audio\UI\Notion_01.ogg" gives "Notion_01". Null for an empty or
    /// blank path.
    static std::optional<std::string> CleanNameNoEx(std::string_view path);
};

}  // namespace Reelplot
