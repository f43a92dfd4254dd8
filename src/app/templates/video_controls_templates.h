#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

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
    Engine::RectTransform* speedSelector = nullptr;
};

/// Places both controls over the in-play view's object (under the story player's), and gives the story player the
/// speed controller and the skip button its story player and view.
PlacedVideoControls PlaceVideoControls(GameObject& playScreen);

}  // namespace Reelplot
