#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class StoryPlayerView;

/// The variable displays of the in-play screen under `root`: the top and bottom strips of variable bars with the bar
/// template, and the horizontal and vertical rows of resident variables with the entry template.
void BuildVariableDisplays(GameObject& root, StoryPlayerView& view);

}  // namespace Reelplot
