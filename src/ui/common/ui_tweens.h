#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/tween.h"

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace Engine

// The tweens that the common widgets share: each reads its starting value when it starts and ends with its target.

Tween FadeAlpha(CanvasGroup& group, float end, float duration);
Tween MoveAnchored(RectTransform& rect, Vector2 end, float duration);
Tween MoveAnchoredX(RectTransform& rect, float end, float duration);
Tween MoveAnchoredY(RectTransform& rect, float end, float duration);
Tween ScaleLocal(RectTransform& rect, Vector2 end, float duration);

}  // namespace Reelplot
