/*
 * Turns clicks of pointer button 0, and direct `Press()` calls, into `onClick` while the control
 * is usable.
 */
#include "engine/ui/button.h"

namespace Reelplot::Engine {

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable())
        onClick.Raise();
}

void Button::OnPointerClick(PointerEventData& event) {
    if (event.button == 0)
        Press();
}

}  // namespace Reelplot::Engine
