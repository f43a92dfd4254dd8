#pragma once

// The order canvases are drawn and hit in, shared by drawing and hit testing. Not for the game.

#include "engine/ui/canvas.h"

#include <vector>

namespace Reelplot::Engine::Detail {

/// The active canvases that are surfaces of their own, bottom first: by sort order, then in hierarchy order.
std::vector<Canvas*> SortedSurfaces();

/// Whether an object starts a surface other than `surface` (its subtree is drawn there).
bool StartsOtherSurface(const GameObject& object, const Canvas& surface);

}  // namespace Reelplot::Engine::Detail
