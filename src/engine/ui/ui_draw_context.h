#pragma once

#include "engine/base/color.h"
#include "engine/base/rect.h"
#include "engine/base/vector2.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"
#include "engine/scene/rect_transform.h"

namespace Reelplot::Engine {

/// What a graphic draws with: the renderer, the alpha of the canvas groups above it, and the way from the scene's
/// screen (Y up) to the renderer's target (Y down).
struct UiDrawContext {
    Renderer& renderer;
    float groupAlpha = 1;
    /// Target pixels per screen pixel, across and down.
    Vector2 targetScale{1, 1};
    float screenHeight = 0;

    Vector2 ToTarget(Vector2 screen) const {
        return {screen.x * targetScale.x, (screenHeight - screen.y) * targetScale.y};
    }
    /// A rectangle of an object's own space (Y up) as the renderer's quad.
    Quad QuadOf(const RectTransform& transform, const RectTransform::Area& area) const;
    /// Target pixels per unit of the object's own space, along its width.
    float PixelsPerUnit(const RectTransform& transform) const;
};

}  // namespace Reelplot::Engine
