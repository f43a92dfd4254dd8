/*
 * Builds two kinds of tile for the shop's zone row: the template of a category zone, and the
 * featured tile with its own short list of items. Both start from the same sized panel, title and
 * scaled-down preview cards, and measure their lower half up from the tile's bottom edge, so the
 * button and card positions hang together. The zone leaves its widgets in the fields of
 * ShopZoneDisplay. The featured tile instead registers its cards by item name in a
 * ShopItemContainer, and looks the item up by the same name when its button is tapped.
 */
#include "app/templates/shop_item_templates.h"
#include "app/templates/shop_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "shop/shop_controller.h"
#include "shop/shop_item_container.h"
#include "shop/shop_item_detail_view.h"
#include "shop/shop_item_view.h"
#include "shop/shop_zone_display.h"
#include "ui/common/toast_keep_out.h"

#include <array>

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr int PreviewCards = 3;
/// Three cards side by side fill the tile's width.
constexpr float PreviewScale = 0.55f;
constexpr float PreviewGap = 16;
// Kept free on all four sides of the background, so that the panel's edge shows around it.
constexpr float Inset = 8;
constexpr float AvatarSize = 112;
constexpr float DotSize = 28;
// Leaves 24 units at either side of the tile: 560 - 48 = 512 wide.
constexpr Vector2 EnterButtonSize{ShopZoneWidth - 2 * 24, Theme::tapTarget};
/// Where the row of preview cards rests: just above 进入.
constexpr float CardsBottom = 24 + Theme::tapTarget + 32;
/// The items the featured tile shows, by their names in the shop: those with a clip for their detail.
constexpr std::array<const char*, 2> FeaturedItems{"守灯人的灯芯", "阿遥的回信"};

GameObject& TileRoot(GameObject& root) {
    root.Transform().SetSizeDelta({ShopZoneWidth, ShopZoneHeight});
    AddPanel(root, Theme::panel);
    return root;
}

Image& BuildBackground(GameObject& root) {
    GameObject& bg = Child("Background", root);
    RectTransform& rect = bg.Transform();
    rect.Stretch();
    // The size counts from the stretched anchors, so -16 leaves 8 units at each edge: 544 x 744
    // inside the 560 x 760 tile.
    rect.SetSizeDelta({-2 * Inset, -2 * Inset});
    Image& image = bg.AddComponent<Image>();
    image.SetColor({1, 1, 1, 0.55f});
    // The picture is decoration and must not take taps.
    image.SetRaycastTarget(false);
    return image;
}

Text& BuildTitle(GameObject& root, float left, const std::string& text) {
    GameObject& title = Child("Title", root);
    // The width shrinks as `left` grows, so the title ends at 560 - 24 - 28 = 508 whatever its
    // start. The red dot begins at 512, so the two don't touch; change either offset and this
    // needs checking again.
    Place(title, {0, 1}, {0, 1}, {left, -24}, {ShopZoneWidth - left - 24 - DotSize, AvatarSize});
    Text& label = AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
    label.SetText(text);
    title.AddComponent<ToastKeepOut>();
    return label;
}

/// Where the card of `slot` of a row of `count` centres, across the tile.
float SlotX(int slot, int count) {
    // Slots are counted from the row's middle: three cards stand at -1, 0 and 1 steps, two at -0.5
    // and 0.5. The cast comes before the halving, as integer division would push a row of two off
    // centre.
    return (static_cast<float>(slot) - static_cast<float>(count - 1) / 2) *
           (ShopItemCardWidth * PreviewScale + PreviewGap);
}

/// A card slot of a row of `count`, `slot` counted from the left, holding a card scaled down to fit.
ShopItemView* BuildPreviewCard(GameObject& root, int slot, int count = PreviewCards) {
    const float width = ShopItemCardWidth * PreviewScale;
    const float x = SlotX(slot, count);
    GameObject& holder = Child("Card" + std::to_string(slot), root);
    // The holder has the card's scaled size and takes the place in the row; the card is then
    // centred in it.
    Place(holder, {0.5f, 0}, {0.5f, 0}, {x, CardsBottom}, {width, ShopItemCardHeight * PreviewScale});
    const ObjectTemplate cardTemplate = ShopItemCardTemplate();
    // With no card template the holder stays empty and the caller gets null, which both callers
    // check.
    if (!cardTemplate)
        return nullptr;
    GameObject& card = Instantiate(cardTemplate, &holder);
    RectTransform& rect = card.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    // The card keeps its full size and is shrunk by scale alone, so its inner layout stays as
    // designed. Setting the smaller size here as well would shrink it twice.
    rect.SetSizeDelta({ShopItemCardWidth, ShopItemCardHeight});
    rect.SetLocalScale({PreviewScale, PreviewScale});
    return card.GetComponent<ShopItemView>();
}

GameObject& BuildRedDot(GameObject& root) {
    GameObject& dot = Child("RedDot", root);
    Place(dot, {1, 1}, {1, 1}, {-20, -20}, {DotSize, DotSize});
    // A corner radius of half the size makes the square a circle.
    AddPanel(dot, Theme::danger, DotSize / 2, 0);
    dot.SetActive(false);
    return dot;
}

}  // namespace

// The builder captures nothing, so it can run long after this function has returned. Children made
// later are drawn over earlier ones: the background has to come first and the red dot last.
ObjectTemplate ShopZoneTemplate() {
    return {"ShopZone", [](GameObject& root) {
                TileRoot(root);
                ShopZoneDisplay& zone = root.AddComponent<ShopZoneDisplay>();
                zone.bg = BuildBackground(root);

                GameObject& avatar = Child("Avatar", root);
                Place(avatar, {0, 1}, {0, 1}, {24, -24}, {AvatarSize, AvatarSize});
                AddPanel(avatar, Theme::panel, AvatarSize / 2);
                GameObject& picture = Child("Picture", avatar);
                picture.Transform().Stretch();
                // Leaves a ring of 6 units of the round panel showing around a 100 x 100 picture.
                picture.Transform().SetSizeDelta({-12, -12});
                Image& avatarImage = picture.AddComponent<Image>();
                avatarImage.SetPreserveAspect(true);
                avatarImage.SetRaycastTarget(false);
                zone.avatar = avatarImage;
                zone.titleName = BuildTitle(root, 24 + AvatarSize + Theme::spacing, "");

                // Cards that could not be built are left out, so itemViews may hold fewer than
                // PreviewCards entries and its size has to be checked before indexing.
                for (int slot = 0; slot < PreviewCards; ++slot)
                    if (ShopItemView* card = BuildPreviewCard(root, slot))
                        zone.itemViews.emplace_back(card);
                Button& enter = Widgets::MakeButton(root, "EnterButton", "进入", Widgets::ButtonStyle::Primary);
                Place(enter.Object(), {0.5f, 0}, {0.5f, 0}, {0, 24}, EnterButtonSize);
                zone.openShopButton = enter;
                zone.redDot = BuildRedDot(root);
            }};
}

GameObject& BuildShopFeaturedTile(GameObject& zoneRow, ShopController& controller) {
    GameObject& root = TileRoot(Child("FeaturedTile", zoneRow));
    BuildTitle(root, 32, "精选");
    GameObject& caption = Child("Caption", root);
    Place(caption, {0, 1}, {0, 1}, {32, -24 - AvatarSize}, {ShopZoneWidth - 64, 48});
    AddText(caption, Theme::bodySize, Theme::textSecondary, TextAnchor::MiddleLeft).SetText("点按详情，看它的故事");
    caption.AddComponent<ToastKeepOut>();
    ShopItemContainer& container = root.AddComponent<ShopItemContainer>();
    container.shopController = controller;
    // The tap callback holds this handle and tests it before use, rather than relying on the
    // container still being there.
    Handle<ShopItemContainer> self(container);
    const int count = static_cast<int>(FeaturedItems.size());
    for (int slot = 0; slot < count; ++slot) {
        ShopItemView* card = BuildPreviewCard(root, slot, count);
        // Without a card the slot gets no registration and no details button; the other slot keeps
        // its place.
        if (!card)
            continue;
        // A string of its own for each slot, copied into the callback, which runs after the loop's
        // variables are gone.
        const std::string name = FeaturedItems[static_cast<std::size_t>(slot)];
        container.AddShopItemView(name, card);
        // Under the card, the way into the item's full-screen detail with its videos.
        Button& details =
            Widgets::MakeButton(root, "DetailsButton" + std::to_string(slot), "详情", Widgets::ButtonStyle::Secondary);
        const float width = ShopItemCardWidth * PreviewScale;
        // The same SlotX and width as the card put the button straight below it, with 32 units
        // between them.
        Place(details.Object(), {0.5f, 0}, {0.5f, 0}, {SlotX(slot, count), 24}, {width, Theme::tapTarget});
        // The item is looked up at the tap, not while building, so the tile can be made before the
        // item can be found. If the view, the container or the item is missing, the tap does
        // nothing.
        details.onClick.Add(&container, [self, name] {
            ShopItemDetailView* view = ShopItemDetailView::Instance();
            const ShopItem* item = self ? self->FindItemByName(name) : nullptr;
            if (view && item)
                view->Show(*item);
        });
    }
    return root;
}

}  // namespace Reelplot
