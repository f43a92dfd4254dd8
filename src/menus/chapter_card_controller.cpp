/*
 * Copies the viewport's width and height to the tile once, in Start, which relies on Awake having
 * filled in the tile's own rectangle.
 */
#include "menus/chapter_card_controller.h"

#include "engine/scene/rect_transform.h"

namespace Reelplot {

void ChapterCardController::Awake() {
    if (!self)
        self = Transform();
}

void ChapterCardController::Start() {
    // Looked up only when not set; if either ancestor is missing, the tile keeps its size.
    if (!view)
        if (GameObject* parent = Object().Parent())
            if (GameObject* grandparent = parent->Parent())
                view = grandparent->Transform();
    Engine::RectTransform* tile = self.Get();
    const Engine::RectTransform* viewport = view.Get();
    if (!tile || !viewport)
        return;
    const Engine::RectTransform::Area area = viewport->Rect();
    tile->SetSizeWithCurrentAnchors(0, area.width);
    tile->SetSizeWithCurrentAnchors(1, area.height);
}

}  // namespace Reelplot
