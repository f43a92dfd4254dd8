#pragma once

#include "engine/base/color.h"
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
/// Between the cells of a grid of entries, both ways.
inline constexpr float GridSpacing = 32;
/// Over the picture of an entry not yet reached or unlocked.
inline constexpr Engine::Color LockedShade{0.02f, 0.02f, 0.04f, 0.78f};

/// A full-screen object under its parent, and in it the panel that the screen shows and hides: the backdrop with
/// 返回 and the title.
struct FullScreen {
    GameObject& screen;
    GameObject& panel;
    Engine::Button& back;
};
FullScreen AddFullScreen(GameObject& parent, const std::string& name, const std::string& title);

/// A dark backdrop over the whole parent that takes every tap meant for what lies below.
void AddBackdrop(GameObject& screen);

/// 返回 at the top left and the title beside it; returns the back button.
Engine::Button& AddHeader(GameObject& screen, const std::string& title);

/// A vertical scroll view under the header; returns its content, which grows with what it holds.
Engine::RectTransform& AddScrollBody(GameObject& screen, const std::string& name);

}  // namespace Reelplot::ProgressScreenParts
