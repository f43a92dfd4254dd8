#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

/// The shared confirm dialog: an optional title, an optional message, an optional ad badge, a confirm and a cancel
/// button. Its window grows with the texts. Closing hides it; it stays in the scene and may be shown again.
class CommonDialog : public Component {
public:
    /// The design heights of the text group, the button group and the window.
    static constexpr float InitialTextsHeight = 206;
    static constexpr float InitialButtonsHeight = 134;
    static constexpr float InitialWindowHeight = 812;

    Handle<GameObject> titleBar;
    Handle<Text> titleText;
    Handle<GameObject> messageBar;
    Handle<Text> messageText;
    Handle<Button> confirmButton;
    Handle<Button> cancelButton;
    /// Marks a dialog that leads to an advertisement.
    Handle<GameObject> adBadge;
    /// The frame, the group of title and message, and the group of buttons.
    Handle<RectTransform> window;
    Handle<RectTransform> texts;
    Handle<RectTransform> buttons;

    /// Fills, shows and lays out the dialog; new actions replace the earlier ones.
    void Show(std::function<void()> onConfirm = nullptr, std::function<void()> onCancel = nullptr,
              const std::string& message = "", const std::string& title = "", bool showAdBadge = false);
    /// The same for a dialog made for this one question: once answered either way, or closed, it is destroyed, so
    /// that a question asked again and again leaves no hidden dialogs behind.
    void ShowOnce(std::function<void()> onConfirm, std::function<void()> onCancel, const std::string& message,
                  const std::string& title, bool showAdBadge);
    void OnConfirmClick();
    void OnCancelClick();
    void Close();
    float GetTextsAndButtonsHeightSum() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void FitWindowToContent();

    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    bool destroyWhenClosed = false;
};

}  // namespace Reelplot
