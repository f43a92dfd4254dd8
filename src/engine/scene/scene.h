#pragma once

#include "engine/scene/event.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace Reelplot::Engine {

/// The objects of the running scene, and their look-ups by type. Every look-up has a defined order, the order in
/// which the components were added, and finds components whose creation hook has not run yet.
class SceneObjects {
public:
    using Matches = bool (*)(const Component&);

    /// Components for which `matches` holds: all, or only those of objects active in the scene.
    static std::vector<Component*> FindAll(const std::type_info& type, Matches matches, bool includeInactive,
                                           bool firstOnly);
    /// Objects at the root of the scene, persistent ones included, in creation order.
    static std::vector<GameObject*> Roots();
    /// Objects and components alive now, for the driver's live figures.
    static int ObjectCount();
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    const auto found = SceneObjects::FindAll(
        typeid(T), [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
        includeInactive, true);
    return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    const auto found = SceneObjects::FindAll(
        typeid(T), [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; },
        includeInactive, false);
    std::vector<T*> typed;
    typed.reserve(found.size());
    for (Component* component : found)
        typed.push_back(dynamic_cast<T*>(component));
    return typed;
}

/// Scenes by name. A scene is a function that builds its objects; loading one replaces every object that is not
/// persistent. The game registers its scenes at start.
class SceneManager {
public:
    static void Register(std::string name, std::function<void()> build);
    /// Loads at the end of this frame, as the frame's destruction step runs.
    static void Load(std::string name);
    static void ReloadActive();
    static const std::string& ActiveSceneName();
    /// Loads a pending scene now. The frame loop calls this.
    static void LoadPending();
};

/// Application-wide notices. Focus and pause reach every active component; quit comes before the scene is torn down,
/// and once it has begun, `IsQuitting` tells managers not to create themselves again.
class Application {
public:
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
    static void SendQuit();
    static bool IsQuitting();
    static bool HasFocus();
    /// Raised after the components have heard of a pause, for the engine's own services.
    static Event<bool>& Paused();
    /// Destroys every object, persistent ones too, as a run ends, sending quit first if nobody has. Objects that
    /// destroy hooks make meanwhile stay inactive, run no hooks, and go as well.
    static void TearDown();

    /// Entry points that run once a run: before the first scene is built, and after it has come up.
    static void AddStartHook(bool afterFirstScene, std::function<void()> hook);
    /// Loads the first scene now, with the start hooks around it.
    static void StartFirstScene(const std::string& name);
};

}  // namespace Reelplot::Engine
