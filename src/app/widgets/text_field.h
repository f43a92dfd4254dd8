#pragma once

#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot::Engine {
class InputField;
}

namespace Reelplot::Widgets {

/// A single-line rounded input field with a placeholder, stretched over its parent unless placed afterwards.
Engine::InputField& MakeTextField(GameObject& parent, const std::string& name, const std::string& placeholder,
                                  float size);

}  // namespace Reelplot::Widgets
