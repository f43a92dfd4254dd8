/*
 * Fills, shows and sizes a confirm dialog, then runs the stored action of the pressed button and
 * closes. Awake and OnDestroy bind and unbind the two buttons; Show stores the actions and lays
 * out the window, and both click handlers end in Close. destroyWhenClosed decides whether Close
 * merely hides the object or also destroys it.
 */
#include "ui/common/common_dialog.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"

namespace Reelplot {

void CommonDialog::Awake() {
    if (Button* button = confirmButton.Get())
        button->onClick.Add(this, &CommonDialog::OnConfirmClick);
    if (Button* button = cancelButton.Get())
        button->onClick.Add(this, &CommonDialog::OnCancelClick);
}

void CommonDialog::OnDestroy() {
    if (Button* button = confirmButton.Get())
        button->onClick.Remove(this, &CommonDialog::OnConfirmClick);
    if (Button* button = cancelButton.Get())
        button->onClick.Remove(this, &CommonDialog::OnCancelClick);
}

void CommonDialog::Show(std::function<void()> confirm, std::function<void()> cancel, const std::string& message,
                        const std::string& title, bool showAdBadge) {
    if (GameObject* bar = titleBar.Get()) {
        // An empty title hides the whole bar and leaves the old text in it; the message below
        // works the same way.
        bar->SetActive(!title.empty());
        if (Text* text = titleText.Get(); text && !title.empty())
            text->SetText(title);
    }
    if (GameObject* bar = messageBar.Get()) {
        bar->SetActive(!message.empty());
        if (Text* text = messageText.Get(); text && !message.empty())
            text->SetText(message);
    }
    if (GameObject* badge = adBadge.Get())
        badge->SetActive(showAdBadge);
    onConfirm = std::move(confirm);
    onCancel = std::move(cancel);
    destroyWhenClosed = false;
    Object().SetActive(true);
    FitWindowToContent();
}

void CommonDialog::ShowOnce(std::function<void()> confirm, std::function<void()> cancel, const std::string& message,
                            const std::string& title, bool showAdBadge) {
    Show(std::move(confirm), std::move(cancel), message, title, showAdBadge);
    // Set after Show, which resets it to false.
    destroyWhenClosed = true;
}

/// The groups size themselves to their content; the window takes up exactly what they grew beyond their design
/// heights.
void CommonDialog::FitWindowToContent() {
    Canvas::ForceUpdateCanvases();
    // The two groups come before the window, whose height is worked out from theirs.
    for (const Handle<RectTransform>& group : {texts, buttons, window})
        if (RectTransform* rect = group.Get())
            LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    Canvas::ForceUpdateCanvases();

    if (RectTransform* frame = window.Get()) {
        const float sum = GetTextsAndButtonsHeightSum();
        // Axis 1 is the height. With texts at 300 and buttons at 134 the sum is 434, which is 94
        // more than the design sum of 340, so the window becomes 812 + 94 = 906. Shorter texts
        // shrink it likewise.
        frame->SetSizeWithCurrentAnchors(1, sum - (InitialTextsHeight + InitialButtonsHeight) + InitialWindowHeight);
        Canvas::ForceUpdateCanvases();
    }
}

float CommonDialog::GetTextsAndButtonsHeightSum() const {
    // A group that is not assigned counts as height 0.
    const float textsHeight = texts ? texts->Rect().height : 0;
    const float buttonsHeight = buttons ? buttons->Rect().height : 0;
    return textsHeight + buttonsHeight;
}

void CommonDialog::OnConfirmClick() {
    // The action may be null; the dialog then just closes.
    if (onConfirm)
        onConfirm();
    Close();
}

void CommonDialog::OnCancelClick() {
    if (onCancel)
        onCancel();
    Close();
}

void CommonDialog::Close() {
    Object().SetActive(false);
    if (destroyWhenClosed)
        Destroy(&Object());
}

}  // namespace Reelplot
