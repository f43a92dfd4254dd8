/*
 * Switches a target object on or off, at once or after a delay, and raises events about it. The
 * object changes first, then the event for that direction is raised, then onToggle with the new
 * state, so handlers find the target already switched. Without a target nothing is raised.
 */
#include "ui/common/scene_object_activator.h"

#include "engine/scene/game_object.h"

namespace Reelplot {

void SceneObjectActivator::Activate() {
    GameObject* target = targetObject.Get();
    if (!target)
        return;
    target->SetActive(true);
    onActivate.Raise();
    onToggle.Raise(true);
}

void SceneObjectActivator::Deactivate() {
    GameObject* target = targetObject.Get();
    if (!target)
        return;
    target->SetActive(false);
    onDeactivate.Raise();
    onToggle.Raise(false);
}

void SceneObjectActivator::Toggle() {
    GameObject* target = targetObject.Get();
    if (!target)
        return;
    // Read before the switch, as it also picks the event to raise.
    const bool wasActive = target->ActiveSelf();
    target->SetActive(!wasActive);
    if (wasActive)
        onDeactivate.Raise();
    else
        onActivate.Raise();
    onToggle.Raise(!wasActive);
}

void SceneObjectActivator::SetActive(bool active) {
    GameObject* target = targetObject.Get();
    if (!target)
        return;
    target->SetActive(active);
    if (active)
        onActivate.Raise();
    else
        onDeactivate.Raise();
    onToggle.Raise(active);
}

void SceneObjectActivator::ActivateWithDelay(float delay) {
    // Delayed calls do not replace each other: activating after 2 s and deactivating after 1 s
    // leaves the target active.
    if (targetObject)
        StartRoutine(DelayedRoutine(delay, true));
}

void SceneObjectActivator::DeactivateWithDelay(float delay) {
    if (targetObject)
        StartRoutine(DelayedRoutine(delay, false));
}

Routine SceneObjectActivator::DelayedRoutine(float delay, bool activate) {
    co_await WaitSeconds(delay);
    // Both look the target up again, so one destroyed during the wait is skipped.
    if (activate)
        Activate();
    else
        Deactivate();
}

bool SceneObjectActivator::IsTargetActive() const {
    const GameObject* target = targetObject.Get();
    return target && target->ActiveSelf();
}

}  // namespace Reelplot
