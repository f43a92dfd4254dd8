#pragma once

#include "engine/base/vector2.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot::Engine {
class Button;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot::Widgets {

using Engine::GameObject;

/// A screen-space canvas scaled from the 1920 x 1080 reference, that takes taps. Higher sort orders cover lower.
GameObject& MakeCanvas(const std::string& name, int sortOrder, GameObject* parent = nullptr);

/// A translucent rounded panel, stretched over its parent unless placed afterwards.
GameObject& MakePanel(GameObject& parent, const std::string& name);

/// A text in the theme's colour and one of its sizes.
Engine::Text& MakeLabel(GameObject& parent, const std::string& name, const std::string& text, float size);

enum class ButtonStyle { Primary, Secondary };

/// A rounded button with a centred label, at least a tap target high.
Engine::Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                           ButtonStyle style = ButtonStyle::Primary);

/// A column of rows that grows with them and scrolls vertically inside `list`, which clips it.
GameObject& MakeScrollingColumn(GameObject& list, const std::string& name, float spacing);

/// Places an object's rectangle at a point of its parent given as fractions (0..1 from the bottom left), with a size.
void Place(GameObject& object, Engine::Vector2 anchor, Engine::Vector2 size, Engine::Vector2 offset = {});

}  // namespace Reelplot::Widgets
