#pragma once

#include "loading/asset.h"

#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The menu screens' fallbacks to the built-in resources, by logical path (an extension is allowed), for what the
/// load manager could not give.
namespace BuiltInMedia {
VideoClipRef LoadVideoClip(std::string_view path);
/// None when the resource is missing or empty.
std::optional<std::string> LoadText(std::string_view path);
}  // namespace BuiltInMedia

}  // namespace Reelplot
