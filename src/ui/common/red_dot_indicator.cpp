/*
 * Registers one method with the event manager for each name it listens to while enabled, and shows
 * or hides the dot from the answers. The method ignores the state it is given and asks about the
 * whole list, since one event ending says nothing about the others.
 */
#include "ui/common/red_dot_indicator.h"

#include "engine/scene/game_object.h"
#include "ui/common/red_dot_event_manager.h"

#include <algorithm>

namespace Reelplot {

void RedDotIndicator::OnEnable() {
    RedDotEventManager* manager = RedDotEventManager::Instance();
    if (!manager)
        return;
    // Each registration answers at once, so the dot is right from the first frame.
    for (const std::string& eventId : listenEvents)
        if (!eventId.empty())
            manager->RegisterListener(eventId, {this, &RedDotIndicator::OnEventStateChanged});
}

void RedDotIndicator::OnDisable() {
    RedDotEventManager* manager = RedDotEventManager::Instance();
    if (!manager)
        return;
    // Walks the list as it is now, so while enabled a name must leave through RemoveListenEvent,
    // or its registration stays. The callback built here matches the registered one by owner and
    // method.
    for (const std::string& eventId : listenEvents)
        if (!eventId.empty())
            manager->UnregisterListener(eventId, {this, &RedDotIndicator::OnEventStateChanged});
}

void RedDotIndicator::AddListenEvent(const std::string& eventId) {
    if (eventId.empty() || std::ranges::find(listenEvents, eventId) != listenEvents.end())
        return;
    // Added before registering, which calls back at once: RefreshDisplay must already find the new
    // name in the list.
    listenEvents.push_back(eventId);
    if (IsActiveAndEnabled())
        if (RedDotEventManager* manager = RedDotEventManager::Instance())
            manager->RegisterListener(eventId, {this, &RedDotIndicator::OnEventStateChanged});
}

void RedDotIndicator::RemoveListenEvent(const std::string& eventId) {
    const auto found = std::ranges::find(listenEvents, eventId);
    if (eventId.empty() || found == listenEvents.end())
        return;
    if (IsActiveAndEnabled())
        if (RedDotEventManager* manager = RedDotEventManager::Instance())
            manager->UnregisterListener(eventId, {this, &RedDotIndicator::OnEventStateChanged});
    listenEvents.erase(found);
}

void RedDotIndicator::OnEventStateChanged(bool /*isActive*/) {
    RefreshDisplay();
}

void RedDotIndicator::RefreshDisplay() {
    RedDotEventManager* manager = RedDotEventManager::Instance();
    const bool visible = manager && manager->HasAnyActiveEvent(listenEvents);
    // With two events active, completing one still gives true here, and the dot is left alone.
    if (visible == isShowing)
        return;
    isShowing = visible;
    if (GameObject* dot = redDotObject.Get())
        dot->SetActive(visible);
}

}  // namespace Reelplot
