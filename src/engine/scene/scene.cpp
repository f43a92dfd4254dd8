/*
 * Finds components by type, switches scenes and sends application-wide notices, all on the
 * SceneState that Scene() returns. A scene is registered as a build function; Load only notes its
 * name, and LoadPending later destroys the roots that are not persistent and runs the function.
 * StartFirstScene does both at once, between the start hooks. TearDown sends quit, destroys the
 * roots in passes and ends the routines last.
 */
#include "engine/scene/scene.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_state.h"

#include <algorithm>

namespace Reelplot::Engine {

using Detail::Scene;

// Collects from one bucket per exact type, then restores the order of adding by serial. With
// buckets holding serials 4, 9 and 2, 7, a `firstOnly` search collects 4 and 2 and returns 2,
// provided these pass the activity test.
std::vector<Component*> SceneObjects::FindAll(const std::type_info& type, Matches matches, bool includeInactive,
                                              bool firstOnly) {
    Detail::SceneState& scene = Scene();
    const std::type_index wanted(type);
    std::vector<Component*> found;
    for (auto& [exactType, components] : scene.componentsByType) {
        if (components.empty())
            continue;
        // Whether an exact type is of the wanted type does not change, so `matches` is asked once
        // per pair, on the bucket's first component.
        auto [conversion, isNew] = scene.conversions.try_emplace({wanted, exactType}, false);
        if (isNew)
            conversion->second = matches(*components.begin()->second);
        if (!conversion->second)
            continue;
        for (const auto& [serial, component] : components) {
            if (includeInactive || component->Object().ActiveInHierarchy()) {
                found.push_back(component);
                if (firstOnly)
                    break;  // The earliest of this type; the earliest of all types is picked below.
            }
        }
    }
    const auto bySerial = [](const Component* left, const Component* right) {
        return Lifecycle::SerialOf(*left) < Lifecycle::SerialOf(*right);
    };
    if (firstOnly && found.size() > 1) {
        Component* first = *std::min_element(found.begin(), found.end(), bySerial);
        return {first};
    }
    std::sort(found.begin(), found.end(), bySerial);
    return found;
}

std::vector<GameObject*> SceneObjects::Roots() {
    std::vector<GameObject*> roots;
    for (const auto& root : Scene().roots)
        roots.push_back(root.get());
    return roots;
}

int SceneObjects::ObjectCount() {
    const Detail::SceneState* scene = ExistingRunState<Detail::SceneState>();
    return scene ? scene->objectCount : 0;
}

void SceneManager::Register(std::string name, std::function<void()> build) {
    Scene().scenes[std::move(name)] = std::move(build);
}

void SceneManager::Load(std::string name) {
    Detail::SceneState& scene = Scene();
    // An unknown name leaves an earlier request in place; a known one replaces it.
    if (!scene.scenes.contains(name)) {
        LogError("no scene named {}", name);
        return;
    }
    scene.pendingScene = std::move(name);
}

void SceneManager::ReloadActive() {
    Load(Scene().activeScene);
}

const std::string& SceneManager::ActiveSceneName() {
    return Scene().activeScene;
}

void SceneManager::LoadPending() {
    Detail::SceneState& scene = Scene();
    if (!scene.pendingScene)
        return;
    // Taken out and cleared before anything is destroyed or built, so a Load made by that code
    // stands as a new request.
    const std::string name = std::move(*scene.pendingScene);
    scene.pendingScene.reset();

    // Collected as handles first, so that destruction can change the root list and a root already
    // gone is skipped.
    std::vector<Handle<GameObject>> leaving;
    for (const auto& root : scene.roots)
        if (!root->IsPersistent())
            leaving.emplace_back(*root);
    for (const Handle<GameObject>& root : leaving)
        if (root)
            Lifecycle::DestroyNow(*root);
    scene.destroyedComponents.clear();
    scene.destroyedObjects.clear();

    // Set before the build, so build code that asks for the active scene gets the new name.
    scene.activeScene = name;
    // A copy, so the running function survives if its name is registered again meanwhile.
    const std::function<void()> build = scene.scenes.at(name);
    ConstructionScope construction;
    build();
}

void Application::SendFocus(bool hasFocus) {
    // Set before the broadcast, so a handler that reads HasFocus gets the new value.
    Scene().hasFocus = hasFocus;
    Lifecycle::Broadcast("OnApplicationFocus",
                         [hasFocus](Component& component) { component.OnApplicationFocus(hasFocus); });
}

void Application::SendPause(bool paused) {
    Lifecycle::Broadcast("OnApplicationPause",
                         [paused](Component& component) { component.OnApplicationPause(paused); });
    Scene().paused.Raise(paused);
}

Event<bool>& Application::Paused() {
    return Scene().paused;
}

void Application::SendQuit() {
    Detail::SceneState& scene = Scene();
    if (scene.quitting)
        return;
    // Set first, so IsQuitting is already true in the handlers and a second call from them returns
    // at once.
    scene.quitting = true;
    Lifecycle::Broadcast("OnApplicationQuit", [](Component& component) { component.OnApplicationQuit(); });
}

bool Application::IsQuitting() {
    const Detail::SceneState* scene = ExistingRunState<Detail::SceneState>();
    return scene && scene->quitting;
}

bool Application::HasFocus() {
    return Scene().hasFocus;
}

void Application::AddStartHook(bool afterFirstScene, std::function<void()> hook) {
    Detail::SceneState& scene = Scene();
    (afterFirstScene ? scene.hooksAfterFirstScene : scene.hooksBeforeFirstScene).push_back(std::move(hook));
}

void Application::StartFirstScene(const std::string& name) {
    Detail::SceneState& scene = Scene();
    for (const auto& hook : scene.hooksBeforeFirstScene)
        hook();
    SceneManager::Load(name);
    SceneManager::LoadPending();
    for (const auto& hook : scene.hooksAfterFirstScene)
        hook();
}

void Application::TearDown() {
    SendQuit();  // Quit is heard before anything goes, whoever ends the run.
    Detail::SceneState& scene = Scene();
    scene.tearingDown = true;
    // Until none is left: what destroy hooks make now stays inactive and goes in the next pass, running no hooks.
    for (bool destroyedAny = true; destroyedAny && !scene.roots.empty();) {
        std::vector<Handle<GameObject>> roots;
        for (const auto& root : scene.roots)
            roots.emplace_back(*root);
        destroyedAny = false;
        for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
            if (*root) {
                Lifecycle::DestroyNow(**root);
                // The handle is empty once the object has gone. A pass that removes nothing ends
                // the loop, so an object that survives cannot keep it going forever.
                destroyedAny = destroyedAny || !*root;
            }
        }
    }
    scene.pendingDestruction.clear();
    scene.pendingComponentDestruction.clear();
    scene.delayedDestruction.clear();
    scene.destroyedComponents.clear();
    scene.destroyedObjects.clear();
    // The scheduler alone destroys the frames of started routines, so any still listed go here.
    RoutineScheduler::Clear();
}

}  // namespace Reelplot::Engine
