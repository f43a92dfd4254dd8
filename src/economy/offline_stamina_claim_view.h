#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/ease.h"

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

/// The popup that offers the stamina regained while the game was closed. It pops in; claiming adds the stamina
/// once and shrinks it away.
class OfflineStaminaClaimView : public Component {
public:
    Handle<Button> claimButton;
    Handle<Text> staminaAmountText;
    Handle<Text> descriptionText;
    Handle<GameObject> rootPanel;
    float showAnimDuration = 0.3f;
    float hideAnimDuration = 0.2f;
    Ease showEase = Ease::OutBack;
    Ease hideEase = Ease::InBack;

    void Awake() override;
    void OnDestroy() override;

    void Show(int staminaAmount, float hours);
    int PendingStamina() const { return pendingStamina; }
    float OfflineHours() const { return offlineHours; }

private:
    void OnClaimButtonClicked();
    void Close();

    int pendingStamina = 0;
    float offlineHours = 0;
};

}  // namespace Reelplot
