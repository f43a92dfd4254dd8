#pragma once

#include "engine/scene/game_object.h"

namespace Reelplot {

class BattlePassContainer;
class BattlePassPage;
namespace UI {
class BattlePassExpNotificationPopup;
}

/// The size of one battle-pass card in the list, in reference units.
inline constexpr float BattlePassCardWidth = 1000;
inline constexpr float BattlePassCardHeight = 220;

/// A battle-pass card (`BattlePassItemView`): level, name, description, required experience and progress; the claim
/// button with its red dot, the early claim by ad with the skip hint, the done mark. "Highlight" pulses the first
/// locked card, "Complete" pops a card just unlocked.
ObjectTemplate BattlePassCardTemplate();

/// The battle-pass page, hidden, stretched over `parent` below a top bar `topInset` high: the experience with its bar
/// and hint, the watch-ad button, 返回, and the scrolling list of cards.
BattlePassPage& BuildBattlePassPage(GameObject& parent, float topInset);

/// The experience notice, top right of `canvas`: the change, the new total and the card of an item just made
/// claimable.
UI::BattlePassExpNotificationPopup& BuildBattlePassExpPopup(GameObject& canvas);

/// The showcase tile of the shop's zone row: "战令(n/m)", three item cards made from `cardTemplate`, and 进入战令.
BattlePassContainer& BuildBattlePassShowcase(GameObject& row, const ObjectTemplate& cardTemplate);

}  // namespace Reelplot
