#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace Reelplot {

/// Put on a choice button by its press animation, which fades it out and may swap its sprite: what the button looked
/// like before, so that it can be shown again when it is offered again.
class PressedChoiceButton : public Component {
public:
    Sprite originalSprite;
    bool spriteSwapped = false;
};

}  // namespace Reelplot
