#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

struct PlacedVideoControls;

/// The hub's count of rewarded ads left today, over the lower right corner above the donation total (placed
/// before it), kept up to date from the canvas that holds the hub.
void PlaceAdCountHint(GameObject& canvas, GameObject& hubScreen);

/// The in-play rewarded-ad button at the right edge, above the skip button.
void PlaceRewardedAdButton(GameObject& playScreen, const PlacedVideoControls& controls);

/// The developer's ad panel, on the development overlays.
void PlaceAdTestPanel(GameObject& developmentCanvas);

}  // namespace Reelplot
