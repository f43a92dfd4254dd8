#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
}  // namespace Engine

/// Asks for the player's consent to the privacy policy and the user agreement the first time the game runs. Once
/// given it is stored, the dialog stays hidden at every later start, and the consent is announced at once. Rejecting
/// quits. Placed in the game scene.
class PrivacyPolicyDialog : public Component {
public:
    static constexpr const char* AGREED_KEY = "PrivacyPolicyAgreed";

    Handle<GameObject> dialogPanel;
    Handle<ScrollRect> scrollRect;
    Handle<Text> contentText;
    Handle<Button> agreeButton;
    Handle<Button> rejectButton;
    Handle<Button> privacyPolicyButton;
    Handle<Button> userAgreementButton;

    /// The two documents, opened in the browser: settings of the product, with no address built in.
    std::string PRIVACY_POLICY_URL;
    std::string USER_AGREEMENT_URL;

    /// Raised when consent is known: on agreeing, and at a start when it is stored.
    static Event<>& OnPrivacyAgreed();

    void OnAgreeClicked();
    void OnRejectClicked();

    void Start() override;

private:
    void ShowDialog();
    void HideDialog();
};

}  // namespace Reelplot
