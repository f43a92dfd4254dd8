#pragma once

#include "engine/scene/game_object.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {
class Button;
class Image;
}  // namespace Reelplot::Engine

namespace Reelplot {

/// The row of round entry buttons at the chapter selection's bottom left (背包, 签到, …), made on first use. It
/// rises above the continue band wherever the screen is too narrow for both on one line.
GameObject& HubEntryRow(GameObject& hubScreen);

struct HubEntryButton {
    Engine::Button& button;
    /// The glyph, which a configured icon may replace.
    Engine::Image& icon;
};

/// A round button on a translucent disc with its label underneath, appended to the row.
HubEntryButton AddHubEntryButton(GameObject& row, const std::string& name, std::string_view icon,
                                 const std::string& label);

}  // namespace Reelplot
