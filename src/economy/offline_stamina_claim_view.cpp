/*
 * Offers an amount of stamina in a popup and hands it out at most once per Show. Awake hides the
 * panel, Show stores the offer and scales the panel up, and a click on the claim button takes the
 * offer and runs Close, which shrinks the panel and then destroys the popup's object.
 */
#include "economy/offline_stamina_claim_view.h"

#include "economy/stamina_manager.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/common/ui_tweens.h"

#include <fmt/format.h>

namespace Reelplot {

void OfflineStaminaClaimView::Awake() {
    if (claimButton)
        claimButton->onClick.Add(this, &OfflineStaminaClaimView::OnClaimButtonClicked);
    if (rootPanel)
        rootPanel->SetActive(false);
}

void OfflineStaminaClaimView::OnDestroy() {
    if (claimButton)
        claimButton->onClick.Remove(this, &OfflineStaminaClaimView::OnClaimButtonClicked);
}

void OfflineStaminaClaimView::Show(int staminaAmount, float hours) {
    pendingStamina = staminaAmount;
    offlineHours = hours;
    if (staminaAmountText)
        staminaAmountText->SetText(fmt::format("领取 {} 体力", staminaAmount));
    if (descriptionText)
        descriptionText->SetText(fmt::format("离线挂机 {:.1f} 小时送 {} 体力", hours, staminaAmount));
    if (!rootPanel)
        return;
    rootPanel->SetActive(true);
    RectTransform& panel = rootPanel->Transform();
    // The tween starts from the current scale, so without this reset a panel already at full size
    // would not visibly grow.
    panel.SetLocalScale({0, 0});
    ScaleLocal(panel, {1, 1}, showAnimDuration).SetEase(showEase);
}

// The offer is taken once: further taps while the popup shrinks away add nothing.
void OfflineStaminaClaimView::OnClaimButtonClicked() {
    if (pendingStamina < 1)
        return;
    // The offer is copied and zeroed before the manager is called, so a click arriving during
    // AddStamina already fails the check above.
    const int claimed = pendingStamina;
    pendingStamina = 0;
    if (claimButton)
        claimButton->SetInteractable(false);
    if (StaminaManager* manager = StaminaManager::Instance())
        manager->AddStamina(claimed);
    Close();
}

void OfflineStaminaClaimView::Close() {
    if (!rootPanel) {
        Destroy(&Object());
        return;
    }
    // The callback holds a handle instead of this, because the popup may be destroyed elsewhere
    // before the tween ends.
    Handle<GameObject> popup(Object());
    ScaleLocal(rootPanel->Transform(), {0, 0}, hideAnimDuration).SetEase(hideEase).OnComplete([popup] {
        if (popup)
            Destroy(popup.Get());
    });
}

}  // namespace Reelplot
