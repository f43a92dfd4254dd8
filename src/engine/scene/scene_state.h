#pragma once

// The bookkeeping behind objects and scenes, shared by the engine's scene sources. Not for the game.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Reelplot::Engine::Detail {

template <class T>
using BySerial = std::map<std::uint64_t, T*>;

struct DelayedDestruction {
    Handle<GameObject> object;
    float at = 0;
};

struct SceneState {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::uint64_t nextSerial = 1;

    std::unordered_map<std::type_index, BySerial<Component>> componentsByType;
    /// Whether components of an exact type (second) are of a looked-up type (first); filled on first need.
    std::map<std::pair<std::type_index, std::type_index>, bool> conversions;
    std::unordered_map<std::string, BySerial<GameObject>> objectsByName;
    std::unordered_map<std::string, BySerial<GameObject>> objectsByTag;
    int objectCount = 0;

    BySerial<Component> awaitingStart;
    BySerial<Component> updating;
    BySerial<Component> lateUpdating;

    int constructionDepth = 0;
    std::vector<Handle<GameObject>> underConstruction;

    std::vector<Handle<GameObject>> pendingDestruction;
    std::vector<Handle<Component>> pendingComponentDestruction;
    std::vector<DelayedDestruction> delayedDestruction;
    /// What was destroyed this frame, freed at the end of the destruction step.
    std::vector<std::unique_ptr<GameObject>> destroyedObjects;
    std::vector<std::unique_ptr<Component>> destroyedComponents;

    std::unordered_map<std::string, std::function<void()>> scenes;
    std::string activeScene;
    std::optional<std::string> pendingScene;

    std::vector<std::function<void()>> hooksBeforeFirstScene;
    std::vector<std::function<void()>> hooksAfterFirstScene;

    Event<bool> paused;

    bool quitting = false;
    bool tearingDown = false;
    bool hasFocus = true;
};

SceneState& Scene();

}  // namespace Reelplot::Engine::Detail
