#pragma once

#include "engine/scene/component.h"

namespace Reelplot {

/// Tells the player that their saved game could not be read: a new one was started and the damaged one was kept
/// beside it. The store leaves the news for the next start; once answered, it is deleted, so the notice shows once.
/// A store that this run cannot open, cannot write or finds the disk full under is told once in the run, with what
/// becomes of the progress. Placed in the game scene, whose common dialog it uses.
class StoreDamageNotice : public Component {
public:
    void Start() override;
};

}  // namespace Reelplot
