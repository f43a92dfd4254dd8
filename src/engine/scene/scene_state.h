#pragma once

// The bookkeeping behind objects and scenes, shared by the engine's scene sources. Not for the game.

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"

#include <algorithm>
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

/// The components whose per-frame hook may do something, in the order they were added (their serials rise). It is
/// walked twice a frame over the whole scene, most of which is hidden, so it is a vector rather than a tree; taking a
/// component out leaves a gap, closed at the next walk.
class FrameHookList {
public:
    void Add(std::uint64_t serial, Component& component);
    void Remove(std::uint64_t serial);
    /// Those in the list for which `due` holds, in order.
    template <class Due>
    std::vector<Handle<Component>> Collect(Due due) {
        if (gaps > 0) {
            std::erase_if(entries, [](const Entry& entry) { return !entry.component; });
            gaps = 0;
        }
        std::vector<Handle<Component>> found;
        found.reserve(entries.size());
        for (const Entry& entry : entries)
            if (due(*entry.component))
                found.emplace_back(entry.component);
        return found;
    }

private:
    struct Entry {
        std::uint64_t serial;
        Component* component;
    };
    std::vector<Entry> entries;
    size_t gaps = 0;
};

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
    FrameHookList updating;
    FrameHookList lateUpdating;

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
