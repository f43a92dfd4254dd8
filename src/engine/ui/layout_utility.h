#pragma once

#include "engine/scene/rect_transform.h"

namespace Reelplot::Engine {

/// The sizes an object asks of layouts, from the components on it that tell them (see `LayoutElementSource`).
/// Axis 0 is the width, 1 the height.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    /// Never below the minimum.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    /// Left out of its parent's layout group.
    static bool IgnoresLayout(const RectTransform& rect);
};

/// Runs layouts: every frame in which something moved or asked for it, in the layout step, and at once on request.
class LayoutRebuilder {
public:
    /// Asks for the layouts of the rectangle to run in this frame's layout step, even if nothing moved: its own, those
    /// below it, and those above it that place it.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out the rectangle and all below it now (the controllers above it too, when it is one's child).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    /// Lays out every active layout now.
    static void RebuildAll();
};

}  // namespace Reelplot::Engine
