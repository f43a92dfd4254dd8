#pragma once

#include "player/ads/ad_availability_monitor.h"

namespace Reelplot {

namespace Engine {
class Image;
}  // namespace Engine

class TransparentClickHandler;

/// Ties an ad-gated image-overlay choice to the availability of a rewarded ad: while none can be played the
/// overlay is at half opacity and takes no taps (its transparency check is off); once one can, it is opaque and
/// takes taps on its opaque pixels. Without a transparent click handler it changes nothing.
class OverlayImageAdMonitor : public AdAvailabilityMonitor {
public:
    /// Its own object when unset.
    Handle<GameObject> overlayImageObject;

    void Awake() override;

protected:
    void UpdateControl(bool available) override;

private:
    Handle<TransparentClickHandler> transparentHandler;
    Handle<Image> overlayImage;
    bool lastTransparencyCheckTarget = false;
};

}  // namespace Reelplot
