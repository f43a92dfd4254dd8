#pragma once

#include "engine/adsdk/ad_sdk.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot::Engine {

/// How the ads of the stand-in end.
enum class AdOutcome {
    Reward,  ///< watched to the end: complete, a valid reward, closed
    Skip,    ///< skipped part-way
    Close,   ///< closed early, without a reward
    Error,   ///< the show fails: a rewarded video reports a video error, a splash fails to render, the other
             ///< formats cannot be shown
    NoFill,  ///< every request fails: the network has no ad, and the ads it filled before have expired
    Silent,  ///< shown, and then nothing more is ever reported: the placeholder leaves at its time, as an ad whose
             ///< network lost its notices would
};

/// "reward", "skip", "close", "error", "nofill", "silent"; null for anything else.
std::optional<AdOutcome> ParseAdOutcome(std::string_view text);
std::string_view AdOutcomeName(AdOutcome outcome);

namespace Detail {
class StandInAd;
class StandInAdScreen;
}  // namespace Detail

/// The ad network of this build: no real network is connected. Its ads are a plainly marked placeholder over the
/// whole screen, above every canvas, that takes every tap and the window's focus while it is up, counts down, and
/// can be skipped or closed; how each ad ends is set by `SetOutcome`. It runs on game frames and never waits.
class AdStandIn : public AdSdk {
public:
    /// A normal run's countdown; a set outcome ends ads sooner.
    static constexpr double defaultSecondsOnScreen = 5;
    static constexpr double secondsToStart = 0.5;
    static constexpr double secondsToLoad = 0.3;

    AdStandIn();
    ~AdStandIn() override;

    void Init(const AdSdkConfiguration& configuration) override;
    void Start(AdSdkStartCallback callback) override;
    bool IsSdkReady() const override;
    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdLoadListener> listener) override;
    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<FullScreenVideoAdLoadListener> listener) override;
    void LoadSplashAd(const AdSlot& slot, std::shared_ptr<SplashAdLoadListener> listener,
                      int timeoutMilliseconds) override;
    void LoadFeedAd(const AdSlot& slot, FeedAdFormat format, std::shared_ptr<FeedAdLoadListener> listener) override;
    void Step(double realSeconds) override;

    /// From now on, ads end this way after `secondsOnScreen` on screen (loads already under way included).
    void SetOutcome(AdOutcome outcome, double secondsOnScreen = 1);
    AdOutcome Outcome() const { return outcome; }

    /// Whether `Init` and `Start` were called, and with what.
    bool WasStarted() const { return started; }
    const std::optional<AdSdkConfiguration>& Configuration() const { return configuration; }
    /// The slots requested so far, in order.
    const std::vector<AdSlot>& Requests() const { return requests; }
    /// An ad is on screen.
    bool IsShowingAd() const;
    /// The player's taps on the placeholder: skip, close, and the ad's own bar.
    void SkipShownAd();
    void CloseShownAd();
    void ClickShownAd();

private:
    friend class Detail::StandInAd;

    /// Puts a loaded ad on screen. Throws `AdShowError` when another ad is up.
    void Show(std::shared_ptr<Detail::StandInAd> ad);
    /// Takes a disposed ad off the screen, reporting nothing.
    void Withdraw(const Detail::StandInAd& ad);

    struct OnScreen {
        std::shared_ptr<Detail::StandInAd> ad;
        AdOutcome outcome = AdOutcome::Reward;
        double endAfter = 0;
        double seconds = 0;
    };

    /// Runs `notice` in the notices step `delay` real seconds from now, or in the next one.
    void Post(std::function<void()> notice, double delay = 0);
    /// Whether a request can be served: the network is up and the slot named. Else its error is posted.
    bool CanServe(const AdSlot& slot, const std::function<void(int code, const std::string& message)>& fail);
    void EndShow(AdOutcome how);
    void TakeOffScreen();

    std::optional<AdSdkConfiguration> configuration;
    bool started = false;
    bool ready = false;
    AdOutcome outcome = AdOutcome::Reward;
    double secondsOnScreen = defaultSecondsOnScreen;
    std::vector<AdSlot> requests;
    /// Notices not yet due, each with the real seconds left until it is.
    std::deque<std::pair<double, std::function<void()>>> pending;
    std::optional<OnScreen> shown;
    std::unique_ptr<Detail::StandInAdScreen> screen;
};

/// The run's ad network if it is the stand-in, else null.
AdStandIn* RunningAdStandIn();

}  // namespace Reelplot::Engine
