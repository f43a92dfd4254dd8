#pragma once

#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot::Engine {
class Button;
}  // namespace Reelplot::Engine

namespace Reelplot {

class BackButtonHandler;

/// Where a panel stands in the back key's order: over the hub's and the story's own screens.
inline constexpr int PanelBackKeyPriority = 90;
/// A popup over a panel, or a panel that the shop opens over itself, goes first.
inline constexpr int PopupBackKeyPriority = 110;
/// A dialog is answered before whatever it was asked over: the back key is its 取消.
inline constexpr int DialogBackKeyPriority = 200;

/// While `panel` is active, the back key (Escape) does what its close button does, and goes no further.
BackButtonHandler& CloseOnBackKey(Engine::GameObject& panel, Engine::Button& close, const std::string& name,
                                  int priority = PanelBackKeyPriority);

}  // namespace Reelplot
