/*
 * Takes a sign-in claim through its rewarded ad: a confirmation dialog, then the ad with three
 * listeners whose ids the caller keeps in AdListeners. The caller hands the same ids back to
 * remove the listeners once an outcome arrives.
 */
#include "ads/ad_manager.h"
#include "economy/sign_in_ad_tool.h"
#include "economy/sign_in_system_manager.h"
#include "foundation/single_instance.h"
#include "ui/common/common_dialog.h"
#include "ui/common/toast_manager.h"

namespace Reelplot {

// When a check fails, only a toast is shown and neither callback runs. The effects are not used in
// the dialog.
void SignInAdTool::ShowAdConfirmationDialog(const std::vector<VariableEffect>& /*effects*/,
                                            std::function<void()> onConfirm, std::function<void()> onCancel) {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        ToastManager::Show("广告系统不可用，领取失败，失败原因：广告管理器未初始化");
        return;
    }
    if (!ads->IsRewardAdReadyToPlay()) {
        ToastManager::Show("广告正在加载中，请稍候再试");
        return;
    }
    SignInSystemManager* signIn = SingleInstance<SignInSystemManager>::Registered();
    CommonDialog* dialog = signIn ? signIn->GetCommonDialog() : nullptr;
    if (!dialog) {
        ToastManager::Show("弹窗系统不可用，领取失败，失败原因：弹窗组件未找到");
        return;
    }
    dialog->Show(std::move(onConfirm), std::move(onCancel), "是否观看广告领取奖励？", "观看广告领取奖励", true);
}

bool SignInAdTool::PlayRewardAd(Observed owner, std::function<void()> onComplete, std::function<void()> onClose,
                                std::function<void(std::string)> onError, AdListeners& listeners) {
    AdManager* ads = AdManager::Instance();
    // Checked again here, because the ad may have stopped being ready while the dialog was open.
    if (!ads || !ads->IsRewardAdReadyToPlay()) {
        ToastManager::Show("广告不可用，领取失败，失败原因：广告加载失败");
        return false;
    }
    // Listeners left from an earlier try go first; overwriting their ids would leave them
    // impossible to remove. The new ones are added before the ad is shown, so that an early
    // outcome is heard.
    UnsubscribeAdEvents(listeners);
    listeners.reward = ads->onRewardedVideo.Add(owner, std::move(onComplete));
    listeners.close = ads->onRewardVideoClose.Add(owner, std::move(onClose));
    listeners.error = ads->onAdError.Add(owner, std::move(onError));
    ads->ShowRewardAd();
    return true;
}

void SignInAdTool::UnsubscribeAdEvents(AdListeners& listeners) {
    if (AdManager* ads = SingleInstance<AdManager>::Registered()) {
        ads->onRewardedVideo.Remove(listeners.reward);
        ads->onRewardVideoClose.Remove(listeners.close);
        ads->onAdError.Remove(listeners.error);
    }
    listeners = {};
}

}  // namespace Reelplot
