#pragma once

#include "player/ads/ad_availability_monitor.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Button;
}  // namespace Engine

/// Ties an ad-gated choice button to the availability of a rewarded ad: while none can be played the button is
/// off and its label says that the ad is loading. The poll also turns the button back when someone else changed
/// its interactable state.
class AdButtonMonitor : public AdAvailabilityMonitor {
public:
    static constexpr const char* DefaultLoadingText = "\n<color=red><size=42>广告加载中，请稍后...</size></color>";

    /// The button on the same object when unset.
    Handle<Button> targetButton;
    /// Added to the label while no ad can be played.
    std::string loadingText = DefaultLoadingText;

    void Awake() override;

    void SetLoadingText(std::string text) { loadingText = std::move(text); }

protected:
    void UpdateControl(bool available) override;
    bool NeedsUpdate(bool available) const override;
    void RememberLabel();

    /// The label as it was before the first update.
    std::string originalButtonText;
};

/// The same for an ad-gated card, which starts off; its poll changes the button only when the availability itself
/// changes, so a card made tappable by its row stays so until then.
class CardAdButtonMonitor : public AdButtonMonitor {
public:
    void Awake() override;

    /// Watches this button from now on and updates it at once.
    void SetTargetButton(Handle<Button> button);

protected:
    bool NeedsUpdate(bool available) const override { return available != lastAdState; }
};

}  // namespace Reelplot
