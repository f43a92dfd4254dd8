/*
 * Builds a notice in the canvas's top right corner, with two lines of figures on the left and a
 * slot for a scaled-down shop card on the right. The popup component sits on the outer object,
 * while the panel it shows, the canvas group, the texts and the slot hang below it and are handed
 * over by reference.
 */
#include "app/templates/battle_pass_templates.h"
#include "app/templates/shop_item_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "shop/battle_pass_exp_notification_popup.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

/// The shop's item card is 300 x 440; the notice shows it at this scale.
constexpr float CardScale = 0.45f;

Text& Label(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, float type, const Color& color,
            bool bold = false) {
    GameObject& object = Child(name, parent);
    Place(object, {0, 0.5f}, {0, 0.5f}, position, size);
    return AddText(object, type, color, TextAnchor::MiddleLeft, bold);
}

}  // namespace

UI::BattlePassExpNotificationPopup& BuildBattlePassExpPopup(GameObject& canvas) {
    GameObject& root = Child("BattlePassExpPopup", canvas);
    Place(root, {1, 1}, {1, 1}, {-Theme::spacing, -180}, {480, 240});
    GameObject& panel = Stretched("Panel", root);
    AddPanel(panel, Theme::panel).SetRaycastTarget(false);
    UI::BattlePassExpNotificationPopup& popup = root.AddComponent<UI::BattlePassExpNotificationPopup>();
    popup.popupPanel = panel;
    popup.canvasGroup = &panel.AddComponent<CanvasGroup>();
    // Covers the panel's children as well, so taps pass through the notice to the screen under it.
    panel.GetComponent<CanvasGroup>()->SetBlocksRaycasts(false);

    popup.expChangeText =
        Label(panel, "Change", {Theme::spacing, 40}, {280, 70}, Theme::headingSize, Theme::accent, true);
    popup.currentExpText = Label(panel, "Total", {Theme::spacing, -36}, {280, 50}, Theme::bodySize, Theme::textPrimary);
    // The reward just made claimable, beside the figures.
    GameObject& slot = Child("Card", panel);
    // The pivot is the centre, so the slot shrinks about its middle: 300 * 0.45 = 135 wide, half
    // of that 67.5, hence the 68 that leaves about one spacing to the panel's right edge. The
    // height becomes 198 of the panel's 240.
    Place(slot, {1, 0.5f}, {0.5f, 0.5f}, {-Theme::spacing - 68, 0}, {300, 440});
    slot.Transform().SetLocalScale({CardScale, CardScale});
    popup.shopItemContainer = slot;
    popup.cardTemplate = ShopItemCardTemplate();
    return popup;
}

}  // namespace Reelplot
