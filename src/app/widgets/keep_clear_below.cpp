#include "app/widgets/keep_clear_below.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <array>

namespace Reelplot {

using namespace Engine;

namespace {

struct ScreenBox {
    float left, right, bottom, top;
};

ScreenBox BoxOf(const RectTransform& transform) {
    const std::array<Vector2, 4> corners = transform.ScreenCorners();
    ScreenBox box{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const Vector2& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::min(box.bottom, corner.y);
        box.top = std::max(box.top, corner.y);
    }
    return box;
}

}  // namespace

void KeepClearBelow::LateUpdate() {
    RectTransform& own = Object().Transform();
    if (!restingPosition)
        restingPosition = own.AnchoredPosition();
    // Measured at the resting place, so that the control goes back up when the rows leave it room.
    const float overlap = OverlapBelowRows(own.AnchoredPosition().y - restingPosition->y);
    const float pixelsPerUnit = own.LocalToScreen().d;
    Vector2 wanted = *restingPosition;
    if (overlap > 0 && pixelsPerUnit > 0)
        wanted.y -= overlap / pixelsPerUnit + gap;
    // Only a real change moves it, or every frame would count as one that must be drawn.
    if (wanted != own.AnchoredPosition())
        own.SetAnchoredPosition(wanted);
}

float KeepClearBelow::OverlapBelowRows(float movedDown) const {
    // The box at the resting place: the control's current box lifted by how far it was moved.
    const float pixelsPerUnit = Object().Transform().LocalToScreen().d;
    ScreenBox resting = BoxOf(Object().Transform());
    const float lift = -movedDown * pixelsPerUnit;
    resting.top += lift;
    resting.bottom += lift;
    // Going under one row or control may land the box on another: it goes on down until nothing covers it.
    float down = 0;
    for (int pass = 0; pass < 8; ++pass) {
        ScreenBox own = resting;
        const float shift = down > 0 ? down + gap * pixelsPerUnit : 0;
        own.top -= shift;
        own.bottom -= shift;
        float overlap = 0;
        const auto clear = [&own, &overlap](const RectTransform& other) {
            const ScreenBox box = BoxOf(other);
            const bool sideBySide = box.right <= own.left || box.left >= own.right;
            if (!sideBySide && box.bottom < own.top && box.top > own.bottom)
                overlap = std::max(overlap, own.top - box.bottom);
        };
        for (const Handle<RectTransform>& control : controls)
            if (const RectTransform* transform = control.Get(); transform && transform->Object().ActiveInHierarchy())
                clear(*transform);
        for (const Handle<RectTransform>& row : rows) {
            const RectTransform* rowTransform = row.Get();
            if (!rowTransform || !rowTransform->Object().ActiveInHierarchy())
                continue;
            const GameObject& rowObject = rowTransform->Object();
            for (int index = 0; index < rowObject.ChildCount(); ++index) {
                const GameObject& entry = rowObject.Child(index);
                if (entry.ActiveInHierarchy())
                    clear(entry.Transform());
            }
        }
        if (overlap <= 0)
            break;
        down = shift + overlap;
    }
    return down;
}

}  // namespace Reelplot
