#pragma once

namespace Reelplot {

class DebugConsole;

/// The overlays of a development build, above everything else: the debug console's panel and the traffic figures,
/// each shown and hidden by a button in a corner.
void PlaceDevelopmentOverlays(DebugConsole* console);

}  // namespace Reelplot
