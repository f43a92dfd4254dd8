#pragma once

namespace Reelplot {

/// The bullet comments' client of the comment service, at the address the content's settings give
/// (`"DanmakuNetworkManager": {"serverUrl": "…"}`), and the filter rules it and the display ask.
void PlaceDanmakuNetwork();

}  // namespace Reelplot
