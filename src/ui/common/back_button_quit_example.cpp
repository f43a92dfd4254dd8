/*
 * Connects the back key to quitting by subscribing to two sibling components. A press reaches
 * OnBackButtonPressed through the back-button handler, and from there QuitApplication raises its
 * notices and ends the game. Start finds or adds both components and subscribes; OnDestroy takes
 * the subscriptions back. Both are held by handles that are checked before later use, as either
 * may be gone by then.
 */
#include "ui/common/back_button_quit_example.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "ui/common/application_quit_handler.h"
#include "ui/common/back_button_handler.h"

namespace Reelplot {

void BackButtonQuitExample::Start() {
    BackButtonHandler* handler = GetComponent<BackButtonHandler>();
    backButtonHandler = handler ? handler : &Object().AddComponent<BackButtonHandler>();
    ApplicationQuitHandler* quit = GetComponent<ApplicationQuitHandler>();
    quitHandler = quit ? quit : &Object().AddComponent<ApplicationQuitHandler>();

    // These replace whatever settings an existing quit handler already had.
    quitHandler->showConfirmationDialog = showConfirmationDialog;
    quitHandler->confirmationMessage = quitMessage;
    quitHandler->OnBeforeQuit.Add(this, &BackButtonQuitExample::OnBeforeQuit);
    quitHandler->OnQuitConfirmed.Add(this, &BackButtonQuitExample::OnQuitConfirmed);
    quitHandler->OnQuitCancelled.Add(this, &BackButtonQuitExample::OnQuitCancelled);
    // A subscriber makes the handler claim presses; without one, and with no scene event, the
    // press passes on to other listeners.
    if (enableBackButtonQuit)
        backButtonHandler->OnBackButtonPressed.Add(this, &BackButtonQuitExample::OnBackButtonPressed);
}

void BackButtonQuitExample::OnDestroy() {
    if (ApplicationQuitHandler* quit = quitHandler.Get()) {
        quit->OnBeforeQuit.Remove(this, &BackButtonQuitExample::OnBeforeQuit);
        quit->OnQuitConfirmed.Remove(this, &BackButtonQuitExample::OnQuitConfirmed);
        quit->OnQuitCancelled.Remove(this, &BackButtonQuitExample::OnQuitCancelled);
    }
    if (BackButtonHandler* handler = backButtonHandler.Get())
        handler->OnBackButtonPressed.Remove(this, &BackButtonQuitExample::OnBackButtonPressed);
}

void BackButtonQuitExample::OnBackButtonPressed() {
    if (ApplicationQuitHandler* quit = quitHandler.Get())
        quit->QuitApplication();
    else
        LogWarning("【返回按钮退出示例】退出处理器未找到，无法退出应用");
}

void BackButtonQuitExample::SetBackButtonQuitEnabled(bool enable) {
    enableBackButtonQuit = enable;
    // Only mutes or wakes the listener; its registration and priority stay.
    if (BackButtonHandler* handler = backButtonHandler.Get())
        handler->SetActive(enable);
}

void BackButtonQuitExample::TriggerQuit() {
    if (ApplicationQuitHandler* quit = quitHandler.Get())
        quit->QuitApplication();
}

// Goes straight to ExecuteQuit, so none of the quit notices are raised, unlike TriggerQuit.
void BackButtonQuitExample::ForceQuit() {
    if (ApplicationQuitHandler* quit = quitHandler.Get())
        quit->ExecuteQuit();
}

}  // namespace Reelplot
