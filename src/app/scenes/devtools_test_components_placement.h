#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// The developer test components of a development build. Those without a screen run at once, as placed; those
/// that draw on the screen wait, inactive, until the console shows them ("<component>.Show"). Every by-hand operation
/// is a console command.
void PlaceDeveloperTestComponents(Engine::GameObject& canvas);

}  // namespace Reelplot
