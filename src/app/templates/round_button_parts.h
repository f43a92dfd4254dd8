#pragma once

#include "app/theme.h"
#include "engine/scene/game_object.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {
class Image;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot::TemplateParts {

/// A round button's pieces: the disc, its icon and its caption.
struct RoundButtonParts {
    GameObject& object;
    Engine::Image& icon;
    Engine::Text& caption;
};

/// A disc `side` units across (a tap target's size unless given) holding an icon over a short caption, as the round
/// buttons of the hub and of the in-play screen. Where it goes and what a tap does are the caller's.
RoundButtonParts MakeRoundButton(GameObject& parent, const std::string& name, std::string_view icon,
                                 const std::string& caption, float side = Theme::tapTarget);

/// Pins a round button at the in-play screen's right edge, `top` units below the screen's top.
void PlaceAtPlayEdge(GameObject& button, float top);

}  // namespace Reelplot::TemplateParts
