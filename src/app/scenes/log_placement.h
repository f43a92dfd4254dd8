#pragma once

namespace Reelplot {

/// The log manager, the first thing a scene places: with the configuration the build's debug document asks for when
/// it switches the log on, so that the log holds the start-up too. A later scene's copy gives way to the first.
void PlaceLogManager();

}  // namespace Reelplot
