#pragma once

#include "engine/base/names.h"
#include "engine/base/rect.h"

namespace Reelplot::Engine {

/// The largest rectangle of the content's aspect ratio that fits in `box`, centred: what an image that preserves
/// its aspect shows. The whole box when the content has no size.
constexpr Rect PreserveAspect(const Rect& box, Vector2 contentSize) {
    if (!(contentSize.x > 0 && contentSize.y > 0 && box.width > 0 && box.height > 0))
        return box;
    const float contentAspect = contentSize.x / contentSize.y;
    if (box.width / box.height > contentAspect) {
        const float width = box.height * contentAspect;
        return {box.x + (box.width - width) / 2, box.y, width, box.height};
    }
    const float height = box.width / contentAspect;
    return {box.x, box.y + (box.height - height) / 2, box.width, height};
}

}  // namespace Reelplot::Engine
