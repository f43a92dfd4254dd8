/*
 * Ties one component's lifetime to a listener entry in BackButtonManager. Enabling registers the
 * entry or wakes it, disabling only mutes it, and destruction removes it. The manager calls back
 * into HandleBackButton, whose result decides whether the press goes on to other listeners. The
 * listener id links the two sides and is empty while nothing is registered.
 */
#include "ui/common/back_button_handler.h"

#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "ui/common/back_button_manager.h"

namespace Reelplot {

void BackButtonHandler::RegisterListener() {
    if (isRegistered)
        return;
    BackButtonManager* manager = BackButtonManager::Instance();
    if (!manager) {
        LogManager::LogError("【返回按钮处理组件】" + listenerName + " 注册失败：BackButtonManager实例不存在",
                             LogTag::General);
        return;
    }
    // The manager keeps this callback, so it holds a handle: once the component is gone, it
    // reports the press as not handled.
    Handle<BackButtonHandler> self(this);
    listenerId = manager->RegisterListener(
        listenerName, [self] { return self && self->HandleBackButton(); }, priority, startActive, this);
    isRegistered = true;
}

void BackButtonHandler::UnregisterListener() {
    if (!isRegistered || listenerId.empty())
        return;
    // Not made anew for this: without a manager there is no listener to remove.
    if (BackButtonManager* manager = SingleInstance<BackButtonManager>::Find())
        manager->UnregisterListener(listenerId);
    isRegistered = false;
    listenerId.clear();
}

bool BackButtonHandler::HandleBackButton() {
    const bool sceneEvent = onBackButtonPressed.has_value();
    if (sceneEvent)
        onBackButtonPressed->Raise();
    const bool codeSubscribers = OnBackButtonPressed.HasListeners();
    if (codeSubscribers)
        OnBackButtonPressed.Raise();
    return sceneEvent || codeSubscribers;
}

void BackButtonHandler::SetActive(bool active) {
    if (listenerId.empty())
        return;
    if (BackButtonManager* manager = SingleInstance<BackButtonManager>::Find())
        manager->SetListenerActive(listenerId, active);
}

void BackButtonHandler::OnEnable() {
    if (!isRegistered)
        RegisterListener();
    else
        SetActive(true);
}

// Does nothing if OnEnable has already registered; otherwise this is another attempt.
void BackButtonHandler::Start() {
    RegisterListener();
}

void BackButtonHandler::OnDisable() {
    SetActive(false);
}

void BackButtonHandler::OnDestroy() {
    UnregisterListener();
}

}  // namespace Reelplot
