#pragma once

#include "engine/base/vector2.h"

namespace Reelplot {

/// The size of a picture fitted into a container with its proportions kept: the container's width (or height, for a
/// picture narrower than the container) times `share`, never below 10 units either way.
Vector2 FitPictureInside(Vector2 picture, Vector2 container, float share);

}  // namespace Reelplot
