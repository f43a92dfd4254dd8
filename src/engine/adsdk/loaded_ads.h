#pragma once

#include "engine/adsdk/ad_listeners.h"
#include "engine/base/names.h"

#include <memory>
#include <string>

// The ads that a load brought: each is shown at most once, and then, or when it is no longer wanted, disposed.
// A disposed ad shows nothing and sends no further notice; an ad disposed while on screen leaves the screen.
namespace Reelplot::Engine {

/// What every loaded ad can do.
class LoadedAd {
public:
    virtual ~LoadedAd() = default;
    /// The slot it was requested for.
    virtual const std::string& CodeId() const = 0;
    virtual void SetAdInteractionListener(std::shared_ptr<AdEventListener> listener) = 0;
    /// From the show until it leaves the screen.
    virtual bool IsShowing() const = 0;
    /// Shown once already: a second show is refused.
    virtual bool IsUsed() const = 0;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

class RewardVideoAd : public LoadedAd {
public:
    virtual void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) = 0;
    /// Puts the ad on screen. Throws `AdShowError` when it cannot: disposed, shown before, or the network fails.
    virtual void ShowRewardVideoAd() = 0;
};

class FullScreenVideoAd : public LoadedAd {
public:
    virtual void
    SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenVideoAdInteractionListener> listener) = 0;
    /// As `RewardVideoAd::ShowRewardVideoAd`.
    virtual void ShowFullScreenVideoAd() = 0;
};

class SplashAd : public LoadedAd {
public:
    virtual void SetSplashInteractionListener(std::shared_ptr<SplashAdInteractionListener> listener) = 0;
    /// As `RewardVideoAd::ShowRewardVideoAd`.
    virtual void ShowSplashAd() = 0;
};

/// The ads that sit in the game's own layout rather than over it: banners, feeds and the vertical-video draw feed.
enum class FeedAdFormat { NativeBanner, ExpressBanner, NativeFeed, ExpressFeed, DrawFeed };

class FeedAd : public LoadedAd {
public:
    virtual FeedAdFormat Format() const = 0;
    virtual void SetFeedAdInteractionListener(std::shared_ptr<FeedAdInteractionListener> listener) = 0;
    /// As `RewardVideoAd::ShowRewardVideoAd`.
    virtual void ShowFeedAd() = 0;
};

}  // namespace Reelplot::Engine
