#pragma once

#include "engine/base/color.h"
#include "engine/scene/tween.h"

namespace Reelplot {

namespace Engine {
class Graphic;
class RectTransform;
}  // namespace Engine

// The tweens of the backpack's popups and tiles, beside the common ones.

/// Scales both axes to `end`.
Tween ScaleTo(RectTransform& rect, float end, float duration);
/// As `ScaleTo`, easing out past the end by `overshoot` and back, as a tile springs into place.
Tween ScaleToOutBack(RectTransform& rect, float end, float duration, float overshoot);
Tween ColorTo(Graphic& graphic, const Color& end, float duration);

}  // namespace Reelplot
