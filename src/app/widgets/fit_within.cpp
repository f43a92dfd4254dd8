/*
 * Works the scale out anew each frame from the unscaled size, so the window grows back once its
 * parent has room.
 */
#include "app/widgets/fit_within.h"

#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"

#include <algorithm>

namespace Reelplot {

using namespace Engine;

void FitWithin::LateUpdate() {
    const GameObject* parent = Object().Parent();
    if (!parent)
        return;
    RectTransform& own = Transform();
    const Vector2 size = own.SizeDelta();
    const RectTransform::Area room = parent->Transform().Rect();
    if (size.x <= 0 || size.y <= 0)
        return;
    // In a 1000 by 600 parent with margin 24, a 1200 by 500 window gets min(1, 952/1200, 552/500),
    // about 0.79.
    const float scale = std::min({1.0f, (room.width - 2 * margin) / size.x, (room.height - 2 * margin) / size.y});
    if (scale > 0 && own.LocalScale() != Vector2{scale, scale})
        own.SetLocalScale({scale, scale});
}

}  // namespace Reelplot
