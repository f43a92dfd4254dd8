#pragma once

#include "engine/base/color.h"
#include "loading/asset.h"

#include <optional>
#include <string_view>

namespace Reelplot {

// How the sign-in document's look is read: colours as six hexadecimal digits, sprites as built-in resource paths.

/// Opaque; nothing for a text that does not read.
std::optional<Color> ReadSignInColor(std::string_view text);
/// Replaces `color` when the text reads.
void ApplySignInColor(std::string_view text, Color& color);
/// The built-in sprite at the path, or null (also for an empty path).
SpriteRef LoadSignInSprite(std::string_view path);

}  // namespace Reelplot
