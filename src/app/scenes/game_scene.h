#pragma once

namespace Reelplot {

/// The scene a story plays in: the managers first, each on its own object, then the screens.
void BuildGameScene();

}  // namespace Reelplot
