/*
 * Fits a rectangle to its parent's width and centres it there. TryInitRefs finds the target and
 * its parent and keeps both; while either is missing, each refresh looks again and otherwise
 * changes nothing.
 */
#include "player/view/auto_width.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"

namespace Reelplot {

void AutoWidth::Awake() {
    TryInitRefs();
}

void AutoWidth::TryInitRefs() {
    if (rect && parentRect)
        return;
    if (!targetRect)
        targetRect = &Transform();
    if (!targetImage)
        targetImage = GetComponent<Image>();
    rect = targetRect;
    GameObject* parent = rect ? rect->Object().Parent() : nullptr;
    parentRect = parent ? &parent->Transform() : nullptr;
}

float AutoWidth::GetAspectRatio() const {
    if (aspectRatio > 0)
        return aspectRatio;
    const Image* image = targetImage.Get();
    if (image && image->GetSprite()) {
        const Vector2 size = image->GetSprite().Size();
        if (size.y > 0)
            return size.x / size.y;
    }
    return 0;
}

void AutoWidth::RefreshSizeAndCenter() {
    TryInitRefs();
    if (!rect || !parentRect)
        return;
    const float ratio = GetAspectRatio();
    const float width = parentRect->Rect().width;
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // A parent 800 wide with a ratio of 1.6 gives 800 by 500. An unknown ratio, reported as 0,
    // gives a square and avoids dividing by zero.
    rect->SetSizeDelta({width, width / (ratio > 0 ? ratio : 1)});
    rect->SetAnchoredPosition({0, 0});
}

}  // namespace Reelplot
