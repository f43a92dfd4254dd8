#pragma once

#include "engine/scene/component.h"
#include "engine/ui/hit_filter.h"

namespace Reelplot::Engine {

/// Shows what is below its object only inside the shape of the object's graphic: its sprite's alpha, or its
/// rectangle. Inverted, it shows them only outside it, as a highlight cut out of a dimmed screen does.
class Mask : public Component, public HitFilter {
public:
    /// Whether the graphic that gives the shape is drawn itself.
    bool ShowMaskGraphic() const { return showMaskGraphic; }
    void SetShowMaskGraphic(bool value);
    bool Inverted() const { return inverted; }
    void SetInverted(bool value);

    /// Taps below land only inside the shape's rectangle (outside it, inverted).
    bool IsRaycastLocationValid(Vector2 screen) const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool showMaskGraphic = true;
    bool inverted = false;
};

/// A mask that shows what is below it only outside its graphic's shape.
class InvertedMask final : public Mask {
public:
    InvertedMask() { SetInverted(true); }
};

/// Clips what is below its object to its rectangle (the rectangle's bounds on screen, if it is turned), without a
/// graphic. Cheaper than a `Mask`; a scroll view's viewport uses one.
class RectMask2D final : public Component, public HitFilter {
public:
    bool IsRaycastLocationValid(Vector2 screen) const override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Reelplot::Engine
