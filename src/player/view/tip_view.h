#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

/// The tip button with its ad badge, the tip dialog, and the first-time guide that points at the button until the
/// player has closed it once. It only shows, hides and reports taps; the tip handler decides the rest.
class TipView : public Component {
public:
    /// Stored, holding 1, once the guide has been closed.
    static constexpr const char* TUTORIAL_SHOWN_KEY = "TutorialShown";

    Handle<Engine::Button> tipButton;
    Handle<GameObject> tipDialog;
    Handle<Engine::Text> tipDialogText;
    Handle<Engine::Button> tipDialogCloseButton;
    Handle<GameObject> adBadge;
    Handle<GameObject> tutorialGuide;
    Handle<Engine::Button> tutorialCloseButton;

    Event<> OnTipButtonClicked;
    /// Whenever the dialog is hidden, shown or not.
    Event<> OnTipDialogClosed;
    Event<> OnTutorialClosed;

    void ShowTipButton();
    /// Also takes the first-time guide down, without counting it as closed.
    void HideTipButton();
    void ShowAdBadge(bool show);
    void SetTipButtonInteractable(bool interactable);
    void ShowTipDialog(const std::string& text);
    void HideTipDialog();
    void CheckAndShowTutorial();
    void ShowTutorialGuide();
    void HideTutorialGuide();
    void ResetTutorialState();
    bool IsTutorialShown() const;

    void Start() override;
};

}  // namespace Reelplot
