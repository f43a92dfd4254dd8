#pragma once

#include "loading/asset.h"

#include <string>

namespace Reelplot {

/// A sprite or a sound of the built-in resources, at once, by logical path; null when there is none.
SpriteRef LoadBuiltInSprite(const std::string& path);
AudioClipRef LoadBuiltInAudioClip(const std::string& path);

}  // namespace Reelplot
