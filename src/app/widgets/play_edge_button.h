#pragma once

#include "engine/scene/game_object.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {
class Button;
}  // namespace Reelplot::Engine

namespace Reelplot {

/// A round button of a tap target's size at the right edge of the in-play screen, `top` units below the screen's
/// top: an icon over a short caption.
Engine::Button& AddPlayEdgeButton(GameObject& screen, const std::string& name, std::string_view icon,
                                  const std::string& caption, float top);

}  // namespace Reelplot
