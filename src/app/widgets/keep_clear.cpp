#include "app/widgets/keep_clear.h"

#include "engine/scene/game_object.h"

#include <algorithm>
#include <array>
#include <functional>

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

/// Calls `visit` for every active object `depth` levels below `object`.
void VisitActiveAt(const GameObject& object, int depth, const std::function<void(const GameObject&)>& visit) {
    for (int index = 0; index < object.ChildCount(); ++index) {
        const GameObject& child = object.Child(index);
        if (!child.ActiveInHierarchy())
            continue;
        if (depth <= 1)
            visit(child);
        else
            VisitActiveAt(child, depth - 1, visit);
    }
}

}  // namespace

// Placed as soon as it shows, so that the first frame on screen (and the first tap) already finds it where it stays.
void KeepClear::OnEnable() {
    MoveClear();
}

void KeepClear::LateUpdate() {
    MoveClear();
}

void KeepClear::MoveClear() {
    RectTransform& own = Object().Transform();
    if (!restingPosition)
        restingPosition = own.AnchoredPosition();
    // Measured at the resting place, so that the control goes back once the others leave it room.
    const float overlap = OverlapAtRest(own.AnchoredPosition().y - restingPosition->y);
    const float pixelsPerUnit = own.LocalToScreen().d;
    Vector2 wanted = *restingPosition;
    if (overlap > 0 && pixelsPerUnit > 0)
        wanted.y += (way == Way::Up ? 1 : -1) * (overlap / pixelsPerUnit + gap);
    // Setting an unchanged position marks nothing, so a control at rest does not make every frame one to draw.
    own.SetAnchoredPosition(wanted);
}

float KeepClear::OverlapAtRest(float moved) const {
    const float pixelsPerUnit = Object().Transform().LocalToScreen().d;
    ScreenBox resting = BoxOf(Object().Transform());
    const float back = -moved * pixelsPerUnit;
    resting.top += back;
    resting.bottom += back;
    const float sign = way == Way::Up ? 1.0f : -1.0f;
    // Moving clear of one row or control may land the box on another: it goes on until nothing covers it.
    float distance = 0;
    for (int pass = 0; pass < 8; ++pass) {
        ScreenBox own = resting;
        const float shift = distance > 0 ? distance + gap * pixelsPerUnit : 0;
        own.top += sign * shift;
        own.bottom += sign * shift;
        float overlap = 0;
        const auto clear = [this, &own, &overlap](const RectTransform& other) {
            const ScreenBox box = BoxOf(other);
            const bool sideBySide = box.right <= own.left || box.left >= own.right;
            if (sideBySide || box.bottom >= own.top || box.top <= own.bottom)
                return;
            overlap = std::max(overlap, way == Way::Up ? box.top - own.bottom : own.top - box.bottom);
        };
        for (const Handle<RectTransform>& control : controls)
            if (const RectTransform* transform = control.Get(); transform && transform->Object().ActiveInHierarchy())
                clear(*transform);
        for (const Handle<RectTransform>& row : rows)
            if (const RectTransform* transform = row.Get(); transform && transform->Object().ActiveInHierarchy())
                VisitActiveAt(transform->Object(), depth,
                              [&clear](const GameObject& entry) { clear(entry.Transform()); });
        if (overlap <= 0)
            break;
        distance = shift + overlap;
    }
    return distance;
}

}  // namespace Reelplot
