#pragma once

#include "engine/base/handle.h"
#include "engine/base/vector2.h"
#include "engine/ui/graphic_raycaster.h"

namespace Reelplot::Engine {

class GameObject;

/// What the UI knows about one pointer while it is handled: where it is and was pressed (screen pixels, Y up), what
/// it is over, what it pressed, and what it drags.
struct PointerEventData {
    int pointerId = -1;
    int button = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    /// Wheel steps for a scroll: y away from the player.
    Vector2 scrollDelta;

    RaycastResult currentRaycast;
    RaycastResult pressRaycast;
    /// The top-most object under the pointer.
    Handle<GameObject> pointerEnter;
    /// What took the press (the down or click handler above the object pressed), and the object pressed itself.
    Handle<GameObject> pointerPress;
    Handle<GameObject> rawPointerPress;
    /// What takes the drag, once the pointer has moved far enough (or at once, without a threshold).
    Handle<GameObject> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    /// A drag handler may clear this as a drag may begin, to start dragging at the first move.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    /// Set by a handler that has dealt with the event.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace Reelplot::Engine
