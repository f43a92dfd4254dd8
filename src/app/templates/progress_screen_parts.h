#pragma once

#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot::Engine {
class Button;
class RectTransform;
}  // namespace Reelplot::Engine

/// What the full-screen progress screens share: their backdrop, header and scrolling body.
namespace Reelplot::ProgressScreenParts {

inline constexpr float HeaderHeight = 168;
inline constexpr float EdgeMargin = 40;

/// A dark backdrop over the whole parent that takes every tap meant for what lies below.
void AddBackdrop(GameObject& screen);

/// 返回 at the top left and the title beside it; returns the back button.
Engine::Button& AddHeader(GameObject& screen, const std::string& title);

/// A vertical scroll view under the header; returns its content, which grows with what it holds.
Engine::RectTransform& AddScrollBody(GameObject& screen, const std::string& name);

}  // namespace Reelplot::ProgressScreenParts
