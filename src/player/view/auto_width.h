#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace Reelplot {

namespace Engine {
class Image;
}  // namespace Engine

/// Sizes a rectangle to the width of its parent, its height following an aspect ratio, centred in the parent. The
/// in-play screen uses it for the simulated mask behind image-overlay choices.
class AutoWidth : public Component {
public:
    /// The rectangle to size; its own when unset.
    Handle<RectTransform> targetRect;
    /// Where the ratio comes from when `aspectRatio` is not set; its own image when unset.
    Handle<Engine::Image> targetImage;
    /// Width divided by height; 0 or less takes it from the sprite.
    float aspectRatio = 0;

    void Awake() override;
    void TryInitRefs();
    /// The ratio in use: `aspectRatio`, else the sprite's, else 0.
    float GetAspectRatio() const;
    void RefreshSizeAndCenter();

private:
    Handle<RectTransform> rect;
    Handle<RectTransform> parentRect;
};

}  // namespace Reelplot
