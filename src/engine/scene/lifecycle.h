#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <memory>
#include <vector>

namespace Reelplot::Engine {

/// Runs the hooks of components as objects come and go, and the per-frame hook steps. Inside the engine only.
class Lifecycle {
public:
    /// Brings `activeInHierarchy` of an object and its subtree up to date, running the hooks that the change calls for.
    static void Refresh(GameObject& object);
    /// The same for several objects at once, as a construction ends.
    static void RefreshAll(const std::vector<Handle<GameObject>>& objects);
    static void Attached(Component& component);
    static void EnabledChanged(Component& component);

    // The frame loop's hook steps.
    static void RunStarts();
    static void RunUpdates();
    static void RunLateUpdates();
    /// Runs the due destructions and a pending scene load, then frees what was destroyed.
    static void RunDestruction();

    /// Takes an object out of its parent's (or the root's) list, handing over ownership.
    static std::unique_ptr<GameObject> Detach(GameObject& object);
    static void DestroyNow(GameObject& object);
    static void MarkForDestruction(GameObject& object) { object.markedForDestruction = true; }
    static void MarkPersistent(GameObject& object) { object.persistent = true; }
    static std::uint64_t SerialOf(const Component& component) { return component.serial; }
    static bool HasStarted(const Component& component) { return component.started; }
    static void FinishConstruction(GameObject& object) { object.underConstruction = false; }
    static void DestroyNow(Component& component);
    static void Discard(Component& component) {
        component.destroyed = true;
        component.Expire();
    }
    /// Calls a hook, logging an exception that leaves it.
    static void Call(Component& component, const char* hook, const std::function<void()>& run);
    static void Broadcast(const char* hook, const std::function<void(Component&)>& run);

private:
    static void UpdateActiveFlags(GameObject& object, std::vector<Handle<GameObject>>& changed);
    static void RunActivationHooks(GameObject& object);
};

}  // namespace Reelplot::Engine
