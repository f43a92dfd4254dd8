#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Reelplot {

namespace Engine {
class Button;
}

/// A developer button that wipes the store, resets the variables, discards what the persistent managers hold in
/// memory (unsaved, so that nothing writes the old state back) and reloads the active scene: the game starts again
/// as on a fresh install.
class StorageResetButton : public Component {
public:
    /// Taken from the own object when not set.
    Handle<Engine::Button> resetButton;
    float restartDelay = 0.2f;

    void Awake() override;
    void OnDestroy() override;

    void HandleResetClicked();
    Routine ResetAndRestartRoutine();
    bool IsProcessing() const { return isProcessing; }

private:
    bool isProcessing = false;
};

}  // namespace Reelplot
