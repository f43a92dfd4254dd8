#include "ads/ad_outcome_wait.h"

#include "ads/ad_manager.h"

#include <utility>

namespace Reelplot {

bool AdOutcomeWait::Begin(Observed owner, Success onSucceeded, Failure onFailed) {
    Cancel();
    AdManager* ads = AdManager::Instance();
    if (!ads)
        return false;
    // An event calls the listeners present when it began, so a handler removed by an earlier outcome of the same
    // notice may still be called: each outcome checks that its request is still the one waiting.
    const std::uint64_t request = ++serial;
    manager = Handle<AdManager>(ads);
    onSuccess = std::move(onSucceeded);
    onFailure = std::move(onFailed);
    success = ads->onAdSuccess.Add(owner, [this, request] { Finish(request, true, {}); });
    error = ads->onAdError.Add(owner, [this, request](std::string message) { Finish(request, false, message); });
    // A rewarded ad raises its success before its close: a close heard while still waiting paid nothing.
    const auto closedWithoutReward = [this, request] { Finish(request, false, "广告已关闭，未获得奖励"); };
    rewardClose = ads->onRewardVideoClose.Add(owner, closedWithoutReward);
    skipableClose = ads->onSkipableRewardVideoClose.Add(owner, closedWithoutReward);
    return true;
}

void AdOutcomeWait::Cancel() {
    if (AdManager* ads = manager.Get()) {
        ads->onAdSuccess.Remove(success);
        ads->onAdError.Remove(error);
        ads->onRewardVideoClose.Remove(rewardClose);
        ads->onSkipableRewardVideoClose.Remove(skipableClose);
    }
    manager = {};
    success = error = rewardClose = skipableClose = 0;
    onSuccess = nullptr;
    onFailure = nullptr;
}

void AdOutcomeWait::Finish(std::uint64_t request, bool succeeded, std::string message) {
    if (request != serial || !IsWaiting())
        return;
    Success succeed = std::move(onSuccess);
    Failure fail = std::move(onFailure);
    Cancel();
    if (succeeded) {
        if (succeed)
            succeed();
    } else if (fail) {
        fail(std::move(message));
    }
}

}  // namespace Reelplot
