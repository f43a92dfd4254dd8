#include "ui/common/free_gap.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "ui/common/toast_keep_out.h"

#include <algorithm>
#include <optional>

namespace Reelplot {

namespace {

int LayerOf(const GameObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>(true);
    return canvas ? canvas->RootCanvas().SortOrder() : 0;
}

/// Whether the area shows with nothing of another screen over it: the top-most graphic at its centre belongs to what
/// holds the area (its own, a sibling's, or one it lies on), not to a page or a window opened over them. What is drawn
/// over the passing box as well does not count: an ad that pays out as it closes leaves the toasts and the area
/// together. Nor does what is drawn under the area: a popup that takes no taps lies over whatever the point finds.
bool Uncovered(const GameObject& area, int passingLayer) {
    const GameObject* holder = area.Parent() ? area.Parent() : &area;
    const int areaLayer = LayerOf(area);
    for (const RaycastResult& hit : UiRaycast::RaycastAll(area.Transform().ScreenCenter())) {
        const GameObject* top = hit.object.Get();
        if (!top)
            continue;
        const int hitLayer = LayerOf(*top);
        if (hitLayer > passingLayer || hitLayer < areaLayer)
            continue;
        return top == holder || top->IsChildOf(*holder) || holder->IsChildOf(*top);
    }
    return true;
}

/// Whether a marked area is on show: a popup waiting in its line is there, invisible.
bool Shown(const GameObject& area) {
    const CanvasGroup* group = area.GetComponent<CanvasGroup>();
    return !group || group->Alpha() > 0;
}

/// Whether the boxes lie closer than `reach`; a hundredth of a pixel is what rounding leaves of a gap kept.
bool Meet(const ScreenBox& a, const ScreenBox& b, float reach) {
    reach -= 0.01f;
    return a.left < b.right + reach && b.left < a.right + reach && a.bottom < b.top + reach && b.bottom < a.top + reach;
}

/// A stretch of the screen's height, in pixels.
struct Band {
    float bottom, top;
};

/// What is left of the screen's height between the taken boxes, from the bottom up.
std::vector<Band> FreeBands(const std::vector<ScreenBox>& taken, float screenHeight) {
    std::vector<Band> bands;
    for (const ScreenBox& box : taken)
        bands.push_back({box.bottom, box.top});
    std::ranges::sort(bands, {}, &Band::bottom);
    std::vector<Band> free;
    float from = 0;
    for (const Band& band : bands) {
        if (band.bottom > from)
            free.push_back({from, std::min(band.bottom, screenHeight)});
        from = std::max(from, band.top);
    }
    if (from < screenHeight)
        free.push_back({from, screenHeight});
    return free;
}

}  // namespace

ScreenBox ScreenBoxOf(const RectTransform& transform) {
    const auto corners = transform.ScreenCorners();
    ScreenBox box{corners[0].x, corners[0].x, corners[0].y, corners[0].y};
    for (const Vector2& corner : corners) {
        box.left = std::min(box.left, corner.x);
        box.right = std::max(box.right, corner.x);
        box.bottom = std::min(box.bottom, corner.y);
        box.top = std::max(box.top, corner.y);
    }
    return box;
}

std::optional<float> RiseIntoFreeGap(const PassingBox& passing, std::vector<ScreenBox> taken) {
    const ScreenBox& own = passing.box;
    const std::size_t givenTaken = taken.size();
    for (const ToastKeepOut* area : FindObjectsOfType<ToastKeepOut>()) {
        const GameObject& marked = area->Object();
        if (passing.object && (&marked == passing.object || marked.IsChildOf(*passing.object)))
            continue;
        if (!Shown(marked))
            continue;
        const ScreenBox box = area->restingBox ? *area->restingBox : ScreenBoxOf(area->Transform());
        // Only what lies across the box's width counts: a toast is as wide as its message.
        if (box.right + passing.gap > own.left && box.left - passing.gap < own.right &&
            Uncovered(marked, passing.layerOrder))
            taken.push_back(box);
    }
    // The box stays where it is with nothing under it nor under the way it rises. Off the screen it stays too, where
    // nothing of the screen's to keep readable lies across it: a stack of toasts grows as it grows.
    const float screenHeight = static_cast<float>(Screen().height);
    ScreenBox path = own;
    path.top += passing.rise;
    const bool onScreen = own.bottom >= 0 && own.top <= screenHeight;
    if ((onScreen || taken.size() == givenTaken) &&
        std::ranges::none_of(taken, [&](const ScreenBox& box) { return Meet(path, box, passing.gap); }))
        return 0.0f;
    // In each gap that holds it, the box keeps its distance from what is around it, or as much of it as the gap
    // leaves: a window that fills all but a strip of a wide screen still has a toast's room under it.
    const float height = own.top - own.bottom;
    std::optional<float> below, above;
    for (const Band& band : FreeBands(taken, screenHeight)) {
        const float rise = band.top >= screenHeight ? 0 : passing.rise;
        const float room = band.top - band.bottom - height - rise;
        if (room < 0)
            continue;
        const float margin = std::min(passing.gap, room / 2);
        const float lowest = band.bottom + margin;
        const float highest = band.top - margin - rise - height;
        if (lowest <= own.bottom)
            below = std::min(own.bottom, highest);  // The bands go up the screen: the last one found is the nearest.
        else if (!above)
            above = lowest;
    }
    const std::optional<float> free = below ? below : above;
    if (!free)
        return std::nullopt;
    return *free - own.bottom;
}

bool RestInAFreeGap(RectTransform& transform, float gap, float rise) {
    const GameObject* parent = transform.Object().Parent();
    const float pixelsPerUnit = parent ? parent->Transform().LocalToScreen().d : 1;
    if (pixelsPerUnit <= 0)
        return true;
    const PassingBox passing{ScreenBoxOf(transform), &transform.Object(), LayerOf(transform.Object()),
                             gap * pixelsPerUnit, rise * pixelsPerUnit};
    const std::optional<float> shift = RiseIntoFreeGap(passing, {});
    if (shift && *shift != 0)
        transform.SetAnchoredPosition(transform.AnchoredPosition() + Vector2{0, *shift / pixelsPerUnit});
    // What it marks to keep readable is kept where it rests, with the way it rises, however it comes in.
    std::vector<ToastKeepOut*> marks = transform.Object().GetComponentsInChildren<ToastKeepOut>(true);
    for (ToastKeepOut* mark : marks) {
        ScreenBox box = ScreenBoxOf(mark->Transform());
        box.top += passing.rise;
        mark->restingBox = box;
    }
    return shift.has_value();
}

}  // namespace Reelplot
