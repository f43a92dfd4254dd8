/*
 * Keeps a list of back-key listeners sorted by descending priority and offers each accepted press
 * to them in turn. Update watches the key and starts the dispatch, which stops at the first
 * handler that returns true. Other components register through the single instance and later refer
 * to their entry by the id they were given.
 */
#include "ui/common/back_button_manager.h"

#include "engine/input/input.h"
#include "engine/platform/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

BackButtonManager* BackButtonManager::Instance() {
    return SingleInstance<BackButtonManager>::FindOrCreate("BackButtonManager");
}

void BackButtonManager::Awake() {
    if (!SingleInstance<BackButtonManager>::Register(*this)) {
        LogManager::LogWarning("场景中存在多个BackButtonManager实例，销毁重复实例", LogTag::General);
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void BackButtonManager::OnDestroy() {
    SingleInstance<BackButtonManager>::Unregister(*this);
}

void BackButtonManager::Update() {
    if (enableBackButtonDetection && Input::GetKeyDown(Key::Escape))
        HandleBackButtonPress();
}

std::string BackButtonManager::RegisterListener(const std::string& name, BackButtonHandler handler, int priority,
                                                bool isActive, Observed owner) {
    if (!handler) {
        LogManager::LogError("【返回按钮管理器】无法注册监听器：处理函数为空", LogTag::General);
        return {};
    }
    BackButtonListener listener{NewGuid(), name, std::move(handler), priority, isActive, std::move(owner.life)};
    // Inserting before the first lower priority keeps the list sorted and equal priorities in
    // order of arrival: a new 5 in 10, 5, 0 lands between 5 and 0.
    const auto lower = std::ranges::find_if(
        listeners, [priority](const BackButtonListener& other) { return other.priority < priority; });
    const std::string id = listener.id;
    listeners.insert(lower, std::move(listener));
    return id;
}

BackButtonManager::BackButtonListener* BackButtonManager::FindListener(const std::string& listenerId) {
    const auto found =
        std::ranges::find_if(listeners, [&](const BackButtonListener& listener) { return listener.id == listenerId; });
    return found == listeners.end() ? nullptr : &*found;
}

void BackButtonManager::UnregisterListener(const std::string& listenerId) {
    // Elements are contiguous, so the pointer difference is the index to erase.
    if (const BackButtonListener* listener = FindListener(listenerId))
        listeners.erase(listeners.begin() + (listener - listeners.data()));
}

void BackButtonManager::SetListenerActive(const std::string& listenerId, bool isActive) {
    if (BackButtonListener* listener = FindListener(listenerId))
        listener->isActive = isActive;
}

void BackButtonManager::HandleBackButtonPress() {
    const float now = Time().time;
    // An ignored press does not extend the wait: after one accepted at 10.0 s, a press at 10.3 is
    // dropped and one at 10.6 goes through.
    if (now - lastBackButtonTime < BACK_BUTTON_COOLDOWN)
        return;
    lastBackButtonTime = now;

    // By index: a handler may register or unregister listeners while the walk goes on.
    for (size_t index = 0; index < listeners.size();) {
        if (!listeners[index].HasHandler()) {
            // The index stays put, since erasing moves the next listener into this slot.
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (!listeners[index].isActive) {
            ++index;
            continue;
        }
        // A copy, because the handler may change the list and so move or destroy the entry while
        // it is still running.
        const BackButtonListener listener = listeners[index];
        try {
            if (listener.handler())
                return;
        } catch (const std::exception& error) {
            LogManager::LogError("【返回按钮管理器】监听器 " + listener.name + " 处理返回按钮事件时发生异常：" +
                                     error.what(),
                                 LogTag::General);
        }
        // Reached when the handler declined or threw, so one failing listener does not keep the
        // press from the rest.
        ++index;
    }
}

}  // namespace Reelplot
