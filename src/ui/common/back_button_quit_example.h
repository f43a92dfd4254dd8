#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>

namespace Reelplot {

class ApplicationQuitHandler;
class BackButtonHandler;

/// Joins a back-button handler and a quit handler on one object, so that the back key quits the game.
class BackButtonQuitExample : public Component {
public:
    Handle<BackButtonHandler> backButtonHandler;
    Handle<ApplicationQuitHandler> quitHandler;
    bool enableBackButtonQuit = true;
    bool showConfirmationDialog = true;
    std::string quitMessage = "确定要退出游戏吗？";

    void OnBackButtonPressed();
    void SetBackButtonQuitEnabled(bool enable);
    void TriggerQuit();
    void ForceQuit();

    // Reactions to the quit handler's notices; quitting needs nothing more of this component.
    void OnBeforeQuit() {}
    void OnQuitConfirmed() {}
    void OnQuitCancelled() {}

    void Start() override;
    void OnDestroy() override;
};

}  // namespace Reelplot
