#pragma once

namespace Reelplot {

/// The AI dialog client in the scene, with the fields that settings.json gives it under "AIDialogService".
void PlaceAIDialogService();

}  // namespace Reelplot
