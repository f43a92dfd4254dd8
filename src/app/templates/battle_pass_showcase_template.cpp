#include "app/templates/battle_pass_templates.h"
#include "app/templates/shop_item_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "shop/battle_pass_container.h"
#include "shop/shop_item_view.h"
#include "ui/common/toast_keep_out.h"

#include <vector>

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr Vector2 TileSize{560, 760};
/// The shop's item card is 300 x 440; the tile shows three at this scale.
constexpr float CardScale = 0.5f;

Text& Label(GameObject& parent, const std::string& name, float top, float height, float type, const Color& color,
            bool bold = false) {
    GameObject& object = Child(name, parent);
    Place(object, {0.5f, 1}, {0.5f, 1}, {0, -top}, {TileSize.x - 2 * Theme::spacing, height});
    object.AddComponent<ToastKeepOut>();
    return AddText(object, type, color, TextAnchor::MiddleCenter, bold);
}

}  // namespace

BattlePassContainer& BuildBattlePassShowcase(GameObject& row, const ObjectTemplate& cardTemplate) {
    GameObject& tile = Child("BattlePassShowcase", row);
    tile.Transform().SetSizeDelta(TileSize);
    LayoutElement& size = tile.AddComponent<LayoutElement>();
    size.SetPreferredWidth(TileSize.x);
    size.SetPreferredHeight(TileSize.y);
    AddPanel(tile, Theme::panel);
    Text& title = Label(tile, "Title", Theme::spacingLarge, 64, Theme::headingSize, Theme::accent, true);
    title.SetText("战令");
    Label(tile, "Caption", 130, 80, Theme::captionSize, Theme::textSecondary)
        .SetText("观看广告或积累战令经验，领取专属奖励");

    GameObject& cards = Child("Cards", tile);
    Place(cards, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {TileSize.x - 2 * Theme::spacing, 260});
    // Only the row of cards carries the component, so that the tile's title stays put while the cards animate.
    GameObject& holder = Stretched("Showcase", cards);
    holder.SetActive(false);
    std::vector<Handle<ShopItemView>> views;
    if (cardTemplate) {
        for (int index = 0; index < 3; ++index) {
            // Each card rests at scale 1 inside a smaller slot: the pop-in and the highlight scale the card itself.
            GameObject& slot = Child("Slot", holder);
            Place(slot, {0.5f, 0.5f}, {0.5f, 0.5f}, {(index - 1) * 170.0f, 0}, {300, 440});
            slot.Transform().SetLocalScale({CardScale, CardScale});
            GameObject& card = Instantiate(cardTemplate, &slot);
            if (ShopItemView* view = card.GetComponent<ShopItemView>())
                views.emplace_back(view);
        }
    }
    // Added after the cards, so that they are set up before it binds them.
    BattlePassContainer& container = holder.AddComponent<BattlePassContainer>();
    container.sceneItems = std::move(views);
    container.battlePassLevelText = title;

    Button& enter = Widgets::MakeButton(tile, "Enter", "进入战令", Widgets::ButtonStyle::Primary);
    Place(enter.Object(), {0.5f, 0}, {0.5f, 0}, {0, Theme::spacingLarge}, {Theme::buttonWidth, Theme::tapTarget});
    holder.SetActive(true);
    return container;
}

}  // namespace Reelplot
