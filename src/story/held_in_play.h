#pragma once

#include "story/variable_manager.h"

namespace Reelplot {

/// What the player holds in play: the story variables' layers, the gold, the battle-pass experience and the VIP
/// level. Taken before a grant whose writes go to the store as one group, and put back when the store refuses the
/// group, so that the game holds again what the store still holds.
struct HeldInPlay {
    VariableManager::Layers layers;
    int gold = 0;
    int battlePassExp = 0;
    int vipLevel = 0;

    static HeldInPlay Now();
    /// Each value that changed since goes back, announced as any change is.
    void PutBack() const;
};

}  // namespace Reelplot
