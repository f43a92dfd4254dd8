/*
 * Shows through opacity and tap handling whether an ad-gated image overlay can be used. Awake
 * finds the handler and image on one object, and UpdateControl applies each availability it is
 * given.
 */
#include "player/ads/overlay_image_ad_monitor.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "ui/common/transparent_click_handler.h"

namespace Reelplot {

void OverlayImageAdMonitor::Awake() {
    if (!overlayImageObject)
        overlayImageObject = &Object();
    GameObject& overlay = *overlayImageObject;
    transparentHandler = overlay.GetComponent<TransparentClickHandler>();
    overlayImage = overlay.GetComponent<Image>();
    // Until an ad can be played the overlay takes no taps.
    if (TransparentClickHandler* handler = transparentHandler.Get()) {
        handler->SetTransparencyCheckEnabled(false);
        // Matches the state just set, so a first UpdateControl(false) does not set it again.
        lastTransparencyCheckTarget = false;
    }
}

void OverlayImageAdMonitor::UpdateControl(bool available) {
    TransparentClickHandler* handler = transparentHandler.Get();
    if (!handler)
        return;
    // The handler is touched only when availability changes; the opacity below is written on each
    // call.
    if (available != lastTransparencyCheckTarget) {
        lastTransparencyCheckTarget = available;
        handler->SetTransparencyCheckEnabled(available);
    }
    ShowLoadingIndicator(available);
    if (Image* image = overlayImage.Get()) {
        Color color = image->GetColor();
        // Only alpha is replaced, so the image keeps its tint.
        color.a = available ? 1.0f : 0.5f;
        image->SetColor(color);
    }
}

}  // namespace Reelplot
