#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/hit_filter.h"

#include <functional>

namespace Reelplot {

namespace Engine {
class Image;
}  // namespace Engine

/// Makes an image clickable only where its picture is drawn and opaque enough, and turns a click into a call of
/// `OnTransparentClick`. With the check off, no tap reaches the image at all: that is how an overlay is made
/// unclickable.
class TransparentClickHandler : public Component,
                                public PointerClickHandler,
                                public PointerDownHandler,
                                public PointerUpHandler,
                                public HitFilter {
public:
    /// Alpha below this counts as transparent.
    float transparencyThreshold = 0.05f;
    bool enableTransparencyCheck = true;
    std::function<void()> OnTransparentClick;

    /// Clamped to 0..1.
    void SetTransparencyThreshold(float threshold);
    void SetTransparencyCheckEnabled(bool enabled);
    /// Whether a point in the image's own space is transparent; a point outside the rectangle is.
    bool IsTransparentAtPosition(float x, float y);
    void TriggerClickEvent();

    bool IsRaycastLocationValid(Vector2 screen) const override;
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    /// The part of a rectangle that a picture of `spriteSize` covers when it keeps its aspect.
    static RectTransform::Area PreservedAspectArea(RectTransform::Area area, Vector2 spriteSize);
    /// The texel `fraction` of the way across a region from `start`: halves go to the even one, within the texture.
    static int TexelIndex(float start, float fraction, float size, int textureSize);

private:
    void FindImage();
    void ApplyThreshold() const;
    RectTransform::Area DrawnArea() const;
    Color GetPixelColor(Vector2 local) const;

    Handle<Image> image;
    Handle<RectTransform> rectTransform;
};

}  // namespace Reelplot
