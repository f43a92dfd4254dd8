#pragma once

#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

namespace Engine {
class UiDocument;
}  // namespace Engine

/// The title menu's document: the backdrop playing `backdropClip`, the title, the column 开始游戏 继续 设置 退出, the
/// settings and load panels (hidden), and the transition overlay. Element names are those the menu looks up.
ObjectTemplate MainMenuDocumentTemplate(std::string title, std::string backdropClip);
/// The document's style classes: the save slots' buttons and labels, and the overlay's fade.
void StyleMainMenuDocument(Engine::UiDocument& document);
/// The second splash: the game's name over black, a loading bar and 跳过; its root carries `ExtraStartupSplash`.
ObjectTemplate ExtraStartupSplashTemplate(std::string title);

}  // namespace Reelplot
