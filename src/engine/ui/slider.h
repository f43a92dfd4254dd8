#pragma once

#include "engine/scene/event.h"
#include "engine/ui/selectable.h"

namespace Reelplot::Engine {

/// A value between a minimum and a maximum, set by pressing or dragging along the control from left to right: its fill
/// rectangle grows to the value and its handle sits at it.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
public:
    Event<float> onValueChanged;

    float MinValue() const { return minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    /// The value as 0..1 between the minimum and the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    RectTransform* FillRect() const { return fillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return handleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnEnable() override;

private:
    void Set(float newValue, bool notify);
    float Clamped(float newValue) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& event);

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    /// Where the pointer grabbed the handle, from its centre, so that the handle does not jump to the pointer.
    Vector2 grabOffset;
};

}  // namespace Reelplot::Engine
