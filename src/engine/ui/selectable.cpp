/*
 * Turns pointer and selection events into one visible state and fades the target graphic to that
 * state's colour. The event methods only record flags and call Show, which works the state out
 * afresh from all of them and passes it to DoStateTransition. The selection itself belongs to
 * EventSystem; hasSelection follows it through OnSelect and OnDeselect.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace Reelplot::Engine {

void Selectable::SetInteractable(bool value) {
    if (interactable == value)
        return;
    interactable = value;
    // Asks IsInteractable rather than the new value, because a canvas group can still forbid use
    // after the switch is turned on. A control out of use must not keep the selection.
    if (!IsInteractable() && EventSystem::SelectedObject() == &Object())
        EventSystem::SetSelectedObject(nullptr);
    Show(false);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(Object()).interactable;
}

void Selectable::SetTransition(Transition value) {
    if (transition == value)
        return;
    // Leave no tint or sprite of the old transition behind.
    DoStateTransition(State::Normal, true);
    transition = value;
    Show(true);
}

void Selectable::SetColors(const ColorBlock& value) {
    colors = value;
    Show(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic = graphic;
    // From now on the graphic is not looked up automatically, even if null was given.
    targetChosen = true;
    Show(true);
}

Image* Selectable::GetImage() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

// The order of the tests is the priority: a selected control under the pointer shows as Selected,
// and a pressed one as Pressed whether or not it is selected.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable())
        return State::Disabled;
    if (pointerDown)
        return State::Pressed;
    if (hasSelection)
        return State::Selected;
    if (pointerInside)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::Select() {
    if (IsInteractable())
        EventSystem::SetSelectedObject(&Object());
}

void Selectable::RefreshState() {
    Show(false);
}

void Selectable::Show(bool instant) {
    // A graphic added after the control is still found.
    if (!targetChosen && !targetGraphic)
        targetGraphic = GetComponent<Graphic>();
    // A disabled control is left alone here, which is why OnDisable calls DoStateTransition
    // itself.
    if (IsActiveAndEnabled())
        DoStateTransition(CurrentState(), instant);
}

void Selectable::DoStateTransition(State state, bool instant) {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    if (transition == Transition::ColorTint) {
        Color tint = colors.normal;
        switch (state) {
        case State::Normal: tint = colors.normal; break;
        case State::Highlighted: tint = colors.highlighted; break;
        case State::Pressed: tint = colors.pressed; break;
        case State::Selected: tint = colors.selected; break;
        case State::Disabled: tint = colors.disabled; break;
        }
        // Scales the alpha as well: a multiplier of 2 turns the default disabled alpha of 0.5 into
        // 1.
        const float multiplier = colors.colorMultiplier;
        graphic->CrossFadeColor({tint.r * multiplier, tint.g * multiplier, tint.b * multiplier, tint.a * multiplier},
                                instant ? 0 : colors.fadeDuration, true, true);
    } else {
        // Without tinting, every state shows the graphic in plain white, at once.
        graphic->CrossFadeColor({1, 1, 1, 1}, 0);
    }
}

void Selectable::Awake() {
    if (!targetChosen)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Show(true);
}

void Selectable::OnDisable() {
    // Cleared here so that the control does not come back looking pressed or highlighted when it
    // is enabled again.
    pointerInside = pointerDown = false;
    hasSelection = false;
    if (EventSystem::SelectedObject() == &Object())
        EventSystem::SetSelectedObject(nullptr);
    DoStateTransition(State::Normal, true);
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (event.button != 0)
        return;
    if (IsInteractable())
        EventSystem::SetSelectedObject(&Object());
    // Recorded even when the control is out of use. CurrentState tests that first, so it shows as
    // Disabled, but turns to Pressed if it becomes usable while still held.
    pointerDown = true;
    Show(false);
}

void Selectable::OnPointerUp(PointerEventData& event) {
    if (event.button != 0)
        return;
    pointerDown = false;
    Show(false);
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    pointerInside = true;
    Show(false);
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    pointerInside = false;
    Show(false);
}

void Selectable::OnSelect() {
    hasSelection = true;
    Show(false);
}

void Selectable::OnDeselect() {
    hasSelection = false;
    Show(false);
}

}  // namespace Reelplot::Engine
