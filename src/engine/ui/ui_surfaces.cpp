/*
 * Puts the registered canvases in order, bottom first, and tells a walk where one surface ends and
 * another begins. SortedSurfaces compares canvases by sort order and then by the HierarchyPath
 * built for each; StartsOtherSurface makes a walk stop at a nested surface.
 */
#include "engine/ui/ui_surfaces.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_state.h"

#include <algorithm>

namespace Reelplot::Engine::Detail {
namespace {

/// The place of an object in the hierarchy: the root's index among the roots, then each sibling index down to it.
std::vector<int> HierarchyPath(const GameObject& object, const std::vector<GameObject*>& roots) {
    // Collected from the object upwards and then reversed: the first child of the third child of
    // the second root gives {1, 2, 0}.
    std::vector<int> path;
    const GameObject* current = &object;
    for (; current->Parent(); current = current->Parent())
        path.push_back(current->SiblingIndex());
    // A root missing from the list gets the index just past the last one, and so sorts after the
    // others.
    const auto root = std::find(roots.begin(), roots.end(), current);
    path.push_back(static_cast<int>(root - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Canvas*> SortedSurfaces() {
    struct Entry {
        Canvas* canvas;
        std::vector<int> path;
    };
    std::vector<Entry> entries;
    const std::vector<GameObject*> roots = SceneObjects::Roots();
    // A handle whose canvas is gone gives null and is skipped.
    for (const Handle<Canvas>& handle : Ui().canvases)
        if (Canvas* canvas = handle.Get(); canvas && canvas->IsActiveAndEnabled() && canvas->IsSurface())
            entries.push_back({canvas, HierarchyPath(canvas->Object(), roots)});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& left, const Entry& right) {
        if (left.canvas->SortOrder() != right.canvas->SortOrder())
            return left.canvas->SortOrder() < right.canvas->SortOrder();
        // Paths compare number by number, and a shorter one comes before its extensions: {0, 2},
        // {0, 2, 1}, {1}. At equal sort order a nested canvas therefore lies above the one it sits
        // in.
        return left.path < right.path;
    });
    std::vector<Canvas*> surfaces;
    surfaces.reserve(entries.size());
    for (const Entry& entry : entries)
        surfaces.push_back(entry.canvas);
    return surfaces;
}

bool StartsOtherSurface(const GameObject& object, const Canvas& surface) {
    // The surface's own root may override sorting as well; without this check a walk would stop at
    // its first object.
    if (&object == &surface.Object())
        return false;
    for (const Canvas* canvas : object.GetComponents<Canvas>())
        if (canvas->IsEnabled() && canvas->OverrideSorting())
            return true;
    return false;
}

}  // namespace Reelplot::Engine::Detail
