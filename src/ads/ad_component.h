#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/routine.h"

#include <memory>

namespace Reelplot {

class Example;

/// Loads and shows one kind of ad straight through the ad bridge, past the ad manager (no daily limit, throttling
/// or manager events), and reports to the event lists that the scene binds. For scenes that place it.
class AdComponent : public Component {
public:
    enum class AdType : int { Reward = 0, FullScreen = 1, Splash = 2 };

    AdType adType = AdType::Reward;
    /// A rewarded video granted its reward.
    Event<> onRewarded;
    /// The ad closed.
    Event<> onAdClose;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowAd();
    bool IsLoaded() const { return adType == AdType::FullScreen ? isFullScreenAdLoaded : isRewardAdLoaded; }

private:
    class RewardListener;
    class FullScreenListener;
    class SplashListener;

    void LoadIfNeeded();
    Routine CheckLoadedAfter(float seconds);
    Routine LoadAgainAfter(float seconds);
    void CheckLoaded();
    void AttachListener();
    void OnRewardClosed();
    void OnFullScreenClosed();

    Handle<Example> adExample;
    bool isRewardAdLoaded = false;
    bool isFullScreenAdLoaded = false;
    std::shared_ptr<RewardListener> rewardListener;
    std::shared_ptr<FullScreenListener> fullScreenListener;
    std::shared_ptr<SplashListener> splashListener;
};

}  // namespace Reelplot
