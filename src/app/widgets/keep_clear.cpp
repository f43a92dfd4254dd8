#include "app/widgets/keep_clear.h"

#include "engine/scene/game_object.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/size_fitters.h"
#include "ui/common/free_gap.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Reelplot {

using namespace Engine;

namespace {

/// Canvas units within which a control counts as where it should be: far under a pixel at any screen size.
constexpr float settledWithin = 0.01f;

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

/// The box moved `shift` screen pixels the way given.
ScreenBox Shifted(ScreenBox box, KeepClear::Way way, float shift) {
    switch (way) {
    case KeepClear::Way::Up:
        box.top += shift;
        box.bottom += shift;
        break;
    case KeepClear::Way::Down:
        box.top -= shift;
        box.bottom -= shift;
        break;
    case KeepClear::Way::Left:
        box.left -= shift;
        box.right -= shift;
        break;
    case KeepClear::Way::InFromRight: box.right -= shift; break;
    }
    return box;
}

/// How far `own` must go the way given to stand `reach` pixels from `other`, or 0 when they do not meet. A near miss
/// counts: what rests closer than the gap, whichever side it is on, moves away as what overlaps does.
float OverlapOf(const ScreenBox& own, const ScreenBox& other, KeepClear::Way way, float reach) {
    if (other.right + reach <= own.left || other.left - reach >= own.right || other.bottom - reach >= own.top ||
        other.top + reach <= own.bottom)
        return 0;
    float need = 0;
    switch (way) {
    case KeepClear::Way::Up: need = other.top + reach - own.bottom; break;
    case KeepClear::Way::Down: need = own.top + reach - other.bottom; break;
    case KeepClear::Way::Left: need = own.right + reach - other.left; break;
    case KeepClear::Way::InFromRight:
        // What lies over its left edge stays covered however far the right edge draws in.
        if (other.left > own.left)
            need = own.right + reach - other.left;
        break;
    }
    return std::max(need, 0.0f);
}

}  // namespace

KeepClear& KeepClear::Of(GameObject& object, Way way) {
    for (KeepClear* keeper : object.GetComponents<KeepClear>())
        if (keeper->way == way)
            return *keeper;
    KeepClear& added = object.AddComponent<KeepClear>();
    added.way = way;
    return added;
}

// Placed as soon as it shows, so that the first frame on screen (and the first tap) already finds it where it stays.
void KeepClear::OnEnable() {
    MoveClear();
}

void KeepClear::LateUpdate() {
    MoveClear();
}

void KeepClear::MoveClear() {
    RectTransform& own = Object().Transform();
    if (!restingPosition) {
        restingPosition = own.AnchoredPosition();
        restingWidth = own.SizeDelta().x;
    }
    // A control that sizes itself to what it holds (the choices) is measured at this frame's size: the frame's layout
    // step comes after this one, and a control measured a frame late would move under a tap that had just found it.
    if (Object().GetComponent<ContentSizeFitter>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(own);
    // Measured at the resting place, so that the control goes back once the others leave it room.
    const float pixelsPerUnit = own.LocalToScreen().d;
    const float distance = pixelsPerUnit > 0 ? OverlapAtRest() / pixelsPerUnit : 0;
    // The resting place is found back from where the control stands, through screen pixels, so a control that has
    // moved gets a distance a rounding away from the one it stands at. Moving it by that hair would make every frame
    // one to draw while nothing changes.
    if (std::abs(distance - Moved()) < settledWithin)
        return;
    // Each way sets only its own axis, so that a control can keep clear one way of some and another way of others.
    Vector2 position = own.AnchoredPosition();
    switch (way) {
    case Way::Up:
    case Way::Down: position.y = restingPosition->y + (way == Way::Up ? distance : -distance); break;
    case Way::Left: position.x = restingPosition->x - distance; break;
    case Way::InFromRight:
        position.x = restingPosition->x - own.Pivot().x * distance;
        own.SetSizeDelta({restingWidth - distance, own.SizeDelta().y});
        break;
    }
    own.SetAnchoredPosition(position);
}

float KeepClear::Moved() const {
    const RectTransform& own = Object().Transform();
    switch (way) {
    case Way::Up: return own.AnchoredPosition().y - restingPosition->y;
    case Way::Down: return restingPosition->y - own.AnchoredPosition().y;
    case Way::Left: return restingPosition->x - own.AnchoredPosition().x;
    case Way::InFromRight: return restingWidth - own.SizeDelta().x;
    }
    return 0;
}

float KeepClear::OverlapAtRest() const {
    const float pixelsPerUnit = Object().Transform().LocalToScreen().d;
    const ScreenBox resting = Shifted(ScreenBoxOf(Object().Transform()), way, -Moved() * pixelsPerUnit);
    const float reach = gap * pixelsPerUnit;
    // Moving clear of one row or control may land the box on another: it goes on until nothing covers it.
    float distance = 0;
    for (int pass = 0; pass < 8; ++pass) {
        const ScreenBox own = Shifted(resting, way, distance);
        float overlap = 0;
        const auto clear = [&own, &overlap, reach, this](const RectTransform& other) {
            overlap = std::max(overlap, OverlapOf(own, ScreenBoxOf(other), way, reach));
        };
        for (const Handle<RectTransform>& control : controls)
            if (const RectTransform* transform = control.Get(); transform && transform->Object().ActiveInHierarchy())
                clear(*transform);
        for (const Handle<RectTransform>& row : rows)
            if (const RectTransform* transform = row.Get(); transform && transform->Object().ActiveInHierarchy())
                VisitActiveAt(transform->Object(), depth,
                              [&clear](const GameObject& entry) { clear(entry.Transform()); });
        // Less than a hundredth of a pixel is what rounding leaves once the gap is kept.
        if (overlap <= 0.01f)
            break;
        distance += overlap;
    }
    return distance;
}

}  // namespace Reelplot
