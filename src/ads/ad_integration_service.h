#pragma once

#include "ads/ad_outcome_wait.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"
#include "foundation/death_ad_type.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Reelplot {

class AdManager;
class BaseNode;

/// One ad asked for by a choice or a card: where it was asked and where the story goes once it is watched.
struct AdContext {
    std::string NodeId;
    std::string TargetNodeId;
    /// Lower case.
    std::string AdType;
    bool IsSuccess = false;
    int RewardAmount = 0;
};

/// Plays the ads that the story asks for (an ad-gated choice, card or video node, a dead point, a tip, the triple
/// speed unlock) and turns the ad manager's global outcome events into one callback per request.
///
/// At most one request is pending. Each is guarded by a time-out of 30 s of real time and ends exactly once: by the
/// manager's success, by its error, by the close of a rewarded ad that paid nothing, or by the time-out. A newer
/// request, or disabling the service, drops the pending one without calling any of its callbacks.
///
/// Lives on the story player's object, which hands it to its node handlers.
class AdIntegrationService : public Component {
public:
    using Callback = std::function<void()>;

    static constexpr float AdTimeoutSeconds = 30.0f;

    /// Gold for a tip or speed-unlock ad; also recorded in a choice request's context.
    int goldReward = 1;
    /// Gold for a dead point's ad.
    int deadRewardCoin = 2;

    /// Raised for choice and card requests only.
    Event<AdContext> OnAdSuccess;
    Event<AdContext> OnAdFailed;

    void OnDisable() override;

    /// The ad gate of a choice, a card or a video node. A video node's ad is only started: the story goes on at
    /// once, whatever becomes of it.
    void PlayChoiceAd(std::shared_ptr<const BaseNode> node, std::string targetNodeId, Callback onSuccess,
                      Callback onFailed);
    /// A dead point's ad. The story always goes on: `onSuccess` is called whatever the outcome.
    void PlayDeathAd(DeathAdType deathAdType, Callback onSuccess);
    void PlayTipAd(std::string adType, Callback onSuccess, Callback onFailed);
    void PlaySpeedUnlockAd(Callback onSuccess, Callback onFailed);
    /// Starts the ad of an ad type text ("splash", "fullscreen", "skipable_rewarded", else a rewarded ad).
    void PlayAdByType(std::string adType);
    /// Gives gold for a watched ad, thanking the player.
    void GrantReward(int amount);

    /// A request waits for its outcome.
    bool HasPendingRequest() const { return pendingAd.IsWaiting(); }

private:
    using ErrorCallback = std::function<void(const std::string&)>;

    /// Subscribes the request's three outcomes, starts its time-out, then plays.
    void StartGuardedRequest(Callback onSuccess, ErrorCallback onError, Callback onTimeout, Callback play);
    /// A tip's or the speed unlock's request: `goldReward` on success, `onFailed` on an error or the time-out.
    void StartGoldRequest(Callback onSuccess, Callback onFailed, Callback play);
    void CleanupAdCallbacks();
    Routine AdTimeoutRoutine(std::uint64_t request, Callback onTimeout);
    void PlayDeathAdByKind(AdManager& manager, DeathAdType deathAdType);

    /// The pending request's outcome: success, error, or the close of a rewarded ad that paid nothing.
    AdOutcomeWait pendingAd;
    RoutineHandle currentAdTimeoutRoutine;
    /// Counts the guarded requests, so that a time-out can tell whether its request is still the pending one.
    std::uint64_t requestSerial = 0;
};

}  // namespace Reelplot
