/*
 * Turns a screen point into the graphics under it by walking the sorted surfaces backwards and,
 * within each, the gathered graphics backwards, so that what is drawn last is tested first. Both
 * public calls share `Hits`, and the single-hit one stops at the first match. A graphic counts
 * once its rectangle, the hit filters from it up to the surface, and its canvas groups have let
 * the point through.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_surfaces.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

// A raycaster that is present but disabled does not count, so switching it off stops the surface
// taking taps.
bool HasRaycaster(const Canvas& canvas) {
    for (const GraphicRaycaster* raycaster : canvas.Object().GetComponents<GraphicRaycaster>())
        if (raycaster->IsEnabled())
            return true;
    return false;
}

/// The graphics of a surface that could take taps, in drawing order.
void GatherTargets(const GameObject& object, const Canvas& surface, std::vector<const Graphic*>& targets) {
    // A nested surface is left to its own turn in `Hits`, where its own raycaster decides.
    if (!object.ActiveInHierarchy() || Detail::StartsOtherSurface(object, surface))
        return;
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsEnabled() && graphic->RaycastTarget()) {
            // One graphic per object is enough: an object with two enabled targets gives a single
            // hit.
            targets.push_back(graphic);
            break;
        }
    // Parents go in before their children, so the backward walk in `Hits` meets children first.
    for (int index = 0; index < object.ChildCount(); ++index)
        GatherTargets(object.Child(index), surface, targets);
}

/// Every hit filter from the graphic's object up to its surface's root must let the point through.
bool PassesFilters(const Graphic& graphic, const Canvas& surface, Vector2 screen) {
    for (const GameObject* object = &graphic.Object(); object; object = object->Parent()) {
        // Graphics are hit filters too, so a parent `Image` with an alpha threshold also narrows
        // its children.
        for (const Component* component : object->GetComponents<Component>()) {
            const auto* filter = dynamic_cast<const HitFilter*>(component);
            if (filter && component->IsEnabled() && !filter->IsRaycastLocationValid(screen))
                return false;
        }
        // The surface's own filters have been asked by now; those above it are not.
        if (object == &surface.Object())
            break;
    }
    return true;
}

std::vector<RaycastResult> Hits(Vector2 screen, bool firstOnly) {
    std::vector<RaycastResult> hits;
    std::vector<Canvas*> surfaces = Detail::SortedSurfaces();
    std::vector<const Graphic*> targets;
    for (auto surface = surfaces.rbegin(); surface != surfaces.rend(); ++surface) {
        if (!HasRaycaster(**surface))
            continue;
        targets.clear();
        GatherTargets((*surface)->Object(), **surface, targets);
        for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
            const Graphic& graphic = **target;
            if (!graphic.Transform().ContainsScreenPoint(screen) || !PassesFilters(graphic, **surface, screen))
                continue;
            if (!CanvasGroup::EffectOn(graphic.Object()).blocksRaycasts)
                continue;
            hits.push_back(
                {Handle<GameObject>(&graphic.Object()), Handle<Graphic>(const_cast<Graphic*>(&graphic)), screen});
            if (firstOnly)
                return hits;
        }
    }
    return hits;
}

}  // namespace

std::vector<RaycastResult> UiRaycast::RaycastAll(Vector2 screen) {
    return Hits(screen, false);
}

RaycastResult UiRaycast::Raycast(Vector2 screen) {
    std::vector<RaycastResult> hits = Hits(screen, true);
    return hits.empty() ? RaycastResult{} : hits.front();
}

}  // namespace Reelplot::Engine
