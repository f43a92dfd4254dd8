#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Reelplot {

/// A badge listener: an owner's method that takes whether the event is active. Two callbacks are the same when they
/// name the same owner and method, so that registering one twice keeps one entry.
class RedDotCallback {
public:
    RedDotCallback() = default;

    template <class Owner>
    RedDotCallback(Owner* owner, void (Owner::*method)(bool)) {
        if (!owner || !method)
            return;
        life = owner->Life();
        const void* address = owner;
        std::memcpy(identity.data(), &address, sizeof address);
        static_assert(sizeof method <= 2 * sizeof(void*));
        std::memcpy(identity.data() + sizeof address, &method, sizeof method);
        function = [owner, method](bool isActive) { (owner->*method)(isActive); };
    }

    explicit operator bool() const { return static_cast<bool>(function); }
    bool operator==(const RedDotCallback& other) const { return identity == other.identity; }

    /// Calls the method unless its owner is gone.
    void operator()(bool isActive) const {
        if (function && life.IsAlive())
            function(isActive);
    }

private:
    std::array<unsigned char, 3 * sizeof(void*)> identity{};
    Lifeline life;
    std::function<void(bool)> function;
};

/// The named attention events behind the red dots on buttons. Each event is active or not; its state is written to
/// the store as it changes, so a badge survives restarts until its event is completed.
class RedDotEventManager : public Component {
public:
    static constexpr std::string_view STORAGE_PREFIX = "RedDotEvent_";
    static constexpr std::string_view STORAGE_SUFFIX = "_Active";

    /// The registered manager, else the first in the scene, else a new one that outlives scene loads.
    static RedDotEventManager* Instance();

    void TriggerEvent(const std::string& eventId);
    void CompleteEvent(const std::string& eventId);
    /// Reads the stored state on first use of a name in this run.
    bool IsEventActive(const std::string& eventId);

    /// Calls the callback at once with the event's state; a callback already registered for the name is not added
    /// again.
    void RegisterListener(const std::string& eventId, const RedDotCallback& callback);
    void UnregisterListener(const std::string& eventId, const RedDotCallback& callback);
    void NotifyListeners(const std::string& eventId, bool isActive);

    /// The names looked at in this run that are active, in the order they were first looked at.
    std::vector<std::string> GetAllActiveEvents() const;
    bool HasAnyActiveEvent(const std::vector<std::string>& eventIds);
    /// Stores every known event as inactive and forgets them; listeners are not told.
    void ClearAllEvents();

    void SaveEventState(const std::string& eventId, bool isActive);
    bool LoadEventState(const std::string& eventId) const;
    static std::string GetStorageKey(std::string_view eventId);
    /// State loads per name on first use; there is nothing to load up front.
    void LoadAllEvents() {}

    void Awake() override;
    void OnDestroy() override;

private:
    void ChangeEvent(const std::string& eventId, bool isActive);
    bool* CachedState(const std::string& eventId);

    /// In the order the names were first looked at.
    std::vector<std::pair<std::string, bool>> activeEvents;
    std::map<std::string, std::vector<RedDotCallback>, std::less<>> eventListeners;
};

}  // namespace Reelplot
