#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class SkipVideoButton;
class VideoSpeedController;

// The playback controls of the in-play screen: the speed selector and the skip button.

/// Three speed buttons, the current speed and the third speed's unlock button, in a translucent rounded bar.
ObjectTemplate VideoSpeedSelectorTemplate();
/// A rounded "跳过" button with its icon, for the lower right of the picture.
ObjectTemplate SkipVideoButtonTemplate();

struct PlacedVideoControls {
    VideoSpeedController* speedController = nullptr;
    SkipVideoButton* skipButton = nullptr;
};

/// Places both controls under the in-play screen's object, where the skip button finds the story player and the
/// view among its parents; the speed controller is for the story player's `videoSpeedController`.
PlacedVideoControls PlaceVideoControls(GameObject& playScreen);

}  // namespace Reelplot
