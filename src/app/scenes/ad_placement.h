#pragma once

namespace Reelplot {

/// The ad manager, there from the start so that every ad request and every listener of its events finds it, with the
/// fields that the content's settings give it under "AdManager".
void PlaceAdManager();

}  // namespace Reelplot
