#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <string>

namespace Reelplot {

/// Quitting the game, with notices before the quit and when it is confirmed or cancelled.
class ApplicationQuitHandler : public Component {
public:
    bool showConfirmationDialog = true;
    std::string confirmationMessage = "确定要退出游戏吗？";
    bool enableDebugLog = true;

    // The scene's reactions.
    Event<> onBeforeQuit;
    Event<> onQuitConfirmed;
    Event<> onQuitCancelled;
    // The code's.
    Event<> OnBeforeQuit;
    Event<> OnQuitConfirmed;
    Event<> OnQuitCancelled;

    void QuitApplication();
    /// Confirms at once: no dialog is shown.
    void ShowConfirmationDialog() { ConfirmQuit(); }
    void ConfirmQuit();
    void CancelQuit();
    void ForceQuit() { ExecuteQuit(); }
    /// Asks the engine to end the game.
    void ExecuteQuit();

    void SetShowConfirmation(bool show) { showConfirmationDialog = show; }
    void SetConfirmationMessage(const std::string& message) { confirmationMessage = message; }
    const std::string& GetConfirmationMessage() const { return confirmationMessage; }
    static bool IsInEditor() { return false; }
};

}  // namespace Reelplot
