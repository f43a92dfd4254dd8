#pragma once

#include "engine/adsdk/ad_listeners.h"
#include "engine/adsdk/ad_sdk_config.h"
#include "engine/adsdk/ad_slot.h"
#include "engine/adsdk/loaded_ads.h"
#include "engine/base/names.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Reelplot::Engine {

/// Thrown by a show that cannot put its ad on screen.
class AdShowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Told once whether the network started, with its message.
using AdSdkStartCallback = std::function<void(bool success, const std::string& message)>;

/// The ad network: started once, then asked for ads by slot id; a loaded ad is shown through its own object. Every
/// answer and notice is delivered on the main thread in the frame's notices step, never inside the call that asked.
/// Main thread only.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    /// Takes the start configuration. Only the first call of a run counts.
    virtual void Init(const AdSdkConfiguration& configuration) = 0;
    /// Starts the network with the configuration given to `Init`; `callback` hears how it went. Without `Init`,
    /// or a second time, the callback hears of the failure and nothing changes.
    virtual void Start(AdSdkStartCallback callback) = 0;
    /// True once the network has finished starting.
    virtual bool IsSdkReady() const = 0;

    /// Requests ads; before the network is ready a request fails with its error notice.
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdLoadListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdLoadListener> listener) = 0;
    /// A splash request fails once `timeoutMilliseconds` pass without an ad.
    virtual void LoadSplashAd(const AdSlot& slot, std::shared_ptr<SplashAdLoadListener> listener,
                              int timeoutMilliseconds) = 0;
    virtual void LoadFeedAd(const AdSlot& slot, FeedAdFormat format, std::shared_ptr<FeedAdLoadListener> listener) = 0;

    /// The frame's notices step: delivers what is due and moves ads on screen on by `realSeconds`.
    virtual void Step(double realSeconds) = 0;
};

/// The run's ad network: the one set by `ReplaceAdSdk`, else the stand-in of this build, made on first use.
AdSdk& AdNetwork();
/// Puts another network in place for the rest of the run (tests); null goes back to the stand-in.
void ReplaceAdSdk(std::unique_ptr<AdSdk> network);
/// The frame loop's step: `Step()` on the run's network, if anything has used it.
void StepAdNetwork(double realSeconds);

}  // namespace Reelplot::Engine
