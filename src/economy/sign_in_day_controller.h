#pragma once

#include "economy/sign_in_ad_tool.h"
#include "economy/sign_in_document.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

namespace Reelplot {

class SignInDayModel;
class SignInDayView;

/// Fills one day's model, applies its reward through the shop, optionally after a rewarded ad, and reports the claim.
/// The manager decides the day's state; a claim only marks its own day as claimed at once.
class SignInDayController : public Component {
public:
    Handle<SignInDayView> view;
    Handle<SignInDayModel> model;

    /// After a successful claim; the manager listens on today's day only.
    Event<> GetRewardSuccess;
    /// After `GetRewardSuccess`, when the store refused the claim and undid it: the day counts as not claimed.
    Event<> GetRewardRefused;

    bool IsAdToGet() const { return isAdToGet; }
    void SetIsAdToGet(bool value) { isAdToGet = value; }

    void SetModelData(const SignInDayData* data);
    void SetModelState(ReceivedState state);
    void ForceUpdateView();
    SignInDayModel* GetCurrentData() const { return model.Get(); }

    /// The day was tapped.
    void ViewButtonOnClick();
    void ApplyReward();

    void Awake() override;
    void OnDestroy() override;

private:
    void ClaimWithAd();
    void OnAdReward();
    void OnAdClosed();
    void OnAdError(std::string message);

    bool isAdToGet = false;
    SignInAdTool::AdListeners adListeners;
};

}  // namespace Reelplot
