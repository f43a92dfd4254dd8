#pragma once

namespace Reelplot {

/// Throws away what would outlive a scene load: the whole scene, with every persistent object (the managers of
/// checkpoints, chapters, achievements, memories, variables, currencies and the rest), is destroyed now, and whatever
/// their destroy hooks write back on the way (the store, the sign-in record) is wiped after them. The reloaded scene
/// then builds them afresh from an empty store, as on a fresh install.
void DiscardPersistentState();

}  // namespace Reelplot
