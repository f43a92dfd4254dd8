/*
 * Combines the settings of the groups on an object and its ancestors, and lets the UI know when
 * one changes. Setters return early on an equal value; otherwise `Changed` marks the content and,
 * for changes that can alter whether controls are usable, refreshes the selectables below. No
 * combined result is stored: `EffectOn` walks up the tree on each call.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/selectable.h"
#include "engine/ui/ui_state.h"

#include <algorithm>

namespace Reelplot::Engine {

void CanvasGroup::SetAlpha(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (alpha == value)
        return;
    alpha = value;
    Changed(false);
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable == value)
        return;
    interactable = value;
    Changed(true);
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts == value)
        return;
    blocksRaycasts = value;
    Changed(false);
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups == value)
        return;
    ignoreParentGroups = value;
    Changed(true);
}

void CanvasGroup::OnEnable() {
    Changed(true);
}

void CanvasGroup::OnDisable() {
    Changed(true);
}

void CanvasGroup::Changed(bool controls) {
    Detail::MarkContentChanged();
    if (!controls || !Object().ActiveInHierarchy())
        return;
    // Controls below show their disabled look as soon as a group takes them out of use.
    for (Selectable* selectable : Object().GetComponentsInChildren<Selectable>())
        selectable->RefreshState();
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect effect;
    for (const GameObject* current = &object; current; current = current->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : current->GetComponents<CanvasGroup>()) {
            if (!group->IsEnabled())
                continue;
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            // Only noted here, so the other groups on this same object still count and just the
            // ancestors are skipped. Alphas of 0.5 on an object and 0.5 on its parent give 0.25,
            // or 0.5 if the object's group ignores its parents.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return effect;
}

}  // namespace Reelplot::Engine
