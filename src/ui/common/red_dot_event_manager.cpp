/*
 * Keeps an on/off state per event name in memory, backed by the persistent store, and tells
 * listeners when it changes. Triggering and completing first compare with the current state, so a
 * repeat is neither saved nor announced. A lookup tries the memory first and falls back to the
 * store, keeping what it finds there.
 */
#include "ui/common/red_dot_event_manager.h"

#include "engine/scene/game_object.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

RedDotEventManager* RedDotEventManager::Instance() {
    return SingleInstance<RedDotEventManager>::FindOrCreate("RedDotEventManager");
}

void RedDotEventManager::Awake() {
    // A second manager destroys its whole object and returns before it is marked to outlive scene
    // loads.
    if (!SingleInstance<RedDotEventManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void RedDotEventManager::OnDestroy() {
    SingleInstance<RedDotEventManager>::Unregister(*this);
}

void RedDotEventManager::TriggerEvent(const std::string& eventId) {
    if (eventId.empty()) {
        LogManager::LogWarning("[小红点系统] 事件ID不能为空", LogTag::General);
        return;
    }
    // The check also loads the stored state, so an event left active by an earlier run counts as
    // active already.
    if (!IsEventActive(eventId))
        ChangeEvent(eventId, true);
}

void RedDotEventManager::CompleteEvent(const std::string& eventId) {
    if (eventId.empty()) {
        LogManager::LogWarning("[小红点系统] 事件ID不能为空", LogTag::General);
        return;
    }
    if (IsEventActive(eventId))
        ChangeEvent(eventId, false);
}

/// The store hears of a change before the listeners do, so a listener that reads the store sees the new state.
void RedDotEventManager::ChangeEvent(const std::string& eventId, bool isActive) {
    *CachedState(eventId) = isActive;
    SaveEventState(eventId, isActive);
    NotifyListeners(eventId, isActive);
}

// Adds an inactive entry for an unknown name. The pointer leads into the vector and holds only
// until the next insertion, which may move the elements, so it must be written through at once.
bool* RedDotEventManager::CachedState(const std::string& eventId) {
    for (auto& [name, active] : activeEvents)
        if (name == eventId)
            return &active;
    activeEvents.emplace_back(eventId, false);
    return &activeEvents.back().second;
}

bool RedDotEventManager::IsEventActive(const std::string& eventId) {
    if (eventId.empty())
        return false;
    for (const auto& [name, active] : activeEvents)
        if (name == eventId)
            return active;
    const bool stored = LoadEventState(eventId);
    // An inactive result is kept too, so a name that was never stored costs one read of the store,
    // not one per lookup.
    activeEvents.emplace_back(eventId, stored);
    return stored;
}

void RedDotEventManager::RegisterListener(const std::string& eventId, const RedDotCallback& callback) {
    if (eventId.empty() || !callback) {
        LogManager::LogWarning("[小红点系统] 注册监听器失败：eventId或callback为空", LogTag::General);
        return;
    }
    std::vector<RedDotCallback>& callbacks = eventListeners[eventId];
    if (std::ranges::find(callbacks, callback) != callbacks.end())
        return;
    callbacks.push_back(callback);
    // Comes last because the callback may unregister itself here, which can erase the list that
    // `callbacks` refers to.
    callback(IsEventActive(eventId));
}

void RedDotEventManager::UnregisterListener(const std::string& eventId, const RedDotCallback& callback) {
    if (eventId.empty() || !callback)
        return;
    const auto listeners = eventListeners.find(eventId);
    if (listeners == eventListeners.end())
        return;
    std::vector<RedDotCallback>& callbacks = listeners->second;
    if (const auto found = std::ranges::find(callbacks, callback); found != callbacks.end())
        callbacks.erase(found);
    // Dropping an emptied list keeps the map to names that have listeners.
    if (callbacks.empty())
        eventListeners.erase(listeners);
}

void RedDotEventManager::NotifyListeners(const std::string& eventId, bool isActive) {
    const auto listeners = eventListeners.find(eventId);
    if (listeners == eventListeners.end())
        return;
    // A copy: a callback may register or unregister while the others wait their turn.
    const std::vector<RedDotCallback> callbacks = listeners->second;
    // Since the round runs on the copy, a listener unregistered by an earlier callback still gets
    // this call; one whose owner is gone skips it by itself.
    for (const RedDotCallback& callback : callbacks) {
        // Caught per callback, so one that throws a standard exception does not keep the rest from
        // being told.
        try {
            callback(isActive);
        } catch (const std::exception& error) {
            LogManager::LogError(std::string("[小红点系统] 监听器回调异常: ") + error.what(), LogTag::General);
        }
    }
}

std::vector<std::string> RedDotEventManager::GetAllActiveEvents() const {
    std::vector<std::string> names;
    for (const auto& [name, active] : activeEvents)
        if (active)
            names.push_back(name);
    return names;
}

bool RedDotEventManager::HasAnyActiveEvent(const std::vector<std::string>& eventIds) {
    // Stops at the first active name, so the names after it may not be loaded yet and
    // GetAllActiveEvents may not list them. An empty list gives false.
    return std::ranges::any_of(eventIds, [this](const std::string& eventId) { return IsEventActive(eventId); });
}

void RedDotEventManager::ClearAllEvents() {
    // Goes through the names in memory only; the stored state of a name not looked at since the
    // last clearing stays.
    for (const auto& [name, active] : activeEvents)
        SaveEventState(name, false);
    activeEvents.clear();
}

void RedDotEventManager::SaveEventState(const std::string& eventId, bool isActive) {
    StorageManager::SetBool(GetStorageKey(eventId), isActive);
    StorageManager::Save();
}

bool RedDotEventManager::LoadEventState(const std::string& eventId) const {
    return StorageManager::GetBool(GetStorageKey(eventId), false);
}

std::string RedDotEventManager::GetStorageKey(std::string_view eventId) {
    // "shop" becomes "RedDotEvent_shop_Active". States already stored are found only while prefix
    // and suffix stay the same.
    return std::string(STORAGE_PREFIX).append(eventId).append(STORAGE_SUFFIX);
}

}  // namespace Reelplot
