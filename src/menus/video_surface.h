#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot::Engine {
class RawImage;
class RectTransform;
}  // namespace Reelplot::Engine

namespace Reelplot {

/// Shows or hides a video shown on `owner`: its container when it has one of its own, else only its picture, so
/// that `owner` itself always stays.
void SetVideoSurfaceShown(GameObject& owner, GameObject* container, Engine::RawImage* display, bool shown);

/// Centres the video's picture on its parent at the screen's size, fitted inside the screen when the video is wider
/// than the screen and covering it otherwise.
Engine::RectTransform& FitVideoToScreen(Engine::RawImage& display, float videoAspectRatio);

}  // namespace Reelplot
