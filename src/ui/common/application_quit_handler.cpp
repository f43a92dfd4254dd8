/*
 * Announces each step of quitting, to the code's event first and then the scene's, before asking
 * the frame loop to quit.
 */
#include "ui/common/application_quit_handler.h"

#include "engine/scene/frame_loop.h"

namespace Reelplot {

void ApplicationQuitHandler::QuitApplication() {
    OnBeforeQuit.Raise();
    onBeforeQuit.Raise();
    if (showConfirmationDialog)
        ConfirmQuit();
    else
        ExecuteQuit();
}

void ApplicationQuitHandler::ConfirmQuit() {
    OnQuitConfirmed.Raise();
    onQuitConfirmed.Raise();
    ExecuteQuit();
}

void ApplicationQuitHandler::CancelQuit() {
    OnQuitCancelled.Raise();
    onQuitCancelled.Raise();
}

// Raises no event, so calling it directly skips the notices.
void ApplicationQuitHandler::ExecuteQuit() {
    FrameLoop::RequestQuit();
}

}  // namespace Reelplot
