#pragma once

#include "app/theme.h"
#include "engine/base/handle.h"
#include "engine/scene/game_object.h"

#include <vector>

namespace Reelplot::DeveloperMenu {

using Engine::GameObject;

/// The top edge of the developer tools' row, as a fraction of the screen's height from the bottom: a band that the
/// collections, the chapter selection and play leave free at 16:9, 20:9, 4:3 and in portrait (below the chapter
/// arrows and the task list, above the hub's entry row, left of the choices).
inline constexpr float rowAnchor = 0.31f;
inline constexpr float rowHeight = Theme::tapTarget * 0.7f;

/// Builds the 开发 button at the left of the row, and moves `toggles` (the tools' own buttons, in this order) into a
/// row beside it, which the button shows and hides. Hidden at first: open, the row crosses the chapter card.
void Make(GameObject& canvas, const std::vector<Engine::Handle<GameObject>>& toggles);

}  // namespace Reelplot::DeveloperMenu
