/*
 * Keeps a number within a range and shows it through a fill and a handle. Pointer presses and
 * drags become a fraction of a track's width, which SetNormalizedValue turns into a value; Set
 * then clamps it, redraws and raises the event if it changed. A change of range or rounding runs
 * the current value through the same path.
 */
#include "engine/ui/slider.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    Set(value, true);
    // Set returns early when the value stays the same, yet its fraction may have moved: 5 is at
    // 0.5 in 0..10 but at 0.25 in 0..20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float newMax) {
    maxValue = newMax;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Set(value, true);
    UpdateVisuals();
}

float Slider::Clamped(float newValue) const {
    // The ends may be given in reverse, while std::clamp needs the lower one first.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    // Infinity and NaN fall back to the lower end.
    float clamped = std::isfinite(newValue) ? std::clamp(newValue, low, high) : low;
    if (wholeNumbers)
        clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float newValue, bool notify) {
    const float clamped = Clamped(newValue);
    if (value == clamped)
        return;
    value = clamped;
    UpdateVisuals();
    if (notify)
        onValueChanged.Raise(value);
}

float Slider::NormalizedValue() const {
    // A range of almost no width would divide by zero, so it counts as 0.
    if (std::abs(maxValue - minValue) < 1e-6f)
        return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float normalized = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* image = fill->GetComponent<Image>();
        // A filled image shows the fraction itself and keeps its rectangle; anything else is
        // stretched by its anchors.
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(normalized);
        } else {
            fill->SetAnchors({0, 0}, {normalized, 1});
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({normalized, 0}, {normalized, 1});
    }
}

void Slider::UpdateDrag(const PointerEventData& event) {
    // Along the rectangle the handle moves in, else the fill's, else the slider's own.
    RectTransform* track = nullptr;
    if (RectTransform* handle = handleRect.Get(); handle && handle->Object().Parent())
        track = &handle->Object().Parent()->Transform();
    else if (RectTransform* fill = fillRect.Get(); fill && fill->Object().Parent())
        track = &fill->Object().Parent()->Transform();
    else
        track = &Transform();
    const RectTransform::Area area = track->Rect();
    // Written so that a NaN width is turned away as well as zero or less.
    if (!(area.width > 0))
        return;
    const Vector2 local = track->FromScreen(event.position) - grabOffset;
    // With xMin -100 and width 200, a local x of 50 gives 150 / 200 = 0.75.
    SetNormalizedValue(std::clamp((local.x - area.xMin) / area.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (event.button != 0 || !IsActiveAndEnabled() || !IsInteractable())
        return;
    grabOffset = {};
    RectTransform* handle = handleRect.Get();
    // Grabbing the handle leaves the value alone and stores the offset in the space of the
    // handle's parent, the track UpdateDrag uses. Pressed at 60 with the centre at 55, the offset
    // is 5, so a drag to 80 counts as 75. A press elsewhere moves the value to the pointer at
    // once.
    if (handle && handle->ContainsScreenPoint(event.position) && handle->Object().Parent()) {
        const RectTransform& track = handle->Object().Parent()->Transform();
        grabOffset = track.FromScreen(event.position) - track.FromScreen(handle->ScreenCenter());
    } else {
        UpdateDrag(event);
    }
}

void Slider::OnDrag(PointerEventData& event) {
    if (event.button == 0 && IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    // A slider follows the pointer from its first move.
    event.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Clamped directly rather than through Set, so enabling raises no event.
    value = Clamped(value);
    UpdateVisuals();
}

}  // namespace Reelplot::Engine
