#pragma once

#include "engine/base/handle.h"
#include "engine/scene/routine.h"

#include <vector>

namespace Reelplot::Engine {

class GameObject;
class RectTransform;

/// A piece of behaviour on an object. The engine calls its hooks: `Awake` and `OnEnable` inside the call that adds
/// it or activates its object (or once an inactive parent is activated), `Start` before its first `Update`, and
/// `OnDisable`/`OnDestroy` on the way out. Override the hooks you need; every one may deactivate its own object.
class Component : public Tracked {
public:
    Component() = default;
    virtual ~Component();

    GameObject& Object() const { return *owner; }
    RectTransform& Transform() const;

    /// A disabled component gets no updates; its routines run on, as they stop only with the object.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable);
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine) { return RoutineScheduler::Start(*this, std::move(routine)); }
    void StopRoutine(const RoutineHandle& routine) { RoutineScheduler::Stop(routine); }
    void StopAllRoutines() { RoutineScheduler::StopAllOf(*this); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The hooks. They are public so that any component's can be reached, but only the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updateIsEmpty = true; }
    virtual void LateUpdate() { lateUpdateIsEmpty = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* owner = nullptr;
    std::uint64_t serial = 0;
    bool enabled = true;
    bool awoken = false;
    bool enableHookRan = false;
    bool started = false;
    bool destroyed = false;
    // Set by the default hooks, so that components without an update cost nothing per frame.
    bool updateIsEmpty = false;
    bool lateUpdateIsEmpty = false;
};

}  // namespace Reelplot::Engine

#include "engine/scene/game_object.h"

namespace Reelplot::Engine {

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace Reelplot::Engine
