/*
 * Asks in a polling routine, started once the references are checked, whether the device is
 * online, and shows or hides a panel to match. The panel's own active flag serves as the state:
 * showing acts only on an inactive panel and hiding only on an active one, so an unchanged answer
 * does nothing once the panel has settled. Fade and spin run as separate routines, with handles
 * kept so that a later change can stop them.
 */
#include "ui/common/network_status_ui.h"

#include "engine/platform/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"

#include <algorithm>

namespace Reelplot {

namespace {

constexpr float PollSeconds = 1;

}  // namespace

bool NetworkStatusUI::HasSettings() const {
    if (!statusPanel) {
        LogManager::LogError("NetworkStatusUI: statusPanel 未设置！请在Inspector中设置CanvasGroup引用。",
                             LogTag::Network);
        return false;
    }
    if (!statusText) {
        LogManager::LogError("NetworkStatusUI: statusText 未设置！请在Inspector中设置Text引用。", LogTag::Network);
        return false;
    }
    if (!loadingIcon) {
        LogManager::LogError("NetworkStatusUI: loadingIcon 未设置！请在Inspector中设置Image引用。", LogTag::Network);
        return false;
    }
    return true;
}

void NetworkStatusUI::Start() {
    if (!HasSettings())
        return;
    statusPanel->SetAlpha(0);
    // Has to be inactive before polling starts, because ShowPanel takes an active panel for one
    // already shown.
    statusPanel->Object().SetActive(false);
    StartRoutine(CheckNetworkRoutine());
}

void NetworkStatusUI::OnDestroy() {
    isCheckingNetwork = false;
}

/// Game time: a paused game also pauses the polls.
Routine NetworkStatusUI::CheckNetworkRoutine() {
    // Read once per poll, so clearing the flag ends the loop after the current wait and leaves the
    // panel as it is.
    while (isCheckingNetwork) {
        if (Device::IsReachable())
            HidePanel();
        else
            ShowPanel();
        co_await WaitSeconds(PollSeconds);
    }
}

void NetworkStatusUI::ShowPanel() {
    if (!statusPanel || statusPanel->Object().ActiveSelf())
        return;
    statusPanel->Object().SetActive(true);
    if (Text* text = statusText.Get())
        text->SetText("等待网络连接...");
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeRoutine(1, false));
    StopRoutine(spinRoutine);
    spinRoutine = StartRoutine(SpinRoutine());
}

/// A connection lost again during the fade-out finds the panel still shown and changes nothing until the next poll.
void NetworkStatusUI::HidePanel() {
    if (!statusPanel || !statusPanel->Object().ActiveSelf())
        return;
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeRoutine(0, true));
    // The icon stands still while the panel fades out.
    StopRoutine(spinRoutine);
}

Routine NetworkStatusUI::FadeRoutine(float targetAlpha, bool hideWhenDone) {
    // Starting from the present alpha lets a fade-out that interrupts a fade-in carry on without a
    // jump. From 1 to 0 over 0.5 s, the alpha after 0.125 s is 1 - 0.25 = 0.75.
    const float startAlpha = statusPanel->Alpha();
    for (float elapsed = 0;;) {
        elapsed += Time().deltaTime;
        if (!statusPanel)
            co_return;
        // Tested before the division below, so a duration of 0 sets the target alpha on the first
        // pass.
        if (elapsed >= fadeDuration) {
            statusPanel->SetAlpha(targetAlpha);
            if (hideWhenDone)
                statusPanel->Object().SetActive(false);
            co_return;
        }
        statusPanel->SetAlpha(startAlpha + (targetAlpha - startAlpha) * std::min(1.0f, elapsed / fadeDuration));
        co_await NextFrame();
    }
}

Routine NetworkStatusUI::SpinRoutine() {
    while (loadingIcon) {
        RectTransform& icon = loadingIcon->Transform();
        icon.SetRotation(icon.Rotation() + rotationSpeed * Time().deltaTime);
        co_await NextFrame();
    }
}

}  // namespace Reelplot
