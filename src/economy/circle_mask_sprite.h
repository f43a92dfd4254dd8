#pragma once

#include "engine/render/sprite.h"

namespace Reelplot {

/// A white disc with a soft two-texel rim on a transparent 256 x 256 square: the shape that clips a tile's icon.
Sprite MakeCircleMaskSprite();

/// The disc's alpha at a distance from the centre, in texels.
float CircleMaskAlpha(float distance);

}  // namespace Reelplot
