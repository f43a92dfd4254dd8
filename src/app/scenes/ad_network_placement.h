#pragma once

namespace Reelplot {

/// The ad bridge, and the privacy dialog on the topmost overlay, over the chapter selection: nothing starts the ad
/// network before the player has agreed.
void PlaceAdNetwork();

}  // namespace Reelplot
