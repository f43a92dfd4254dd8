#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/tween.h"
#include "engine/ui/hit_filter.h"

namespace Reelplot::Engine {

class Canvas;
struct MaskShape;
struct UiDrawContext;

/// Something a canvas draws: a colour, whether it takes taps, and a way to narrow where. Every change that shows
/// calls `SetDirty`, which is what makes the next frame draw.
class Graphic : public Component, public HitFilter {
public:
    const Color& GetColor() const { return color; }
    void SetColor(const Color& value);
    /// The colour as drawn: the colour times the running fade of a control's transition.
    Color DrawnColor() const;

    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// Anywhere in the rectangle; an image narrows it to its sprite.
    bool IsRaycastLocationValid(Vector2) const override { return true; }

    /// Fades the tint that multiplies the colour (a control's state, a checkmark coming and going). Zero seconds
    /// sets it at once.
    void CrossFadeColor(const Color& target, float seconds, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale = true);
    const Color& FadeTint() const { return fadeTint; }

    /// Asks for the next frame to be drawn.
    void SetDirty() const;
    /// The canvas this is drawn on, nearest first; null when it is not under one.
    Canvas* GetCanvas() const;

    virtual void Draw(UiDrawContext& context) const = 0;
    /// The shape a `Mask` on this object cuts by: the rectangle, or the sprite's alpha.
    virtual void FillMaskShape(const UiDrawContext& context, MaskShape& shape) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The drawn colour with the alpha of the canvas groups above.
    Color TintedColor(const UiDrawContext& context) const;

private:
    Color color{1, 1, 1, 1};
    Color fadeTint{1, 1, 1, 1};
    bool raycastTarget = true;
    Tween fade;
};

}  // namespace Reelplot::Engine
