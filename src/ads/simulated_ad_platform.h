#pragma once

#include "ads/ad_platform_base.h"
#include "engine/scene/routine.h"

#include <optional>
#include <string>

namespace Reelplot {

/// What the WeChat and TikTok mini-game adapters share: both are unavailable on this build, refuse every show with
/// their own texts and, where a test build makes them available without slot ids, play a simulated ad.
class SimulatedAdPlatform : public AdPlatformBase {
public:
    bool IsAvailable() const override;
    bool RequiresPreload() const override { return false; }
    void LoadRewardAd() override {}
    void LoadInterstitialAd() override {}
    bool IsRewardAdLoading() const override { return false; }
    bool IsRewardAdLoaded() const override;
    bool IsInterstitialAdLoaded() const override;
    void ShowRewardAd(AdCallbacks callbacks) override;
    void ShowInterstitialAd(AdCallbacks callbacks) override;

protected:
    /// The texts of one ad kind's refusals; a warning left empty is not written.
    struct ShowTexts {
        std::string unavailable;
        std::string unconfiguredToast;
        std::string testModeWarning;
        std::string missingSlot;
        bool logMissingSlot = true;
    };

    explicit SimulatedAdPlatform(Component* routineRunner);

    /// The warning written when asked about availability before `Initialize`.
    virtual std::string MissingConfigWarning() const = 0;
    virtual ShowTexts RewardTexts() const = 0;
    virtual ShowTexts InterstitialTexts() const = 0;
    /// Whether the host reports this build as able to show its ads. Never on this build.
    virtual bool HostAvailable() const { return false; }

    void OnInitialize() override {}
    void OnUninitialize() override {}

private:
    enum class AdKind { Reward, Interstitial };

    void Show(AdKind kind, AdCallbacks callbacks);
    bool IsLoaded(AdKind kind) const;
    void Refuse(const AdCallbacks& callbacks, const std::string& message) const;
    void Simulate(AdKind kind, AdCallbacks callbacks);
    static void Finish(AdKind kind, const AdCallbacks& callbacks);
    Routine SimulatedAd(AdKind kind, AdCallbacks callbacks);
    bool& PlayingFlag(AdKind kind);
};

}  // namespace Reelplot
