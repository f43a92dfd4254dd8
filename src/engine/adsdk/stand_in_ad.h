#pragma once

#include "engine/adsdk/ad_stand_in.h"

#include <memory>
#include <string>

namespace Reelplot::Engine::Detail {

/// What every ad of the stand-in shares: its slot, its place on screen and its notices.
class StandInAd : public std::enable_shared_from_this<StandInAd> {
public:
    StandInAd(std::string codeId, std::string kindName);
    virtual ~StandInAd() = default;

    const std::string& Code() const { return codeId; }
    /// "激励视频", "全屏视频" or "开屏广告", for the placeholder.
    const std::string& KindName() const { return kindName; }
    bool Showing() const { return showing; }
    bool Used() const { return used; }
    bool Disposed() const { return disposed; }

    void SetEvents(std::shared_ptr<AdEventListener> listener) { events = std::move(listener); }
    /// Puts the ad on the stand-in's screen; throws `AdShowError` when it cannot be shown.
    void BeginShow();
    void DisposeAd();
    /// Told by the network as the ad leaves the screen.
    void LeftScreen() { showing = false; }

    // The notices of the ad's course; nothing is told once the ad is disposed.
    void TellShown();
    void TellClicked();
    void TellEnd(AdOutcome how);

protected:
    virtual void Shown() = 0;
    virtual void Clicked() = 0;
    /// The format's end notices, in order.
    virtual void Ended(AdOutcome how) = 0;
    void Report(const std::string& event, const std::string& detail = {});

private:
    const std::string codeId;
    const std::string kindName;
    std::shared_ptr<AdEventListener> events;
    bool showing = false;
    bool used = false;
    bool disposed = false;
};

/// A stand-in ad behind one of the network's ad interfaces.
template <class Interface>
class StandInAdOf : public Interface, public StandInAd {
public:
    using StandInAd::StandInAd;

    const std::string& CodeId() const override { return Code(); }
    void SetAdInteractionListener(std::shared_ptr<AdEventListener> listener) override {
        SetEvents(std::move(listener));
    }
    bool IsShowing() const override { return Showing(); }
    bool IsUsed() const override { return Used(); }
    void Dispose() override { DisposeAd(); }
    bool IsDisposed() const override { return Disposed(); }
};

class StandInRewardVideoAd final : public StandInAdOf<RewardVideoAd> {
public:
    StandInRewardVideoAd(const AdSlot& slot);

    void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> value) override {
        listener = std::move(value);
    }
    void ShowRewardVideoAd() override { BeginShow(); }

private:
    void Shown() override;
    void Clicked() override;
    void Ended(AdOutcome how) override;

    std::shared_ptr<RewardAdInteractionListener> listener;
    std::string rewardInfo;
};

class StandInFullScreenVideoAd final : public StandInAdOf<FullScreenVideoAd> {
public:
    explicit StandInFullScreenVideoAd(const AdSlot& slot);

    void SetFullScreenVideoAdInteractionListener(std::shared_ptr<FullScreenVideoAdInteractionListener> value) override {
        listener = std::move(value);
    }
    void ShowFullScreenVideoAd() override;

private:
    void Shown() override;
    void Clicked() override;
    void Ended(AdOutcome how) override;

    std::shared_ptr<FullScreenVideoAdInteractionListener> listener;
};

class StandInSplashAd final : public StandInAdOf<SplashAd> {
public:
    explicit StandInSplashAd(const AdSlot& slot);

    void SetSplashInteractionListener(std::shared_ptr<SplashAdInteractionListener> value) override {
        listener = std::move(value);
    }
    void ShowSplashAd() override;

private:
    void Shown() override;
    void Clicked() override;
    void Ended(AdOutcome how) override;

    std::shared_ptr<SplashAdInteractionListener> listener;
};

class StandInFeedAd final : public StandInAdOf<FeedAd> {
public:
    StandInFeedAd(const AdSlot& slot, FeedAdFormat format);

    FeedAdFormat Format() const override { return format; }
    void SetFeedAdInteractionListener(std::shared_ptr<FeedAdInteractionListener> value) override {
        listener = std::move(value);
    }
    void ShowFeedAd() override;

private:
    void Shown() override;
    void Clicked() override;
    void Ended(AdOutcome how) override;

    FeedAdFormat format;
    std::shared_ptr<FeedAdInteractionListener> listener;
};

}  // namespace Reelplot::Engine::Detail
