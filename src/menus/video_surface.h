#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot::Engine {
class RawImage;
}

namespace Reelplot {

/// Shows or hides a video shown on `owner`: its container when it has one of its own, else only its picture, so
/// that `owner` itself always stays.
void SetVideoSurfaceShown(GameObject& owner, GameObject* container, Engine::RawImage* display, bool shown);

}  // namespace Reelplot
