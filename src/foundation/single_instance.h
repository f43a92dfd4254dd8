#pragma once

#include "engine/base/handle.h"
#include "engine/base/run_state.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

#include <string>

namespace Reelplot {

/// The one registered instance of a manager component `T`, as its static `Instance` reaches it. Managers differ in
/// what they do without one (find it in the scene, create it, or only warn); these are the pieces they use.
template <class T>
class SingleInstance {
public:
    /// The registered instance, or null once it is gone.
    static T* Registered() { return Slot().instance.Get(); }

    /// Registers `candidate` unless another instance is registered. True when `candidate` is (now) the instance; a
    /// manager that gets false destroys its own object.
    static bool Register(T& candidate) {
        T* current = Registered();
        if (current && current != &candidate)
            return false;
        Slot().instance = &candidate;
        return true;
    }

    static void Unregister(const T& candidate) {
        if (Registered() == &candidate)
            Slot().instance = nullptr;
    }

    /// The registered instance, else the first active one in the scene, which is then registered.
    static T* Find() {
        if (T* current = Registered())
            return current;
        if (T* found = FindObjectOfType<T>()) {
            Slot().instance = found;
            return found;
        }
        return nullptr;
    }

    /// Found, else made on a new object of that name that outlives scene loads. Null while the game quits, so that
    /// nothing is made again during teardown.
    static T* FindOrCreate(const std::string& objectName) {
        if (T* found = Find())
            return found;
        if (Application::IsQuitting())
            return nullptr;
        GameObject& object = GameObject::Create(objectName);
        DontDestroyOnLoad(object);
        T& created = object.AddComponent<T>();
        Slot().instance = &created;
        return &created;
    }

private:
    struct State {
        Handle<T> instance;
    };
    static State& Slot() { return RunState<State>(); }
};

}  // namespace Reelplot
