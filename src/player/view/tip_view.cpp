/*
 * Shows and hides the tip button, its badge, the tip dialog and the first-time guide, and turns
 * taps into events. Start wires the buttons and puts everything out of sight. ShowTipButton then
 * brings the guide up with the button while no stored key says it was closed; HideTutorialGuide
 * writes that key. Parts that are not assigned are skipped, in some places with a log entry.
 */
#include "player/view/tip_view.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"

namespace Reelplot {

void TipView::Start() {
    // The tap handler holds a handle and tests it on each tap, so a tap arriving after the view
    // has gone is dropped.
    Handle<TipView> self(this);
    if (tipButton)
        tipButton->onClick.Add(this, [self] {
            if (self && self->OnTipButtonClicked.HasListeners())
                self->OnTipButtonClicked.Raise();
        });
    if (tipDialogCloseButton)
        tipDialogCloseButton->onClick.Add(this, &TipView::HideTipDialog);
    if (tutorialCloseButton)
        tutorialCloseButton->onClick.Add(this, &TipView::HideTutorialGuide);
    HideTipButton();
    // This raises OnTipDialogClosed as well, so a listener added before Start hears it once
    // without any dialog having been shown.
    HideTipDialog();
    if (tutorialGuide)
        tutorialGuide->SetActive(false);
}

void TipView::ShowTipButton() {
    if (tipButton)
        tipButton->Object().SetActive(true);
    else
        LogManager::LogWarning("【新手教程指引排查】tipButton 为 null，无法显示提示按钮");
    CheckAndShowTutorial();
}

void TipView::HideTipButton() {
    if (tipButton)
        tipButton->Object().SetActive(false);
    ShowAdBadge(false);
    // The guide points at the button; it goes with it, and shows again with it as long as it was never closed.
    if (tutorialGuide)
        tutorialGuide->SetActive(false);
}

void TipView::ShowAdBadge(bool show) {
    if (adBadge)
        adBadge->SetActive(show);
}

void TipView::SetTipButtonInteractable(bool interactable) {
    if (tipButton)
        tipButton->SetInteractable(interactable);
}

void TipView::ShowTipDialog(const std::string& text) {
    if (tipDialogText)
        tipDialogText->SetText(text);
    if (tipDialog)
        tipDialog->SetActive(true);
}

void TipView::HideTipDialog() {
    if (tipDialog)
        tipDialog->SetActive(false);
    ShowAdBadge(false);
    OnTipDialogClosed.Raise();
}

// ---- First-time guide ----

void TipView::CheckAndShowTutorial() {
    if (!tutorialGuide) {
        LogManager::LogWarning("【新手教程指引排查】tutorialGuide 为 null，无法显示新手指引");
        return;
    }
    // The key's presence decides, not its value.
    if (!StorageManager::HasKey(TUTORIAL_SHOWN_KEY))
        ShowTutorialGuide();
}

void TipView::ShowTutorialGuide() {
    if (tutorialGuide)
        tutorialGuide->SetActive(true);
    else
        LogManager::LogError("【新手教程指引排查】tutorialGuide 为 null，无法显示新手指引");
}

void TipView::HideTutorialGuide() {
    if (!tutorialGuide) {
        LogManager::LogWarning("【新手教程指引排查】tutorialGuide 为 null，无法隐藏新手指引");
        return;
    }
    tutorialGuide->SetActive(false);
    // Stored and saved before the event, so a listener asking IsTutorialShown already gets true.
    StorageManager::SetInt(TUTORIAL_SHOWN_KEY, 1);
    StorageManager::Save();
    OnTutorialClosed.Raise();
}

// Does not show the guide itself; the next ShowTipButton does.
void TipView::ResetTutorialState() {
    StorageManager::DeleteKey(TUTORIAL_SHOWN_KEY);
    StorageManager::Save();
}

bool TipView::IsTutorialShown() const {
    return StorageManager::HasKey(TUTORIAL_SHOWN_KEY);
}

}  // namespace Reelplot
