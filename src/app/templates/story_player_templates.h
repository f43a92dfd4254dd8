#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StoryPlayerView;

/// Builds the in-play screen under `parent`: the video surface, the last-frame overlay, the still image, the choices
/// container with its button template and the overlay-choice container, all stretched over the parent.
StoryPlayerView& BuildStoryPlayerView(GameObject& parent);

}  // namespace Reelplot
