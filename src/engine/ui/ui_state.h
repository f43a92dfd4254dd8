#pragma once

// The UI's bookkeeping, shared by the sources of the UI. Not for the game.

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

namespace Reelplot::Engine {
class Canvas;
class Renderer;
}  // namespace Reelplot::Engine

namespace Reelplot::Engine::Detail {

struct UiState {
    UiState();

    /// Bumped by every change that shows and is not a move (a colour, a sprite, a text).
    std::uint64_t contentVersion = 1;
    /// What the screen showed when it was last drawn.
    std::uint64_t drawnTransforms = 0;
    std::uint64_t drawnContent = 0;
    int drawCount = 0;

    /// Whether something asked for every layout to run.
    bool layoutRequested = true;
    bool inLayout = false;

    std::vector<Handle<Canvas>> canvases;
    std::vector<Handle<Component>> layoutControllers;

    /// The screen's renderer when a window is attached, and how to show what was drawn.
    Renderer* screenRenderer = nullptr;
    std::function<void()> present;
    Color clearColor{0, 0, 0, 1};
};

UiState& Ui();
void MarkContentChanged();
void MarkLayoutChanged();

/// Adds or removes a handle in a registry, keeping its order.
template <class T>
void Register(std::vector<Handle<T>>& registry, T& item) {
    for (const Handle<T>& present : registry)
        if (present.Get() == &item)
            return;
    registry.emplace_back(item);
}

template <class T>
void Unregister(std::vector<Handle<T>>& registry, const T& item) {
    std::erase_if(registry, [&item](const Handle<T>& present) { return !present || present.Get() == &item; });
}

/// The layout step: canvases over the screen, then the layouts, when something moved or asked for it.
void RunLayoutStep();
void PlaceCanvases();
/// Runs every active layout now.
void RunLayouts();

/// The layouts that a frame's changes concern: those on the objects themselves, and all in the subtrees.
struct LayoutScope {
    std::unordered_set<const GameObject*> objects;
    std::unordered_set<const GameObject*> subtrees;
};
LayoutScope ScopeOf(const RectTransform::Changes& changes);
/// Runs the active layouts within the scope now, if it holds any.
void RunLayouts(const LayoutScope& scope);
/// The draw step.
void RunDrawStep();
/// The input step's share of the UI: pointer and keyboard events to their handlers.
void RunEventStep();

}  // namespace Reelplot::Engine::Detail
