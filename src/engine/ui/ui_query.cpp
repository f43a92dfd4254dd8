/*
 * Finds what shows on screen by walking the surfaces and their objects as drawing does.
 * VisitVisible starts one Walk per sorted surface with the whole screen as clip; Walk narrows the
 * clip and multiplies the alpha on the way down, and objects left with some alpha and some area
 * reach the visitor. The text, button, name and area queries are visitors over that walk, so they
 * share its order, and a search runs to the end even after a match. HitTest asks the raycaster
 * instead.
 */
#include "engine/ui/ui_query.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_surfaces.h"

#include <algorithm>
#include <functional>

namespace Reelplot::Engine {
namespace {

// Takes the upright box around the four corners, so a rotated object gets an area larger than
// itself.
Rect ScreenBounds(const RectTransform& transform) {
    const auto corners = transform.ScreenCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const Vector2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// With Y up, Bottom() of a Rect (its far edge in y) serves as the upper edge here. Spans 0 to 100
// and 80 to 200 meet in 80 to 100, width 20; spans that do not meet give width 0, not a negative
// one.
Rect Intersect(const Rect& first, const Rect& second) {
    const float left = std::max(first.x, second.x), bottom = std::max(first.y, second.y);
    const float right = std::min(first.Right(), second.Right()), top = std::min(first.Bottom(), second.Bottom());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

bool IsEmpty(const Rect& rect) {
    // Asking for both sides to be positive and negating that makes a NaN size count as empty too.
    return !(rect.width > 0 && rect.height > 0);
}

// One object as the walk meets it, with its area already cut by the clips above it.
struct Seen {
    const GameObject* object;
    /// Screen pixels, Y up: `y` is the bottom.
    Rect area;
    // The groups' fading times the colour alpha of the object's own graphic, when it has an
    // enabled one.
    float alpha;
};

const Graphic* EnabledGraphic(const GameObject& object) {
    for (const Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsEnabled())
            return graphic;
    return nullptr;
}

/// Walks what is drawn, as drawing does, with the clip and the fading of each object.
void Walk(const GameObject& object, const Canvas& surface, Rect clip, float alpha,
          const std::function<void(const Seen&)>& visit) {
    if (!object.ActiveInHierarchy() || Detail::StartsOtherSurface(object, surface))
        return;
    // Under an inherited 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores its parents.
    for (const CanvasGroup* group : object.GetComponents<CanvasGroup>())
        if (group->IsEnabled())
            alpha = (group->IgnoreParentGroups() ? 1 : alpha) * group->Alpha();
    // This ends the whole subtree, even for a child whose group ignores its parents, just as
    // DrawSubtree does.
    if (!(alpha > 0))
        return;
    const Graphic* graphic = EnabledGraphic(object);
    // The graphic's own colour counts for this object only. Children inherit `alpha`, so a panel
    // with a transparent colour can still hold visible children.
    const float drawn = graphic ? alpha * graphic->DrawnColor().a : alpha;
    // Reported before its own masks narrow the clip: they cut its children, not the object itself.
    visit({&object, Intersect(ScreenBounds(object.Transform()), clip), drawn});
    for (const Component* component : object.GetComponents<Component>()) {
        // A Mask needs an enabled graphic to give it a shape, and here it narrows the clip to the
        // object's bounds. An inverted one leaves the clip as it was.
        const bool clips =
            (dynamic_cast<const RectMask2D*>(component) ||
             (dynamic_cast<const Mask*>(component) && graphic && !static_cast<const Mask*>(component)->Inverted())) &&
            component->IsEnabled();
        if (clips)
            clip = Intersect(clip, ScreenBounds(object.Transform()));
    }
    if (IsEmpty(clip))
        return;
    for (int index = 0; index < object.ChildCount(); ++index)
        Walk(object.Child(index), surface, clip, alpha, visit);
}

void VisitVisible(const std::function<void(const Seen&)>& visit) {
    const ScreenSize screen = Screen();
    const Rect whole{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (const Canvas* surface : Detail::SortedSurfaces()) {
        const GameObject& root = surface->Object();
        // The walk of the outer surface stops at a nested one, so the fading of the groups above
        // has to be fetched here.
        const float alpha = root.Parent() ? CanvasGroup::EffectOn(*root.Parent()).alpha : 1;
        Walk(root, *surface, whole, alpha, [&visit](const Seen& seen) {
            if (seen.alpha > 0 && !IsEmpty(seen.area))
                visit(seen);
        });
    }
}

const Text* EnabledText(const GameObject& object) {
    for (const Text* text : object.GetComponents<Text>())
        if (text->IsEnabled())
            return text;
    return nullptr;
}

Vector2 Fraction(Vector2 screen) {
    const ScreenSize size = Screen();
    // Flips Y to count from the top: on a 1000 by 500 screen, (250, 400) becomes (0.25, 0.2). The
    // lower limit of 1 avoids dividing by zero when the screen has no size.
    return {screen.x / std::max(1.0f, static_cast<float>(size.width)),
            1 - screen.y / std::max(1.0f, static_cast<float>(size.height))};
}

}  // namespace

std::vector<std::string> UiQuery::VisibleTexts() {
    std::vector<std::string> texts;
    VisitVisible([&texts](const Seen& seen) {
        if (const Text* text = EnabledText(*seen.object))
            if (std::string shown = text->VisibleText(); !shown.empty())
                texts.push_back(std::move(shown));
    });
    return texts;
}

std::vector<VisibleButton> UiQuery::VisibleButtons() {
    std::vector<VisibleButton> buttons;
    VisitVisible([&buttons](const Seen& seen) {
        const Button* button = seen.object->GetComponent<Button>();
        if (!button || !button->IsEnabled())
            return;
        const Text* label = seen.object->GetComponentInChildren<Text>();
        // A tap goes to the top-most graphic under it, then up to the first object that handles a click.
        const GameObject* reached = ExecuteEvents::GetEventHandler<PointerClickHandler>(HitTest(seen.area.Center()));
        // Position and reach both use the centre of the clipped area, so a button half scrolled
        // out is judged within the part that shows. A button that is not interactable is still
        // listed, marked as such.
        buttons.push_back({seen.object->Name(), label ? label->VisibleText() : std::string(), button->IsInteractable(),
                           Fraction(seen.area.Center()), reached == seen.object,
                           Handle<GameObject>(const_cast<GameObject*>(seen.object))});
    });
    return buttons;
}

GameObject* UiQuery::FindVisibleText(std::string_view wanted) {
    const GameObject* exact = nullptr;
    const GameObject* containing = nullptr;
    VisitVisible([&](const Seen& seen) {
        // An exact match ends the comparing, but it may come after a partial one: for "Play", an
        // earlier "Play again" is returned only when no visible text is exactly "Play".
        const Text* text = exact ? nullptr : EnabledText(*seen.object);
        if (!text)
            return;
        const std::string shown = text->VisibleText();
        if (shown == wanted)
            exact = seen.object;
        else if (!containing && !wanted.empty() && shown.find(wanted) != std::string::npos)
            containing = seen.object;
    });
    return const_cast<GameObject*>(exact ? exact : containing);
}

GameObject* UiQuery::FindVisibleByName(std::string_view name) {
    const GameObject* found = nullptr;
    VisitVisible([&](const Seen& seen) {
        // With duplicate names the first in walk order wins, which is the one on the lowest
        // surface.
        if (!found && seen.object->Name() == name)
            found = seen.object;
    });
    return const_cast<GameObject*>(found);
}

Rect UiQuery::VisibleArea(const GameObject& object) {
    Rect area;
    VisitVisible([&](const Seen& seen) {
        if (seen.object == &object)
            area = seen.area;
    });
    return area;
}

GameObject* UiQuery::HitTest(Vector2 screen) {
    return UiRaycast::Raycast(screen).object.Get();
}

}  // namespace Reelplot::Engine
