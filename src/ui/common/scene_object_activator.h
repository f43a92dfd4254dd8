#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

namespace Reelplot {

/// Shows, hides or toggles a target object, at once or after a delay, and tells the scene. Without a target every
/// operation does nothing.
class SceneObjectActivator : public Component {
public:
    Handle<GameObject> targetObject;
    Event<> onActivate;
    Event<> onDeactivate;
    /// The new state.
    Event<bool> onToggle;

    void Activate();
    void Deactivate();
    void Toggle();
    /// Tells the scene even when the target's flag was already so.
    void SetActive(bool active);
    void ActivateWithDelay(float delay);
    void DeactivateWithDelay(float delay);
    void SetTarget(GameObject* target) { targetObject = target; }
    GameObject* GetTarget() const { return targetObject.Get(); }
    /// The target's own flag.
    bool IsTargetActive() const;

private:
    Routine DelayedRoutine(float delay, bool activate);
};

}  // namespace Reelplot
