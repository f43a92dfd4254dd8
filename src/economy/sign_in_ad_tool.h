#pragma once

#include "engine/scene/event.h"
#include "story/variable_effect.h"
#include "story/variable_types.h"

#include <functional>
#include <string>
#include <vector>

namespace Reelplot {

/// The ad steps and toasts of a sign-in claim.
class SignInAdTool {
public:
    /// The three ad listeners of one claim, so that the first outcome can remove them all.
    struct AdListeners {
        ListenerId reward = 0;
        ListenerId close = 0;
        ListenerId error = 0;
    };

    /// Asks whether to watch an ad for the reward, or says why no ad can be watched.
    static void ShowAdConfirmationDialog(const std::vector<VariableEffect>& effects, std::function<void()> onConfirm,
                                         std::function<void()> onCancel);
    /// Starts a rewarded ad with the three handlers listening; false, with a toast, when no ad can play.
    static bool PlayRewardAd(Observed owner, std::function<void()> onComplete, std::function<void()> onClose,
                             std::function<void(std::string)> onError, AdListeners& listeners);
    static void UnsubscribeAdEvents(AdListeners& listeners);
    static void ShowRewardSuccessToast(const std::vector<VariableEffect>& effects);
    static std::string GetOperationSign(VariableEffectOperation operation);
    static void ShowFailureToast(const std::string& reason);
    /// "奖励领取成功！获得：好感度 +5，体力 +1".
    static std::string RewardSuccessText(const std::vector<VariableEffect>& effects);
};

}  // namespace Reelplot
