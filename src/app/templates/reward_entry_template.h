#pragma once

#include "engine/scene/game_object.h"

#include <string>
#include <string_view>

namespace Reelplot::Engine {
class Button;
class Image;
class Text;
}  // namespace Reelplot::Engine

namespace Reelplot {

/// One round entry button of the hub's bottom-left row: a disc with an icon, a label under it and a red dot.
struct RewardEntry {
    GameObject* root = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* label = nullptr;
    GameObject* badge = nullptr;
};

/// The width and height one entry takes in the row, its label included.
inline constexpr float RewardEntryWidth = 120;
inline constexpr float RewardEntryHeight = 124;

RewardEntry BuildRewardEntry(GameObject& row, const std::string& name, std::string_view icon, const std::string& label);

}  // namespace Reelplot
