/*
 * Locks a button for `cooldown` seconds after a click: Awake subscribes OnClick, which starts
 * CooldownRoutine, and isCooling marks the span in which further clicks are ignored.
 */
#include "ui/common/button_cooldown.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace Reelplot {

void ButtonCooldown::Awake() {
    btn = GetComponent<Button>();
    if (Button* button = btn.Get())
        button->onClick.Add(this, &ButtonCooldown::OnClick);
}

void ButtonCooldown::OnDestroy() {
    if (Button* button = btn.Get())
        button->onClick.Remove(this, &ButtonCooldown::OnClick);
}

void ButtonCooldown::OnClick() {
    // OnClick is public, so a call while cooling must not start a second routine and lose the
    // handle to the first.
    if (!isCooling)
        cooling = StartRoutine(CooldownRoutine());
}

Routine ButtonCooldown::CooldownRoutine() {
    isCooling = true;
    if (Button* button = btn.Get())
        button->SetInteractable(false);
    co_await WaitSeconds(cooldown);
    if (Button* button = btn.Get())
        button->SetInteractable(true);
    isCooling = false;
}

/// Hiding the button ends the cooldown's routine; it must not leave the button unclickable for good.
void ButtonCooldown::OnDisable() {
    if (!isCooling)
        return;
    // The stopped routine never reaches its last lines, so their work is done here.
    StopRoutine(cooling);
    isCooling = false;
    if (Button* button = btn.Get())
        button->SetInteractable(true);
}

}  // namespace Reelplot
