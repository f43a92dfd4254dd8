#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/scene/component.h"

#include <vector>

namespace Reelplot::Engine {

class Graphic;

/// Lets taps reach the graphics of the canvas it is on (and of nested canvases that are part of it). A canvas without
/// one shows but never takes taps, as an overlay of captions should.
class GraphicRaycaster final : public Component {};

/// A graphic under a screen point.
struct RaycastResult {
    Handle<GameObject> object;
    Handle<Graphic> graphic;
    Vector2 screenPosition;

    explicit operator bool() const { return static_cast<bool>(object); }
};

/// Finds the graphics under a screen point (pixels, Y up): through rotation and scale, masks and clips, canvas
/// groups that let taps through, and hit filters such as an image's alpha threshold.
class UiRaycast {
public:
    /// Every graphic that takes the tap there, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    /// The top-most one; empty when the point is over no UI.
    static RaycastResult Raycast(Vector2 screen);
};

}  // namespace Reelplot::Engine
