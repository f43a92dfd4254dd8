#pragma once

#include "app/theme.h"
#include "engine/scene/game_object.h"

namespace Reelplot {

class ProductShowcaseView;
class VariableView;

// The panels over the playing clip: the newbie guide's pointer, the product showcase and the variable panel. Sizes
// are units of the 1920 x 1080 reference canvas.

/// The showcase panel's size, and where its bottom right corner sits from the screen's bottom right: left of the
/// round buttons at the right edge (two abreast on the row of the comments, whose on/off switch sits beside its
/// button), above the rewarded-ad and skip buttons and the choices.
inline constexpr float ShowcasePanelWidth = 500;
inline constexpr float ShowcasePanelHeight = 400;
inline constexpr float ShowcaseRightMargin =
    Theme::spacingLarge + 2 * Theme::tapTarget + Theme::spacingSmall + Theme::spacing;
inline constexpr float ShowcaseBottomMargin = 400;

/// The guide's pointer, pulsing, 96 units square, anchored at a choice button's left edge; taps pass through it.
ObjectTemplate NewbieGuideIconTemplate();

/// The showcase panel on `parent`, hidden: the title 推荐商品, a close button and a sideways row of shop cards.
ProductShowcaseView& BuildProductShowcasePanel(GameObject& parent);

/// The variable panel at the right of `parent`, hidden: the title 变量, 关闭 and a scrolling list of rows.
VariableView& BuildVariablePanel(GameObject& parent);

}  // namespace Reelplot
