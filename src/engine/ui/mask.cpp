/*
 * Holds the settings of the two masks and tells whether a screen point may reach what lies below
 * them; a setting that really changes, or a mask switched on or off, marks the UI content as
 * changed.
 */
#include "engine/ui/mask.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/ui_state.h"

#include <algorithm>

namespace Reelplot::Engine {

void Mask::SetShowMaskGraphic(bool value) {
    if (showMaskGraphic != value)
        showMaskGraphic = value, Detail::MarkContentChanged();
}

void Mask::SetInverted(bool value) {
    if (inverted != value)
        inverted = value, Detail::MarkContentChanged();
}

bool Mask::IsRaycastLocationValid(Vector2 screen) const {
    // Works as an exclusive or: a point inside the rectangle passes when the mask is not inverted,
    // a point outside when it is. The sprite's alpha plays no part here.
    return Transform().ContainsScreenPoint(screen) != inverted;
}

void Mask::OnEnable() {
    Detail::MarkContentChanged();
}

void Mask::OnDisable() {
    Detail::MarkContentChanged();
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screen) const {
    // Drawing clips to the bounds of the turned rectangle, so taps do too.
    const auto corners = Transform().ScreenCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return screen.x >= left && screen.x <= right && screen.y >= bottom && screen.y <= top;
}

void RectMask2D::OnEnable() {
    Detail::MarkContentChanged();
}

void RectMask2D::OnDisable() {
    Detail::MarkContentChanged();
}

}  // namespace Reelplot::Engine
