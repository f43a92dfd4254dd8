#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "ui/common/toast_keep_out.h"

#include <optional>
#include <vector>

namespace Reelplot {

/// Where the transform lies on the screen now, rotation and scale included.
ScreenBox ScreenBoxOf(const RectTransform& transform);

/// Something that comes over the screen for a moment (a toast, the popup of a gain) and must leave readable what the
/// screen marks with `ToastKeepOut`.
struct PassingBox {
    /// Where it would rest.
    ScreenBox box;
    /// What it is: its own marks, and those inside it, do not count.
    const GameObject* object = nullptr;
    /// The sort order of its canvas: what is drawn over it as well does not count.
    int layerOrder = 0;
    /// Pixels kept from what is around it, or as much of them as a gap leaves.
    float gap = 0;
    /// Pixels it floats up as it goes: room it needs over its resting place, unless it floats off the screen's top.
    float rise = 0;
};

/// How many pixels the box moves up (down, when negative) to rest in the nearest gap of the screen's height that holds
/// it, clear of what lies across its width: the marked areas shown with nothing of another screen over them, and the
/// boxes `taken` (other toasts). Down first, then up. 0 when it lies on the screen with nothing on its place; none
/// when no gap holds it.
std::optional<float> RiseIntoFreeGap(const PassingBox& passing, std::vector<ScreenBox> taken);

/// Moves a popup, as it comes to rest, by that much, in its parent's units, and keeps where it rests as the box of the
/// marks it carries, for the toasts and popups that come while it slides or scales in. False when no gap holds it:
/// it stays where it was.
bool RestInAFreeGap(RectTransform& transform, float gap, float rise = 0);

}  // namespace Reelplot
