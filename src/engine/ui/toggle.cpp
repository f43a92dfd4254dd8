/*
 * Switches toggles on and off and lets a group hold its members to one that is on. A toggle
 * enlists with its group while enabled and is dismissed when disabled or destroyed. Set changes
 * the toggle first and then has the group turn the others off, provided both are active. The group
 * holds handles, which turn empty when a toggle is gone, so its loops test them before use.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace Reelplot::Engine {

void Toggle::SetCheckGraphic(Graphic* value) {
    graphic = value;
    ShowCheck(true);
}

void Toggle::SetGroup(ToggleGroup* value) {
    // Leaves the old group first, so a toggle is never enlisted in two.
    if (ToggleGroup* old = group.Get())
        old->Dismiss(*this);
    group = value;
    if (value && IsActiveAndEnabled()) {
        value->Enlist(*this);
        if (isOn)
            value->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (isOn == value)
        return;
    // Stored before the group is asked, so that AnyTogglesOn counts this toggle in its new state.
    isOn = value;
    ToggleGroup* owner = group.Get();
    if (owner && owner->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        if (isOn || !owner->AnyTogglesOn()) {
            isOn = true;
            owner->NotifyToggleOn(*this, notify);
        }
    }
    ShowCheck(false);
    if (notify)
        onValueChanged.Raise(isOn);
}

void Toggle::ShowCheck(bool instant) {
    // The fade takes 0.1, or no time when instant is asked for or the toggle is inactive.
    if (Graphic* check = graphic.Get())
        check->CrossFadeAlpha(isOn ? 1.0f : 0.0f, instant || !IsActiveAndEnabled() ? 0 : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& event) {
    if (event.button != 0 || !IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* owner = group.Get())
        owner->Enlist(*this);
    ShowCheck(true);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* owner = group.Get())
        owner->Dismiss(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* owner = group.Get())
        owner->Dismiss(*this);
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Handle<Toggle>& toggle : toggles)
        if (toggle && toggle->IsOn())
            return true;
    return false;
}

// In the order of enlisting, which EnsureValidState relies on to pick the first.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& toggle : toggles)
        if (toggle && toggle->IsOn())
            on.push_back(toggle.Get());
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy, because a handler raised below may enlist or dismiss toggles and so change the list
    // during the loop.
    const std::vector<Handle<Toggle>> members = toggles;
    for (const Handle<Toggle>& other : members)
        if (other && other.Get() != &toggle && other->IsOn()) {
            // Written straight to the field, so the others do not go through Set and its group
            // rule.
            other->isOn = false;
            other->ShowCheck(false);
            if (notify)
                other->onValueChanged.Raise(false);
        }
}

void ToggleGroup::EnsureValidState() {
    // Empty handles go first, since front() is used below without a test.
    std::erase_if(toggles, [](const Handle<Toggle>& toggle) { return !toggle; });
    if (!AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        NotifyToggleOn(*toggles.front());
    }
    // Of several that are on, the first stays.
    const std::vector<Toggle*> on = ActiveToggles();
    // With A, B and C on, A stays while B and C turn off and raise their events.
    if (on.size() > 1)
        NotifyToggleOn(*on.front());
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    EnsureValidState();
}

void ToggleGroup::Enlist(Toggle& toggle) {
    // A toggle may enlist repeatedly, through SetGroup and OnEnable, but is listed once.
    for (const Handle<Toggle>& present : toggles)
        if (present.Get() == &toggle)
            return;
    toggles.emplace_back(toggle);
}

void ToggleGroup::Dismiss(const Toggle& toggle) {
    std::erase_if(toggles, [&toggle](const Handle<Toggle>& present) { return !present || present.Get() == &toggle; });
}

}  // namespace Reelplot::Engine
