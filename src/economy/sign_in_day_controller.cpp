/*
 * Carries one sign-in day from a tap to a stored reward. A tap claims directly or goes through the
 * ad dialog and the ad, and both ways end in ApplyReward, which accepts only a day in WAITINGHAVE.
 * The manager sets that state, counts the claim when GetRewardSuccess is raised and takes it back
 * on GetRewardRefused.
 */
#include "economy/sign_in_day_controller.h"

#include "economy/shop_effect_port.h"
#include "economy/sign_in_day_model.h"
#include "economy/sign_in_day_view.h"
#include "engine/scene/game_object.h"
#include "foundation/port.h"
#include "foundation/storage_manager.h"
#include "story/held_in_play.h"

#include <memory>

namespace Reelplot {

void SignInDayController::Awake() {
    if (!view)
        view = Object().GetComponent<SignInDayView>();
    if (!model)
        model = Object().GetComponent<SignInDayModel>();
}

void SignInDayController::OnDestroy() {
    // The ad callbacks use this controller without testing it, so their listeners must go before
    // it does.
    SignInAdTool::UnsubscribeAdEvents(adListeners);
}

void SignInDayController::SetModelData(const SignInDayData* data) {
    SignInDayModel* day = model.Get();
    if (!data || !day)
        return;
    day->SetWhichDay(data->whichDay);
    day->SetPropName(data->propName);
    day->SetPropCount(data->propCount);
    day->SetPropIconPath(data->propIconPath);
    day->SetPropDescription(data->propDescription);
    day->SetBgPath(data->bgPath);
    // The list is copied, so the model does not depend on the document's lifetime. The copy is a
    // new object, so EffectsChanged is raised even for equal contents; absent effects become a
    // null pointer.
    day->SetEffects(data->effects ? std::make_shared<const std::vector<VariableEffect>>(*data->effects) : nullptr);
    day->SetPropFrameColor(data->propFrameColor);
    day->SetTitleDayColor(data->titleDayColor);
    day->SetPropNameColor(data->propNameColor);
}

void SignInDayController::SetModelState(ReceivedState state) {
    if (SignInDayModel* day = model.Get())
        day->SetReceivedState(state);
}

void SignInDayController::ForceUpdateView() {
    if (SignInDayView* drawn = view.Get())
        drawn->ForceUpdateView();
}

void SignInDayController::ViewButtonOnClick() {
    if (isAdToGet)
        ClaimWithAd();
    else
        ApplyReward();
}

void SignInDayController::ApplyReward() {
    SignInDayModel* day = model.Get();
    if (!day || day->GetReceivedState() != ReceivedState::WAITINGHAVE)
        return;
    // Marked first, so that a second tap finds nothing to claim.
    day->SetReceivedState(ReceivedState::HAVED);
    const SignInDayModel::Effects effects = day->GetEffects();
    const std::vector<VariableEffect> applied = effects ? *effects : std::vector<VariableEffect>{};
    // The reward and the day's record are stored as one, and only then announced: a kill or a full disk between
    // them must neither lose a claim the player saw nor let the day pay a second time.
    const HeldInPlay held = HeldInPlay::Now();
    // The values in play are captured before this point, ahead of the first effect, so that
    // PutBack has the earlier state to return to.
    StorageManager::BeginGroup();
    for (const VariableEffect& effect : applied) {
        if (effect.variableName.empty())
            continue;
        ShopEffectApplier* shop = Port<ShopEffectApplier>::Get();
        if (!shop) {
            StorageManager::EndGroup();
            SignInAdTool::ShowFailureToast("商店系统未初始化");
            return;
        }
        shop->ApplyShopEffect(effect);
    }
    // Raised while the group is still open, so that the counters the manager writes in
    // SignInSuccess are stored together with the reward. A day without effects gets here too and
    // counts as claimed.
    GetRewardSuccess.Raise();
    if (!StorageManager::EndGroup()) {
        // Undone in memory too, so the day can be claimed again once the disk has room.
        held.PutBack();
        // Comes after PutBack, and lets the manager lower its count and make the day claimable
        // again.
        GetRewardRefused.Raise();
        SignInAdTool::ShowFailureToast("存储空间不足");
        return;
    }
    SignInAdTool::ShowRewardSuccessToast(applied);
}

void SignInDayController::ClaimWithAd() {
    SignInDayModel* day = model.Get();
    if (!day || day->GetReceivedState() != ReceivedState::WAITINGHAVE)
        return;
    const SignInDayModel::Effects effects = day->GetEffects();
    // The dialog can outlive this controller; the handle then tests false and confirming does
    // nothing.
    Handle<SignInDayController> self(this);
    SignInAdTool::ShowAdConfirmationDialog(
        effects ? *effects : std::vector<VariableEffect>{},
        [self] {
            if (!self)
                return;
            SignInAdTool::PlayRewardAd(
                self.Get(), [self] { self->OnAdReward(); }, [self] { self->OnAdClosed(); },
                [self](std::string message) { self->OnAdError(std::move(message)); }, self->adListeners);
        },
        [] { SignInAdTool::ShowFailureToast("用户取消观看广告"); });
}

void SignInDayController::OnAdReward() {
    // Removed before the reward is applied, so that the ad's closing afterwards does not show the
    // "not fully watched" toast. ApplyReward checks the state again, since the day may have
    // changed during the ad.
    SignInAdTool::UnsubscribeAdEvents(adListeners);
    ApplyReward();
}

void SignInDayController::OnAdClosed() {
    SignInAdTool::UnsubscribeAdEvents(adListeners);
    SignInAdTool::ShowFailureToast("广告未完整观看");
}

void SignInDayController::OnAdError(std::string message) {
    SignInAdTool::UnsubscribeAdEvents(adListeners);
    SignInAdTool::ShowFailureToast(message);
}

}  // namespace Reelplot
