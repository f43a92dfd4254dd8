#pragma once

#include "loading/asset.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace Reelplot {

/// The menu screens' fallbacks to the built-in resources, by logical path (an extension is allowed), for what the
/// load manager could not give.
namespace BuiltInMedia {
VideoClipRef LoadVideoClip(std::string_view path);
AudioClipRef LoadAudioClip(std::string_view path);
/// The first of these paths that names a clip, in order; none when none does.
VideoClipRef LoadFirstVideoClip(std::initializer_list<std::string> paths);
AudioClipRef LoadFirstAudioClip(std::initializer_list<std::string> paths);
/// None when the resource is missing or empty.
std::optional<std::string> LoadText(std::string_view path);
}  // namespace BuiltInMedia

}  // namespace Reelplot
