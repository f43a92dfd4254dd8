#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace Reelplot {

namespace Engine {
class Image;
}  // namespace Engine

/// An arc between two angles on a half-circle gauge: the start image fills to the smaller angle and masks the end
/// image, which fills to the larger one and shows only outside that mask.
class CustomFillRange : public Component {
public:
    /// Else the image of the first child.
    Handle<Image> fillStart;
    /// Else the image of the first child of the first child.
    Handle<Image> fillEnd;
    float fillStartValue = 0;
    float fillEndValue = 180;

    void SetAndStartFill() { SetAndStartFill(fillStartValue, fillEndValue); }
    void SetAndStartFill(float startValue, float endValue);
    /// Fills without setting the images up.
    void SetFillRange(float startValue, float endValue);
    /// Degrees of the half circle as a fill amount, 0..1.
    static float ConvertToFloat(float degrees);

private:
    bool ResolveImages();
    void SetUpImages();
    void UpdateFill(float startValue, float endValue);
};

/// Makes an image show only outside the mask it lies in, rather than inside it.
class MaskInverter : public Component {
public:
    void OnEnable() override;
};

}  // namespace Reelplot
