#pragma once

#include "engine/render/filled_mesh.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element_source.h"

namespace Reelplot::Engine {

/// A sprite (or, without one, a plain rectangle of its colour), drawn whole and stretched, 9-sliced, or partly
/// filled: horizontally, vertically, or round through 90°, 180° or 360°.
class Image : public Graphic, public LayoutElementSource {
public:
    enum class Type { Simple, Sliced, Filled };

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value);
    Type GetType() const { return type; }
    void SetType(Type value);
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value);

    FillMethod GetFillMethod() const { return fill.method; }
    void SetFillMethod(FillMethod method);
    FillOrigin GetFillOrigin() const { return fill.origin; }
    void SetFillOrigin(FillOrigin origin);
    float FillAmount() const { return fill.amount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fill.clockwise; }
    void SetFillClockwise(bool clockwise);

    /// Taps land only where the sprite's alpha is at least this (0 for anywhere in the rectangle). The sprite must
    /// keep its alpha (`SpriteSettings::keepAlpha`) for this to see its shape.
    float AlphaHitTestMinimumThreshold() const { return alphaThreshold; }
    void SetAlphaHitTestMinimumThreshold(float threshold) { alphaThreshold = threshold; }
    bool IsRaycastLocationValid(Vector2 screen) const override;

    void Draw(UiDrawContext& context) const override;
    void FillMaskShape(const UiDrawContext& context, MaskShape& shape) const override;

    float MinWidth() const override;
    float MinHeight() const override;
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    /// The part of the local rectangle the sprite covers.
    RectTransform::Area DrawnArea() const;
    /// Where a local point falls on the sprite, 0..1 from its top-left.
    Vector2 SpritePlace(Vector2 local, const RectTransform::Area& area) const;

    Sprite sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillSettings fill{FillMethod::Radial360, FillOrigin::Bottom, 1, true};
    float alphaThreshold = 0;
};

}  // namespace Reelplot::Engine
