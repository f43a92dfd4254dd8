#pragma once

#include "engine/base/handle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Reelplot::Engine {

/// Names one listener of an event, so that it can be removed again.
using ListenerId = std::uint64_t;

namespace Detail {
ListenerId NextListenerId();
}

/// A synchronous, ordered, re-entrant multicast notice. A listener is an owner and a function: it goes when its
/// owner does, can be added twice, and is removed by that identity (the owner and method, or the id that adding
/// returned). A raise calls the listeners present when it began, skipping those whose owner is gone.
template <class... Arguments>
class Event {
public:
    using Function = std::function<void(Arguments...)>;

    /// Adds a function, owned by `owner` (null for none). Returns the id that removes it.
    ListenerId Add(Observed owner, Function function) {
        return Insert(std::move(owner.life), {}, std::move(function), false);
    }

    /// Adds a method of an owner; `Remove(owner, method)` removes the latest such listener.
    template <class Owner, class Class>
    ListenerId Add(Owner* owner, void (Class::*method)(Arguments...)) {
        return Insert(
            owner ? owner->Life() : Lifeline(), Key(owner, method),
            [owner, method](Arguments... arguments) { (owner->*method)(arguments...); }, false);
    }

    /// A listener that the scene attached: it survives `RemoveAll`.
    ListenerId AddBound(Observed owner, Function function) {
        return Insert(std::move(owner.life), {}, std::move(function), true);
    }

    bool Remove(ListenerId id) {
        return RemoveWhere([id](const Listener& listener) { return listener.id == id; });
    }

    template <class Owner, class Class>
    bool Remove(Owner* owner, void (Class::*method)(Arguments...)) {
        const MethodKey key = Key(owner, method);
        return RemoveWhere([&key](const Listener& listener) { return listener.key == key; });
    }

    /// Removes every listener that `owner` added.
    void RemoveAllOf(Observed owner) {
        if (!listeners)
            return;
        Prune();
        std::erase_if(*listeners, [&owner](const Listener& listener) { return listener.life == owner.life; });
    }

    /// Removes every listener added at run time; the scene's own stay.
    void RemoveAll() {
        if (listeners)
            std::erase_if(*listeners, [](const Listener& listener) { return !listener.bound; });
    }

    /// Live listeners, whose owners still exist.
    int Count() const {
        if (!listeners)
            return 0;
        return static_cast<int>(std::count_if(listeners->begin(), listeners->end(),
                                              [](const Listener& listener) { return listener.IsLive(); }));
    }

    bool HasListeners() const { return Count() > 0; }

    void Raise(Arguments... arguments) const {
        if (!listeners || listeners->empty())
            return;
        // A copy, so that listeners may add and remove others, or destroy this event's owner, while it runs.
        const std::vector<Listener> snapshot = *listeners;
        for (const Listener& listener : snapshot)
            if (listener.IsLive())
                listener.function(arguments...);
    }

    void operator()(Arguments... arguments) const { Raise(arguments...); }

private:
    using MethodKey = std::array<unsigned char, sizeof(void*) + 2 * sizeof(void*)>;

    struct Listener {
        ListenerId id = 0;
        Lifeline life;
        MethodKey key{};
        Function function;
        bool bound = false;

        bool IsLive() const { return !life.IsTied() || life.IsAlive(); }
    };

    template <class Owner, class Method>
    static MethodKey Key(Owner* owner, Method method) {
        static_assert(sizeof(Method) <= 2 * sizeof(void*));
        MethodKey key{};
        const void* address = owner;
        std::memcpy(key.data(), &address, sizeof address);
        std::memcpy(key.data() + sizeof address, &method, sizeof method);
        key.back() = 1;  // Tells a method's key from the empty key of a plain function.
        return key;
    }

    ListenerId Insert(Lifeline life, MethodKey key, Function function, bool bound) {
        if (!listeners)
            listeners = std::make_unique<std::vector<Listener>>();
        Prune();
        const ListenerId id = Detail::NextListenerId();
        listeners->push_back({id, std::move(life), key, std::move(function), bound});
        return id;
    }

    template <class Predicate>
    bool RemoveWhere(Predicate matches) {
        if (!listeners)
            return false;
        Prune();  // A gone owner's address may now be another's, which must not lose its listener for it.
        for (auto listener = listeners->rbegin(); listener != listeners->rend(); ++listener) {
            if (matches(*listener)) {
                listeners->erase(std::next(listener).base());
                return true;
            }
        }
        return false;
    }

    /// Drops listeners whose owners are gone, so that a long-lived event does not grow without end.
    void Prune() {
        if (listeners)
            std::erase_if(*listeners, [](const Listener& listener) { return !listener.IsLive(); });
    }

    std::unique_ptr<std::vector<Listener>> listeners;
};

}  // namespace Reelplot::Engine
