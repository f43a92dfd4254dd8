#include "ui/common/mask_changed_to_child.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

namespace Reelplot {

void MaskChangedToChild::Awake() {
    Childs.clear();
    for (RectTransform* rect : Object().GetComponentsInChildren<RectTransform>())
        Childs.emplace_back(rect);
}

void MaskChangedToChild::OnEnable() {
    ResizeChildren();
}

/// The rectangle's size is watched once a frame, after the updates that may change it.
void MaskChangedToChild::LateUpdate() {
    if (Transform().Rect().Size() != lastSize)
        ResizeChildren();
}

void MaskChangedToChild::ResizeChildren() {
    lastSize = Transform().Rect().Size();
    const Vector2 size = Transform().SizeDelta();
    for (const Handle<RectTransform>& child : Childs)
        if (RectTransform* rect = child.Get())
            rect->SetSizeDelta(size);
}

}  // namespace Reelplot
