#pragma once

namespace Reelplot {

/// Registers every scene of the game with the engine, by name.
void RegisterScenes();

}  // namespace Reelplot
