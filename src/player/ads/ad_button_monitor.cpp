/*
 * Puts the ad's availability on a button through its interactable state, the loading indicator and
 * its label. The label's own text is remembered once, and each update rebuilds the label from it,
 * so loadingText doesn't pile up.
 */
#include "player/ads/ad_button_monitor.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Reelplot {

namespace {

Text* LabelOf(const Button* button) {
    return button ? button->Object().GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace

void AdButtonMonitor::Awake() {
    if (!targetButton)
        targetButton = GetComponent<Button>();
    // Has to come before the first update, or the remembered text would already include
    // loadingText.
    RememberLabel();
}

void AdButtonMonitor::RememberLabel() {
    if (const Text* label = LabelOf(targetButton.Get()))
        originalButtonText = label->GetText();
}

bool AdButtonMonitor::NeedsUpdate(bool available) const {
    const Button* button = targetButton.Get();
    return (button && button->Interactable() != available) || available != lastAdState;
}

void AdButtonMonitor::UpdateControl(bool available) {
    Button* button = targetButton.Get();
    if (!button)
        return;
    button->SetInteractable(available);
    ShowLoadingIndicator(available);
    if (Text* label = LabelOf(button)) {
        label->SetText(available ? originalButtonText : originalButtonText + loadingText);
        // Without rich text the colour and size tags in loadingText would show as plain
        // characters.
        label->SetRichText(true);
    }
}

void CardAdButtonMonitor::Awake() {
    AdButtonMonitor::Awake();
    // Follows the base Awake, which may only then have found the button.
    if (Button* button = targetButton.Get())
        button->SetInteractable(false);
}

void CardAdButtonMonitor::SetTargetButton(Handle<Button> button) {
    // The label of a button already watched carries the loading text by now: its own was taken when first seen.
    const bool sameButton = button == targetButton;
    // The comparison above has to precede this line, after which the old button is gone.
    targetButton = std::move(button);
    if (!targetButton)
        return;
    if (!sameButton)
        RememberLabel();
    // Runs after RememberLabel because this update may already add loadingText to the label.
    CheckAdStateNow();
}

}  // namespace Reelplot
