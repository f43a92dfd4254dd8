#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

/// The developer tools of a development build on its overlay canvas: the node jumper (F9 or its corner button), the
/// storage reset button, the cheat component and the page bridge of the node jumper.
void PlaceDeveloperTools(Engine::GameObject& canvas);

}  // namespace Reelplot
