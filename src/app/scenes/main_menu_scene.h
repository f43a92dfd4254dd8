#pragma once

#include <string_view>

namespace Reelplot {

inline constexpr std::string_view MainMenuSceneName = "MainMenu";

/// The title menu over its looping backdrop, with the second splash over it once a run. 开始游戏 loads the game
/// scene.
void BuildMainMenuScene();

}  // namespace Reelplot
