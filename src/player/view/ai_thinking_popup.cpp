/*
 * Fades a message panel in and out through the alpha of its canvas group. Awake finds or adds that
 * group and hides the panel; without a panel and a group, showing and hiding leave the panel
 * alone. Both first kill the group's running tweens, so that one fade at a time drives the alpha.
 */
#include "player/view/ai_thinking_popup.h"

#include "engine/scene/tween.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "ui/common/ui_tweens.h"

namespace Reelplot {

void AIThinkingPopup::Awake() {
    if (!popupPanel)
        popupPanel = &Object();
    canvasGroup = popupPanel->GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup)
        canvasGroup = &popupPanel->AddComponent<Engine::CanvasGroup>();
    canvasGroup->SetAlpha(0);
    popupPanel->SetActive(false);
}

void AIThinkingPopup::ShowThinking(const std::string& message) {
    const std::string text = Engine::IsEmptyOrWhiteSpace(message) ? defaultMessage : Engine::Trim(message);
    for (const Handle<Engine::Text>& element : {messageText, richMessageText})
        if (element)
            element->SetText(text);
    if (!popupPanel || !canvasGroup)
        return;
    popupPanel->SetActive(true);
    // A fade-out still running would deactivate the panel on completion, just after it was shown.
    KillTweensOf(canvasGroup.Get());
    canvasGroup->SetAlpha(0);
    FadeAlpha(*canvasGroup, 1, fadeDuration);
}

void AIThinkingPopup::HideThinking() {
    if (!popupPanel || !canvasGroup)
        return;
    KillTweensOf(canvasGroup.Get());
    // The callback holds its own handle rather than this component, and checks that the panel
    // still exists.
    Handle<GameObject> panel = popupPanel;
    FadeAlpha(*canvasGroup, 0, fadeDuration).OnComplete([panel] {
        if (panel)
            panel->SetActive(false);
    });
}

void AIThinkingPopup::OnDestroy() {
    if (canvasGroup)
        KillTweensOf(canvasGroup.Get());
}

}  // namespace Reelplot
