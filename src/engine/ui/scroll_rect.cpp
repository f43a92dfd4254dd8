/*
 * Moves a content rectangle inside a viewport by changing its anchored position. Pointer events
 * set that position directly, while LateUpdate springs it back, lets it glide, measures its speed
 * during a drag and raises the change event. Both work from viewBounds and contentBounds, kept in
 * the viewport's space; these are a snapshot, so UpdateBounds has to run before anything that
 * reads them. The velocity gathered during a drag is what the glide uses up after it.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Reelplot::Engine {
namespace {

float& On(Vector2& value, int axis) {
    return axis == 0 ? value.x : value.y;
}

float On(const Vector2& value, int axis) {
    return axis == 0 ? value.x : value.y;
}

/// Resistance that grows the further the content is pulled past its edge.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0))
        return 0;
    // The result keeps the sign of the pull and stays below the view's size. In a view of 200, a
    // pull of 100 gives (1 - 1 / 1.275) * 200, about 43, and a pull of 1000 only about 147.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring toward `target`, as a smooth follow.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // Keeps the division below finite when the time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    const float exponential = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * exponential;
    float result = target + (change + temp) * exponential;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        // Sets the speed to zero, as result now equals target. The division needs a deltaTime
        // above zero, which LateUpdate checks before it calls.
        speed = (result - target) / deltaTime;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::Content() const {
    return content.Get();
}

void ScrollRect::SetContent(RectTransform* value) {
    content = value;
}

RectTransform& ScrollRect::Viewport() const {
    RectTransform* view = viewport.Get();
    return view ? *view : Transform();
}

void ScrollRect::SetViewport(RectTransform* value) {
    viewport = value;
}

void ScrollRect::EnsureLayout() {
    // Positions are read from rectangles that the layouts may be about to change.
    LayoutRebuilder::RebuildAll();
}

void ScrollRect::UpdateBounds() {
    const RectTransform& view = Viewport();
    const RectTransform::Area area = view.Rect();
    viewBounds = {{area.xMin, area.yMin}, {area.xMin + area.width, area.yMin + area.height}};
    RectTransform* body = content.Get();
    if (!body) {
        contentBounds = {};
        return;
    }
    // The content's corners, in the viewport's space.
    const auto corners = body->ScreenCorners();
    // Starts from the opposite extremes, so that the first corner replaces both.
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Vector2& corner : corners) {
        const Vector2 local = view.FromScreen(corner);
        low = {std::min(low.x, local.x), std::min(low.y, local.y)};
        high = {std::max(high.x, local.x), std::max(high.y, local.y)};
    }
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector2 size = high - low;
    Vector2 center = (low + high) / 2;
    // Positive on an axis where the content is smaller than the view. With a view of 0 to 300,
    // content at 200 to 300 and a pivot of 1, the excess is 200, the centre moves from 250 to 150
    // and the bounds become 0 to 300: the edge at the pivot stays and the other one is extended.
    const Vector2 excess = viewBounds.Size() - size;
    const Vector2 pivot = body->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (On(excess, axis) > 0) {
            On(center, axis) -= On(excess, axis) * (On(pivot, axis) - 0.5f);
            On(size, axis) = On(viewBounds.Size(), axis);
        }
    }
    contentBounds = {center - size / 2, center + size / 2};
}

// Expects fresh bounds, and a delta counted from the content's present position. With a view of 0
// to 100 and content of 0 to 300, a delta of 20 would leave a gap of 20 at the low edge, so the
// offset is -20. An axis that does not scroll gets 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted)
        return offset;
    const bool moves[2]{horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!moves[axis])
            continue;
        const float low = On(contentBounds.min, axis) + On(delta, axis);
        const float high = On(contentBounds.max, axis) + On(delta, axis);
        const float lowOffset = On(viewBounds.min, axis) - low;
        const float highOffset = On(viewBounds.max, axis) - high;
        // UpdateBounds makes the content at least as large as the view, so a gap can open at one
        // edge only and the order of the tests does not matter. The tolerance ignores rounding
        // noise.
        if (lowOffset < -0.001f)
            On(offset, axis) = lowOffset;
        else if (highOffset > 0.001f)
            On(offset, axis) = highOffset;
    }
    return offset;
}

// An axis that does not scroll keeps its present position, whatever the caller asks for. The
// bounds are read again after a move, so that later steps in the same frame see the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* body = content.Get();
    if (!body)
        return;
    const Vector2 current = body->AnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    if (position != current) {
        body->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

// Stops a glide as soon as a drag may begin, before the pointer has moved far enough to start one.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    if (event.button == 0)
        velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    if (event.button != 0 || !IsActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    // OnDrag works from these two starting points rather than from the last event, so errors do
    // not add up. The pointer is measured in the viewport's space, which the moving content does
    // not disturb.
    pointerStart = Viewport().FromScreen(event.position);
    contentStart = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!dragging || event.button != 0 || !IsActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    const Vector2 pointer = Viewport().FromScreen(event.position);
    Vector2 position = contentStart + (pointer - pointerStart);
    // The bounds belong to the present position, so the wanted position is passed as a difference
    // from it.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    // Puts the content exactly at its edge, which is all a clamped view needs. An elastic one then
    // gives part of the pull back: 100 past the edge in a view of 200 has an offset of -100, and
    // subtracting the rubber value of about -43 leaves the content 43 past the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewBounds.Size().x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so LateUpdate can carry the glide on from here.
void ScrollRect::OnEndDrag(PointerEventData& event) {
    if (event.button == 0)
        dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !content)
        return;
    UpdateBounds();
    // A wheel step away from the player moves the view up the content, so the content goes down.
    Vector2 delta{event.scrollDelta.x, -event.scrollDelta.y};
    // A view that scrolls one way takes the stronger of the two wheel axes, so a sideways wheel
    // moves a vertical list too: a delta of (3, -1) becomes (0, 3).
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Only a clamped view is limited at once; an elastic one may pass its edge here and is pulled
    // back by LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    // Lasts until the end of the next LateUpdate, where it makes the spring three times slower.
    scrolling = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* body = content.Get();
    if (!body)
        return;
    UpdateBounds();
    const float deltaTime = Time().unscaledDeltaTime;
    const Vector2 offset = CalculateOffset({});
    // Nothing moves by itself during a drag, and a view at rest inside its limits skips the work.
    if (!dragging && deltaTime > 0 && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = body->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && On(offset, axis) != 0) {
                float speed = On(velocity, axis);
                const float smoothTime = scrolling ? elasticity * 3 : elasticity;
                // The target is the present position plus the offset, the place where the edges
                // meet again. The spring takes over the glide's velocity, so content that glides
                // past its edge slows down smoothly.
                On(position, axis) =
                    SmoothDamp(On(body->AnchoredPosition(), axis),
                               On(body->AnchoredPosition(), axis) + On(offset, axis), speed, smoothTime, deltaTime);
                if (std::abs(speed) < 1)
                    speed = 0;
                On(velocity, axis) = speed;
            } else if (inertia) {
                // Raising the rate to the frame's time makes the slowing independent of the frame
                // rate: two frames of half a second each keep about 0.367 of the speed, together
                // the same 0.135 as one full second.
                On(velocity, axis) *= std::pow(decelerationRate, deltaTime);
                if (std::abs(On(velocity, axis)) < 1)
                    On(velocity, axis) = 0;
                On(position, axis) += On(velocity, axis) * deltaTime;
            } else {
                On(velocity, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - body->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging && inertia && deltaTime > 0) {
        // previousPosition still holds the position from the last NotifyIfMoved, so this has to
        // come before the call below, which overwrites it.
        const Vector2 newVelocity = (body->AnchoredPosition() - previousPosition) / deltaTime;
        // Blends the speed in over several frames: with frames of 0.02 seconds, a fifth of the new
        // speed each time. One jerky frame does not decide the glide, and holding the pointer
        // still before letting go makes the speed fade.
        velocity = Vector2::Lerp(velocity, newVelocity, std::min(1.0f, deltaTime * 10));
    }
    NotifyIfMoved();
    scrolling = false;
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* body = content.Get();
    if (!body)
        return;
    if (viewBounds == previousViewBounds && contentBounds == previousContentBounds &&
        body->AnchoredPosition() == previousPosition)
        return;
    // Stored before the event is raised, so a listener that moves the content is noticed in the
    // next LateUpdate. A change of size raises the event too, even if the position stays.
    previousViewBounds = viewBounds;
    previousContentBounds = contentBounds;
    previousPosition = body->AnchoredPosition();
    onValueChanged.Raise(NormalizedPosition());
}

float ScrollRect::NormalizedAxis(int axis) {
    UpdateBounds();
    const float contentSize = On(contentBounds.Size(), axis), viewSize = On(viewBounds.Size(), axis);
    // With nothing hidden the division below would have no usable divisor, so the answer is one
    // end or the other.
    if (contentSize <= viewSize + 0.001f)
        return On(viewBounds.min, axis) > On(contentBounds.min, axis) + 0.001f ? 1.0f : 0.0f;
    // With a view of 0 to 100 and content of -50 to 250, this is 50 / 200 = 0.25. Content pulled
    // past an edge gives a value outside 0 to 1.
    return (On(viewBounds.min, axis) - On(contentBounds.min, axis)) / (contentSize - viewSize);
}

// The reverse of NormalizedAxis. With a view of 0 to 100 and content of -50 to 250, a value of 1
// wants the content's low edge at -200, so it moves by -150. The value is not limited to 0 to 1,
// and the position is written directly, so this also works on an axis the user cannot scroll. The
// event follows in LateUpdate.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* body = content.Get();
    if (!body)
        return;
    EnsureLayout();
    UpdateBounds();
    const float hidden = On(contentBounds.Size(), axis) - On(viewBounds.Size(), axis);
    const float wantedMin = On(viewBounds.min, axis) - value * hidden;
    Vector2 position = body->AnchoredPosition();
    const float moved = On(position, axis) + wantedMin - On(contentBounds.min, axis);
    if (std::abs(On(position, axis) - moved) > 0.01f) {
        On(position, axis) = moved;
        body->SetAnchoredPosition(position);
        // A glide left running would carry the content away from the place just set.
        On(velocity, axis) = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() {
    return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
}

float ScrollRect::HorizontalNormalizedPosition() {
    return NormalizedAxis(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 0);
}

float ScrollRect::VerticalNormalizedPosition() {
    return NormalizedAxis(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedAxis(value, 1);
}

// Neither a glide nor a drag from before carries over when the view is switched on.
void ScrollRect::OnEnable() {
    velocity = {};
    dragging = false;
}

void ScrollRect::OnDisable() {
    velocity = {};
    dragging = false;
}

}  // namespace Reelplot::Engine
