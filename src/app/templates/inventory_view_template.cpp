/*
 * Builds the backpack screen, its grid tile and the item detail popup as templates, each a name
 * with a function that fills in a root object. The component on the root is added early, because
 * the helpers that create the children store references in it. The backpack's view carries the
 * tile and detail templates, and the detail popup carries the tile template too, so one tile
 * layout serves both the grid and the large tile. Registration ties the backpack and the
 * gained-item popup to their resource paths.
 */
#include "app/templates/inventory_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/back_key.h"
#include "app/widgets/widgets.h"
#include "economy/inventory_item_ui.h"
#include "economy/inventory_notification_manager.h"
#include "economy/inventory_view.h"
#include "economy/item_detail_popup.h"
#include "economy/open_inventory_button.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

// Four tiles in a row need 4 * 200 + 3 * 24 + 2 * 16 = 904 units with gaps and padding, out of a
// window of 1000 less its two side margins. Check that sum before changing any of these sizes.
constexpr Vector2 WindowSize{1000, 820};
constexpr Vector2 TileSize{200, 200};
constexpr float TileSpacing = 24;
constexpr float GridPadding = 16;
constexpr Vector2 DetailSize{920, 540};
constexpr float LargeTile = 280;
constexpr Vector2 ButtonSize{200, Theme::tapTarget};
constexpr std::string_view BackpackIcon = "UI/Inventory/Backpack";
constexpr std::string_view TileFrame = "UI/Inventory/TileFrame";

/// A dimmed screen that takes every tap meant for what lies below it.
void AddScrim(GameObject& root) {
    root.Transform().Stretch();
    // The image stays a raycast target, unlike the decorative images here, and that is what stops
    // the taps.
    root.AddComponent<Image>().SetColor(Theme::scrim);
}

GameObject& CentredWindow(GameObject& root, Vector2 size) {
    GameObject& window = Child("Window", root);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    AddPanel(window, Theme::window);
    return window;
}

// BuildDetailButtons counts on this fixed size when it works out the width of its row.
Button& SizedButton(GameObject& parent, const std::string& name, const std::string& label, Widgets::ButtonStyle style) {
    Button& button = Widgets::MakeButton(parent, name, label, style);
    button.Transform().SetSizeDelta(ButtonSize);
    return button;
}

// The parts stack down from the hint's top: icon 0 to 120, title 140 to 196, caption 204 to 244.
// The view receives only the holder, so showing or hiding that one object covers all three.
void BuildEmptyHint(GameObject& window, InventoryView& view) {
    GameObject& hint = Child("EmptyHint", window);
    Place(hint, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {700, 300});
    GameObject& icon = Child("Icon", hint);
    Place(icon, {0.5f, 1}, {0.5f, 1}, {0, 0}, {120, 120});
    AddIcon(icon, BackpackIcon).SetColor(Theme::textSecondary);
    GameObject& title = Child("Title", hint);
    Place(title, {0.5f, 1}, {0.5f, 1}, {0, -140}, {700, 56});
    AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText("背包里还没有道具");
    GameObject& caption = Child("Caption", hint);
    Place(caption, {0.5f, 1}, {0.5f, 1}, {0, -204}, {700, 40});
    AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleCenter)
        .SetText("在故事里获得的道具会放在这里");
    view.emptyHint = hint;
}

// Nests the scroll view, a masking viewport and the grid's content, then gives the view the scroll
// rect and the content to fill. Tile spacing and padding go to the view as well; they are not set
// on the layout group here.
void BuildGrid(GameObject& window, InventoryView& view) {
    GameObject& scroll = Child("ScrollView", window);
    RectTransform& rect = scroll.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // Under the title, above the close button's row.
    rect.SetSizeDelta({-2 * Theme::spacingLarge, -(140 + 132)});
    // The box leaves 140 units free above and 132 below, so its centre moves by half the
    // difference, 4 units down. In the 820 high window it is 548 high and spans 132 to 680 from
    // the bottom.
    rect.SetAnchoredPosition({0, (132 - 140) / 2.0f});
    ScrollRect& scrollRect = scroll.AddComponent<ScrollRect>();
    GameObject& viewport = Child("Viewport", scroll);
    viewport.Transform().Stretch();
    // The mask takes its area from this image, which is itself kept out of sight.
    viewport.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
    GameObject& content = Child("Grid", viewport);
    GridLayoutGroup& grid = content.AddComponent<GridLayoutGroup>();
    grid.SetCellSize(TileSize);
    grid.SetChildAlignment(TextAnchor::UpperCenter);
    // The content grows with its rows, which gives the scroll its range. With the spacing and
    // padding above, two rows need 2 * 200 + 24 + 2 * 16 = 456 units and fit the 548 high
    // viewport; three need 680 and scroll.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    scrollRect.SetViewport(&viewport.Transform());
    scrollRect.SetContent(&content.Transform());
    view.scrollRect = scrollRect;
    view.contentContainer = content.Transform();
    view.itemSpacing = TileSpacing;
    view.padding = GridPadding;
}

void BuildDetailTexts(GameObject& window, ItemDetailPopup& popup) {
    // The text column starts after a margin, the large tile and another margin, and stops one
    // margin short of the right edge. That leaves 920 - 280 - 3 * spacingLarge, or 640 less three
    // margins.
    const float left = Theme::spacingLarge * 2 + LargeTile;
    const float width = DetailSize.x - left - Theme::spacingLarge;
    GameObject& name = Child("Name", window);
    Place(name, {0, 1}, {0, 1}, {left, -Theme::spacingLarge}, {width, 64});
    popup.nameText = AddText(name, Theme::titleSize - 8, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    GameObject& description = Child("Description", window);
    // This offset is fixed while the name's follows the theme: the name ends spacingLarge + 64
    // below the top, so the two stay apart only while spacingLarge is under 56.
    Place(description, {0, 1}, {0, 1}, {left, -120}, {width, 190});
    Text& text = AddText(description, Theme::bodySize, Theme::textSecondary, TextAnchor::UpperLeft);
    text.SetLineSpacing(1.2f);
    popup.descriptionText = text;
}

void BuildDetailButtons(GameObject& window, ItemDetailPopup& popup) {
    GameObject& row = Child("Buttons", window);
    // Wide enough for exactly three buttons and two gaps, 600 + 2 * spacing, so a fourth button
    // needs a wider row.
    Place(row, {1, 0}, {1, 0}, {-Theme::spacingLarge, Theme::spacingLarge},
          {3 * ButtonSize.x + 2 * Theme::spacing, ButtonSize.y});
    AddRow(row, Theme::spacing, TextAnchor::MiddleRight);
    popup.useButton = SizedButton(row, "UseButton", "使用", Widgets::ButtonStyle::Primary);
    popup.sellButton = SizedButton(row, "SellButton", "出售", Widgets::ButtonStyle::Secondary);
    popup.closeButton = SizedButton(row, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);

    // The price sits above the buttons, so that it goes with the sell button's row.
    GameObject& price = Child("SellPrice", window);
    // Measured up from the window's bottom: the margin, the button row's height, then one gap.
    Place(price, {1, 0}, {1, 0}, {-Theme::spacingLarge, Theme::spacingLarge + ButtonSize.y + Theme::spacing},
          {320, 48});
    popup.sellPriceText = AddText(price, Theme::bodySize, Theme::accent, TextAnchor::MiddleRight, true);
    GameObject& caption = Child("Caption", price);
    // Anchored to the price's left edge by its own right edge, the caption stands outside the
    // price box, to its left. As a child of the price it is shown and hidden with it.
    Place(caption, {0, 0.5f}, {1, 0.5f}, {-Theme::spacingSmall, 0}, {220, 48});
    AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight).SetText("出售可得金币");
}

}  // namespace

ObjectTemplate InventoryTileTemplate() {
    return {"InventoryItem", [](GameObject& root) {
                root.Transform().SetSizeDelta(TileSize);
                InventoryItemUI& tile = root.AddComponent<InventoryItemUI>();
                Image& frame = root.AddComponent<Image>();
                // If the sprite can't be loaded, the image stays without one, and borderImage
                // still refers to a real image.
                if (const SpriteRef sprite = BuiltInResources::LoadSprite(TileFrame))
                    frame.SetSprite(*sprite);
                tile.borderImage = frame;
                root.AddComponent<Button>();

                // The icon is clipped to a circle by its holder's mask.
                // Anchored by fractions, so that it grows with the large tile of the detail.
                GameObject& holder = Child("IconMask", root);
                RectTransform& holderRect = holder.Transform();
                // Both spans are 0.64 of the tile, so the holder stays square: 128 units on a 200
                // tile, about 179 on the 280 one.
                holderRect.SetAnchors({0.18f, 0.27f}, {0.82f, 0.91f});
                holderRect.SetSizeDelta({0, 0});
                GameObject& icon = Child("Icon", holder);
                icon.Transform().Stretch();
                Image& image = icon.AddComponent<Image>();
                image.SetPreserveAspect(true);
                image.SetRaycastTarget(false);
                tile.iconImage = image;

                GameObject& name = Child("Name", root);
                // The name and the count are sized in units, not fractions, so on a larger tile
                // they follow its edges without growing.
                Place(name, {0.5f, 0}, {0.5f, 0}, {0, 10}, {TileSize.x - 2 * Theme::spacingSmall, 40});
                tile.nameText = AddText(name, Theme::captionSize, Theme::textPrimary, TextAnchor::MiddleCenter);
                GameObject& count = Child("Count", root);
                Place(count, {1, 1}, {1, 1}, {-Theme::spacingSmall, -Theme::spacingSmall}, {80, 40});
                tile.countText = AddText(count, Theme::bodySize, Theme::accent, TextAnchor::MiddleRight, true);
            }};
}

ObjectTemplate ItemDetailPopupTemplate() {
    return {"ItemDetailPopup", [](GameObject& root) {
                AddScrim(root);
                ItemDetailPopup& popup = root.AddComponent<ItemDetailPopup>();
                GameObject& window = CentredWindow(root, DetailSize);
                // Level with the name at the top, so that it stays clear of the button row below.
                GameObject& large = Child("LargeTile", window);
                Place(large, {0, 1}, {0, 1}, {Theme::spacingLarge, -Theme::spacingLarge}, {LargeTile, LargeTile});
                // The popup gets an empty holder and the tile template, not a finished tile.
                popup.itemIconContainer = large.Transform();
                popup.itemTemplate = InventoryTileTemplate();
                BuildDetailTexts(window, popup);
                BuildDetailButtons(window, popup);
                // Has to follow BuildDetailButtons, which sets the closeButton dereferenced here.
                // The popup passes a back-key priority of its own, while the backpack beneath it
                // uses the default.
                CloseOnBackKey(root, *popup.closeButton, "道具详情", PopupBackKeyPriority);
            }};
}

ObjectTemplate InventoryViewTemplate() {
    return {"InventoryView", [](GameObject& root) {
                AddScrim(root);
                InventoryView& view = root.AddComponent<InventoryView>();
                GameObject& window = CentredWindow(root, WindowSize);

                GameObject& title = Child("Title", window);
                Place(title, {0, 1}, {0, 1}, {Theme::spacingLarge, -Theme::spacingLarge}, {600, 64});
                AddText(title, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleLeft, true).SetText("背包");
                GameObject& caption = Child("Caption", window);
                Place(caption, {1, 1}, {1, 1}, {-Theme::spacingLarge, -Theme::spacingLarge - 12}, {500, 48});
                AddText(caption, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight)
                    .SetText("点按道具查看详情");

                BuildGrid(window, view);
                BuildEmptyHint(window, view);
                view.closeButton = SizedButton(window, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
                CloseOnBackKey(root, *view.closeButton, "背包");
                // These are templates, not objects: building the backpack creates no tile and no
                // detail popup yet.
                view.itemTemplate = InventoryTileTemplate();
                view.itemDetailPopupTemplate = ItemDetailPopupTemplate();
            }};
}

// Has to run before either path is looked up. Of the notification manager's paths, only the first
// is registered here.
void RegisterInventoryTemplates() {
    BuiltInResources::RegisterTemplate(InventoryNotificationManager::TemplatePaths[0], ItemObtainedPopupTemplate());
    BuiltInResources::RegisterTemplate(OpenInventoryButton::DefaultTemplatePath, InventoryViewTemplate());
}

}  // namespace Reelplot
