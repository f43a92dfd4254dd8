#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/ui/event_handlers.h"

namespace Reelplot::Engine {

/// A view that scrolls its content inside a viewport, by drag or wheel. The content springs back past its edges
/// (elastic), stops at them (clamped) or goes anywhere (unrestricted), and glides on after a drag with inertia.
class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    /// Raised with the normalized position whenever the content moves.
    Event<Vector2> onValueChanged;

    RectTransform* Content() const;
    void SetContent(RectTransform* value);
    /// The visible area; the scroll view's own rectangle without one.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* value);

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    /// Units per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float value) { scrollSensitivity = value; }

    void StopMovement() { velocity = {}; }

    /// 0 to 1 on each axis: 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 NormalizedPosition();
    float HorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    bool IsDragging() const { return dragging; }

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    void UpdateBounds();
    /// How far the content must move to be back inside its limits, after moving it by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    float NormalizedAxis(int axis);
    void EnsureLayout();
    void NotifyIfMoved();

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// How long an elastic edge takes to spring back, in seconds.
    static constexpr float elasticity = 0.1f;
    bool inertia = true;
    /// The share of the speed kept after a second of gliding.
    static constexpr float decelerationRate = 0.135f;
    float scrollSensitivity = 1;

    Bounds viewBounds, contentBounds;
    Bounds previousViewBounds, previousContentBounds;
    Vector2 previousPosition;
    Vector2 velocity;
    Vector2 pointerStart;
    Vector2 contentStart;
    bool dragging = false;
    bool scrolling = false;
};

}  // namespace Reelplot::Engine
