/*
 * Builds the gained-item popup as a template: a pill with an icon and two lines of text, whose
 * references go to the ItemObtainedPopup on the root. The icon's size decides where the text
 * starts, and the text takes the width that is left.
 */
#include "app/templates/inventory_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "economy/item_obtained_popup.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui/common/toast_keep_out.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

// The 150 unit icon leaves 13 units free above and below it.
constexpr Vector2 PillSize{640, 176};
/// The popup sizes the icon itself.
constexpr float IconSize = 150;

}  // namespace

ObjectTemplate ItemObtainedPopupTemplate() {
    return {"ItemObtainedPopup", [](GameObject& root) {
                root.Transform().SetSizeDelta(PillSize);
                AddPanel(root, Theme::panel, PillSize.y / 2).SetRaycastTarget(false);
                ItemObtainedPopup& popup = root.AddComponent<ItemObtainedPopup>();
                // Toasts and the other popups rest off it while it shows.
                root.AddComponent<ToastKeepOut>();

                GameObject& icon = Child("Icon", root);
                // Placed by its centre, hence the added half width: the left edge lands at
                // Theme::spacing, and a later resize spreads evenly around the centre.
                Place(icon, {0, 0.5f}, {0.5f, 0.5f}, {Theme::spacing + IconSize / 2, 0}, {IconSize, IconSize});
                Image& image = icon.AddComponent<Image>();
                image.SetPreserveAspect(true);
                image.SetRaycastTarget(false);
                popup.iconImage = image;

                const float textLeft = Theme::spacing * 2 + IconSize;
                const float textWidth = PillSize.x - textLeft - Theme::spacingLarge;
                GameObject& name = Child("NameText", root);
                Place(name, {0, 0.5f}, {0, 0}, {textLeft, 4}, {textWidth, 56});
                popup.nameText = AddText(name, Theme::headingSize, Theme::textPrimary, TextAnchor::LowerLeft, true);
                GameObject& count = Child("CountText", root);
                Place(count, {0, 0.5f}, {0, 1}, {textLeft, -4}, {textWidth, 48});
                popup.countText = AddText(count, Theme::bodySize, Theme::accent, TextAnchor::UpperLeft, true);
            }};
}

}  // namespace Reelplot
