/*
 * Moves components through Awake, OnEnable, Start, the frame hooks, OnDisable and OnDestroy, and
 * takes destroyed objects and components out of the scene. An activity change makes two passes,
 * first setting flags down the subtree and then running hooks on what changed. A component that is
 * enabled before its start waits in `awaitingStart` for RunStarts, and the frame hooks pass over
 * it until then. Destruction runs the hooks, unregisters, expires, and leaves ownership with the
 * scene state until RunDestruction frees it. Hooks can change the scene under a running loop, so
 * the loops that call them mostly walk a snapshot of handles and test each again.
 */
#include "engine/scene/lifecycle.h"

#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

#include <algorithm>
#include <typeindex>

namespace Reelplot::Engine {

// Keeps the entries sorted by serial, which the binary search in Remove depends on. With 3 and 7
// in the list, 9 goes straight to the end, while 5 is searched for and lands before 7.
void Detail::FrameHookList::Add(std::uint64_t serial, Component& component) {
    // Components are nearly always attached in the order they were made, so this is nearly always the end.
    const auto place = entries.empty() || entries.back().serial < serial
                           ? entries.end()
                           : std::ranges::lower_bound(entries, serial, {}, &Entry::serial);
    entries.insert(place, {serial, &component});
}

// Empties the entry but leaves its serial in place, so the order holds and no other entry shifts.
// A serial that is unknown or already emptied changes nothing, which keeps `gaps` at one count per
// emptied entry.
void Detail::FrameHookList::Remove(std::uint64_t serial) {
    const auto found = std::ranges::lower_bound(entries, serial, {}, &Entry::serial);
    if (found == entries.end() || found->serial != serial || !found->component)
        return;
    found->component = nullptr;
    ++gaps;
}

using Detail::Scene;

namespace {

// A snapshot, because hooks may add or remove components while the caller walks them. Handles let
// the caller notice those that went in the meantime.
std::vector<Handle<Component>> ComponentsOf(const GameObject& object) {
    std::vector<Handle<Component>> handles;
    for (Component* component : object.GetComponents<Component>())
        handles.emplace_back(component);
    return handles;
}

// `typeid` of the reference gives the component's most derived class, so each is filed under its
// concrete type. Inactive components are registered too; RunFrameHook and Broadcast filter by
// activity when they run.
void Register(Component& component, std::uint64_t serial) {
    Detail::SceneState& scene = Scene();
    scene.componentsByType[std::type_index(typeid(component))][serial] = &component;
    scene.updating.Add(serial, component);
    scene.lateUpdating.Add(serial, component);
}

// Needs the whole component: called from a base class destructor, `typeid` would name the base and
// miss the entry. RunFrameHook may have dropped the component from a frame list before, which
// Remove takes as nothing to do.
void Unregister(Component& component, std::uint64_t serial) {
    Detail::SceneState& scene = Scene();
    if (auto found = scene.componentsByType.find(std::type_index(typeid(component)));
        found != scene.componentsByType.end())
        found->second.erase(serial);
    scene.awaitingStart.erase(serial);
    scene.updating.Remove(serial);
    scene.lateUpdating.Remove(serial);
}

}  // namespace

// An exception ends only the hook that threw it, so the remaining hooks and the caller's own
// bookkeeping still run. Callers set flags such as `awoken` or `started` before the call, so a
// hook that throws is not tried again.
void Lifecycle::Call(Component& component, const char* hook, const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& error) {
        WriteLog(LogKind::Exception,
                 fmt::format("{}.{} ended by an exception: {}", TypeName(typeid(component)), hook, error.what()));
    } catch (...) {
        WriteLog(LogKind::Exception,
                 fmt::format("{}.{} ended by an unknown exception", TypeName(typeid(component)), hook));
    }
}

// On an inactive object this only registers the component. `awoken` stays false, and
// RunActivationHooks calls Awake once the object comes up.
void Lifecycle::Attached(Component& component) {
    Register(component, component.serial);
    GameObject& object = component.Object();
    if (!object.activeInHierarchy)
        return;
    component.awoken = true;
    Call(component, "Awake", [&component] { component.Awake(); });
    // Awake may have switched off the object, disabled or destroyed the component, or already
    // caused OnEnable through EnabledChanged, so everything is checked anew. In that last case
    // `enableHookRan` is true and the hook does not run twice.
    if (object.activeInHierarchy && component.enabled && !component.enableHookRan && !component.destroyed) {
        component.enableHookRan = true;
        Call(component, "OnEnable", [&component] { component.OnEnable(); });
        if (!component.started)
            Scene().awaitingStart[component.serial] = &component;
    }
}

// `enableHookRan` pairs the two hooks: OnDisable runs only after an OnEnable, and neither runs
// twice in a row. Before Awake or on an inactive object nothing happens here, and
// RunActivationHooks reads `enabled` when the object comes up.
void Lifecycle::EnabledChanged(Component& component) {
    if (!component.Object().activeInHierarchy || !component.awoken || component.destroyed)
        return;
    if (component.enabled && !component.enableHookRan) {
        component.enableHookRan = true;
        Call(component, "OnEnable", [&component] { component.OnEnable(); });
        // Start runs once in a component's life, so enabling it again after that does not queue
        // it.
        if (!component.started)
            Scene().awaitingStart[component.serial] = &component;
    } else if (!component.enabled && component.enableHookRan) {
        component.enableHookRan = false;
        Call(component, "OnDisable", [&component] { component.OnDisable(); });
    }
}

void Lifecycle::Refresh(GameObject& object) {
    RefreshAll({Handle<GameObject>(object)});
}

void Lifecycle::RefreshAll(const std::vector<Handle<GameObject>>& objects) {
    // Every flag first, then the hooks: a hook then finds, active, all that comes up (or goes) with its object.
    std::vector<Handle<GameObject>> changed;
    for (const Handle<GameObject>& object : objects)
        if (object)
            UpdateActiveFlags(*object, changed);
    // A hook run for one object may destroy another in the list, hence the second test of each
    // handle.
    for (const Handle<GameObject>& object : changed)
        if (object)
            RunActivationHooks(*object);
}

// Sets the object before its children, since each child reads its parent's flag. An unchanged
// object ends the descent: a child with `activeSelf` false stays inactive when its parent comes
// up, so nothing below it is visited. `changed` therefore lists parents before their children.
void Lifecycle::UpdateActiveFlags(GameObject& object, std::vector<Handle<GameObject>>& changed) {
    const bool active =
        object.activeSelf && !object.underConstruction && (object.parent ? object.parent->activeInHierarchy : true);
    if (active == object.activeInHierarchy)
        return;
    object.activeInHierarchy = active;
    changed.emplace_back(object);
    for (const auto& child : object.children)
        UpdateActiveFlags(*child, changed);
}

void Lifecycle::RunActivationHooks(GameObject& object) {
    // The hooks bring the components in line with the object's state as it is now, since an earlier hook may have
    // turned it back; a refresh inside a hook has then already done the work.
    const bool active = object.activeInHierarchy;
    // Tells, between components, whether a hook has destroyed the object.
    const Handle<GameObject> self(object);
    for (const Handle<Component>& handle : ComponentsOf(object)) {
        if (!self || object.activeInHierarchy != active)
            return;
        Component* component = handle.Get();
        if (!component || component->destroyed)
            continue;
        if (active) {
            if (!component->awoken) {
                component->awoken = true;
                Call(*component, "Awake", [component] { component->Awake(); });
            }
            // Awake has just run and may have destroyed or disabled the component or turned the
            // object off; `handle` is tested first for that reason.
            if (handle && object.activeInHierarchy && component->enabled && !component->enableHookRan &&
                !component->destroyed) {
                component->enableHookRan = true;
                Call(*component, "OnEnable", [component] { component->OnEnable(); });
                if (handle && !component->started)
                    Scene().awaitingStart[component->serial] = component;
            }
        } else {
            // A component that was disabled all along never had its OnEnable, so it gets no
            // OnDisable either.
            if (component->enableHookRan) {
                component->enableHookRan = false;
                Call(*component, "OnDisable", [component] { component->OnDisable(); });
            }
            // Routines stop when the object goes inactive, even those of a disabled component.
            // Disabling a component alone, through EnabledChanged, does not stop them.
            if (handle)
                RoutineScheduler::StopAllOf(*component);
        }
    }
}

// Works on those waiting at the moment of the call; a component queued by a Start hook waits for
// the next call.
void Lifecycle::RunStarts() {
    Detail::SceneState& scene = Scene();
    std::vector<Handle<Component>> due;
    for (const auto& [serial, component] : scene.awaitingStart)
        due.emplace_back(component);
    for (const Handle<Component>& handle : due) {
        Component* component = handle.Get();
        // One that is disabled or inactive now is skipped but stays in `awaitingStart`, so it
        // starts in a later call once it is active again.
        if (!component || component->started || !component->IsActiveAndEnabled())
            continue;
        // Set before the hook, so that a Start which disables and enables its own component does
        // not queue it again.
        component->started = true;
        scene.awaitingStart.erase(component->serial);
        Call(*component, "Start", [component] { component->Start(); });
    }
}

namespace {

/// Runs one per-frame hook on every started, active and enabled component that has it, in the order they were added.
/// A component whose hook is the empty default is dropped from the list for good.
void RunFrameHook(Detail::FrameHookList& registered, const char* hook, void (Component::*run)(),
                  bool (*isEmpty)(const Component&)) {
    const std::vector<Handle<Component>> due = registered.Collect(
        [](const Component& component) { return Lifecycle::HasStarted(component) && component.IsActiveAndEnabled(); });
    for (const Handle<Component>& handle : due) {
        Component* component = handle.Get();
        // A hook earlier in this pass may have destroyed or disabled this component since it was
        // collected.
        if (!component || !component->IsActiveAndEnabled())
            continue;
        Lifecycle::Call(*component, hook, [component, run] { (component->*run)(); });
        // The flag is read after the call, so even an empty hook is called once before its
        // component leaves the list. The handle comes first because the hook may have destroyed
        // the component.
        if (handle && isEmpty(*component))
            registered.Remove(Lifecycle::SerialOf(*component));
    }
}

}  // namespace

// Update and LateUpdate have separate lists, so a component dropped here for an empty Update still
// gets its LateUpdate.
void Lifecycle::RunUpdates() {
    RunFrameHook(Scene().updating, "Update", &Component::Update,
                 [](const Component& component) { return component.updateIsEmpty; });
}

void Lifecycle::RunLateUpdates() {
    RunFrameHook(Scene().lateUpdating, "LateUpdate", &Component::LateUpdate,
                 [](const Component& component) { return component.lateUpdateIsEmpty; });
}

// Unlike the frame hooks, this also reaches active components that have not started yet. Activity
// is judged once while gathering; afterwards only components whose handle has gone are passed
// over.
void Lifecycle::Broadcast(const char* hook, const std::function<void(Component&)>& run) {
    std::vector<Handle<Component>> due;
    for (const auto& [type, components] : Scene().componentsByType)
        for (const auto& [serial, component] : components)
            if (component->IsActiveAndEnabled())
                due.emplace_back(component);
    // Gathering goes type by type, so the order has to be restored. If one type holds serials 1
    // and 4 and another holds 2, they are gathered as 1, 4, 2 and run as 1, 2, 4. No hook has run
    // yet, so the handles can be read without a test.
    std::sort(due.begin(), due.end(), [](const Handle<Component>& left, const Handle<Component>& right) {
        return left->serial < right->serial;
    });
    for (const Handle<Component>& handle : due)
        if (Component* component = handle.Get())
            Call(*component, hook, [component, &run] { run(*component); });
}

// Gives null when the object is not in the list it should be in. The pointer is moved out before
// the erase, which would otherwise delete the object. `parent` is left as it was.
std::unique_ptr<GameObject> Lifecycle::Detach(GameObject& object) {
    auto& siblings = object.parent ? object.parent->children : Scene().roots;
    for (auto sibling = siblings.begin(); sibling != siblings.end(); ++sibling) {
        if (sibling->get() == &object) {
            std::unique_ptr<GameObject> owned = std::move(*sibling);
            siblings.erase(sibling);
            return owned;
        }
    }
    return nullptr;
}

void Lifecycle::DestroyNow(Component& component) {
    if (component.destroyed || component.owner->destroying)
        return;  // A component of an object on its way out goes with it.
    if (&component == component.owner->transform) {
        LogWarning("the rectangle transform of {} goes only with its object", component.owner->name);
        return;
    }
    // Set before the hooks, so a hook that destroys the component again returns at the first
    // check.
    component.destroyed = true;
    if (component.enableHookRan) {
        component.enableHookRan = false;
        Call(component, "OnDisable", [&component] { component.OnDisable(); });
    }
    // OnDestroy answers Awake: a component whose object was never active gets neither.
    if (component.awoken)
        Call(component, "OnDestroy", [&component] { component.OnDestroy(); });
    // After the hooks, so that a routine started by one of them is stopped too.
    RoutineScheduler::StopAllOf(component);
    Unregister(component, component.serial);
    component.Expire();
    auto& components = component.owner->components;
    for (auto owned = components.begin(); owned != components.end(); ++owned) {
        if (owned->get() == &component) {
            // Kept rather than deleted, since one of the component's own hooks may be what called
            // this and still be running. RunDestruction frees it.
            Scene().destroyedComponents.push_back(std::move(*owned));
            components.erase(owned);
            break;
        }
    }
    component.owner->transform->MarkStructureChanged();
}

namespace {

/// An object and its descendants, parents first, in sibling order.
std::vector<GameObject*> Subtree(GameObject& object) {
    std::vector<GameObject*> stack{&object};
    std::vector<GameObject*> order;
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        order.push_back(current);
        // Pushed last to first, so the first child is popped next. For A with children B and C,
        // and D under B, the result is A, B, D, C.
        for (int index = current->ChildCount() - 1; index >= 0; --index)
            stack.push_back(&current->Child(index));
    }
    return order;
}

}  // namespace

void Lifecycle::DestroyNow(GameObject& object) {
    if (!object.IsAlive() || object.destroying)
        return;
    // The whole subtree at once, so that a hook destroying a part of it again finds it already going.
    for (GameObject* current : Subtree(object)) {
        current->destroying = true;
        current->markedForDestruction = true;
    }
    // The way out runs as for a deactivation first, so that disable hooks see the objects still in place.
    if (object.activeInHierarchy) {
        // Clearing `activeSelf` makes Refresh take the whole subtree down, which runs OnDisable
        // and stops routines. The old value is put back afterwards, so OnDestroy hooks read the
        // object's own setting as it was.
        const bool wasActive = object.activeSelf;
        object.activeSelf = false;
        Refresh(object);
        object.activeSelf = wasActive;
    }
    // Handles this time, as OnDestroy hooks run while the list is walked.
    std::vector<Handle<GameObject>> hooked;
    for (GameObject* current : Subtree(object))
        hooked.emplace_back(*current);
    for (const Handle<GameObject>& current : hooked) {
        // By index and afresh each time: a destroy hook may add components to the object that is going.
        for (size_t index = 0; current && index < current->components.size(); ++index) {
            Component& component = *current->components[index];
            if (component.destroyed)
                continue;
            component.destroyed = true;
            if (component.awoken)
                Call(component, "OnDestroy", [&component] { component.OnDestroy(); });
        }
    }
    // Walked again, since the hooks may have added children; everything below goes out of every list.
    Detail::SceneState& scene = Scene();
    for (GameObject* current : Subtree(object)) {
        current->destroying = true;
        for (const auto& component : current->components) {
            component->destroyed = true;
            RoutineScheduler::StopAllOf(*component);
            Unregister(*component, component->serial);
            component->Expire();
        }
        scene.objectsByName[current->name].erase(current->serial);
        scene.objectsByTag[current->tag].erase(current->serial);
        // Once per object: destroying one with two childless children lowers the count by three.
        --scene.objectCount;
        current->Expire();
    }
    // The layouts that place it lose a child; its own go with it.
    GameObject* parent = object.parent;
    // Only the top object changes owner. Its descendants stay in their parents' lists and are
    // freed along with it.
    if (std::unique_ptr<GameObject> owned = Detach(object))
        scene.destroyedObjects.push_back(std::move(owned));
    // A root has no parent to mark, so every layout is asked to run instead.
    if (parent)
        parent->transform->MarkStructureChanged();
    else
        RectTransform::MarkChanged();
}

void Lifecycle::RunDestruction() {
    Detail::SceneState& scene = Scene();
    const float now = Time().time;
    std::erase_if(scene.delayedDestruction, [now](const Detail::DelayedDestruction& delayed) {
        if (!delayed.object)
            return true;
        // An entry for 5.0 stays while the time is 4.9 and is handed to Destroy at 5.0.
        if (delayed.at > now)
            return false;
        Destroy(delayed.object.Get());
        return true;
    });
    // Destroy hooks may destroy more; go on until nothing is left.
    while (!scene.pendingDestruction.empty() || !scene.pendingComponentDestruction.empty()) {
        // Moved out first, since hooks may add to the queue and a growing vector would break the
        // loop over it. Newly queued entries are taken in the next round. An entry queued twice
        // does no harm: its handle has expired by then, or DestroyNow returns early.
        auto components = std::move(scene.pendingComponentDestruction);
        scene.pendingComponentDestruction.clear();
        for (const Handle<Component>& component : components)
            if (component)
                DestroyNow(*component);
        auto objects = std::move(scene.pendingDestruction);
        scene.pendingDestruction.clear();
        for (const Handle<GameObject>& object : objects)
            if (object)
                DestroyNow(*object);
    }
    // Freed only once every queue is empty, so no hook run above is left with a deleted component
    // or object beneath it.
    scene.destroyedComponents.clear();
    scene.destroyedObjects.clear();
}

}  // namespace Reelplot::Engine
