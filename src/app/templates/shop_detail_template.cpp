/*
 * Builds the shop's item detail window under a given panel and stores its parts in a
 * ShopItemDetailView. The root dims the whole panel; on it, a centred window holds a video screen
 * at the left, a column of labels at the right and three buttons in the bottom right corner. Each
 * helper creates one player, label or button and returns the component, so the main function only
 * places things and fills the view's fields. The labels sit at fixed offsets, so a change to one
 * height has to be carried through those below it.
 */
#include "app/templates/shop_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/fit_within.h"
#include "app/widgets/widgets.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "shop/shop_item_detail_view.h"
#include "ui/common/toast_keep_out.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr Vector2 WindowSize{1500, 760};
constexpr Vector2 VideoScreenSize{800, 450};
constexpr Vector2 ButtonSize{200, Theme::tapTarget};
constexpr float Margin = Theme::spacingLarge;

/// One of the two players, both showing on the same screen: the "before" clip until the item is used.
VideoPlayer& BuildPlayer(GameObject& screen, const std::string& name) {
    GameObject& object = Stretched(name, screen);
    RawImage& display = object.AddComponent<RawImage>();
    display.SetRaycastTarget(false);
    VideoPlayer& player = object.AddComponent<VideoPlayer>();
    player.SetPlayOnAwake(false);
    player.SetLooping(true);
    player.SetRenderMode(VideoRenderMode::RenderTexture);
    // The player draws into this texture and the RawImage shows the same one, so each of the two
    // players needs its own. At 1280 x 720 it has the 16:9 shape of the 800 x 450 screen and is
    // not distorted there.
    RenderTexture& picture = RenderTexture::New(1280, 720);
    picture.Create();
    player.SetTargetTexture(&picture);
    display.SetRenderTexture(&picture);
    return player;
}

// `top` counts downwards from the window's top, hence the minus sign: y grows upwards. The column
// begins one margin right of the screen and takes what is left, 1500 - (2 * Margin + 800) - Margin
// = 700 - 3 * Margin.
Text& BuildLabel(GameObject& window, const std::string& name, float top, float height, float size, const Color& color,
                 bool bold) {
    const float left = Margin * 2 + VideoScreenSize.x;
    GameObject& object = Child(name, window);
    Place(object, {0, 1}, {0, 1}, {left, -top}, {WindowSize.x - left - Margin, height});
    return AddText(object, size, color, TextAnchor::UpperLeft, bold);
}

Button& BuildButton(GameObject& row, const std::string& name, const std::string& label, Widgets::ButtonStyle style) {
    Button& button = Widgets::MakeButton(row, name, label, style);
    button.Transform().SetSizeDelta(ButtonSize);
    return button;
}

}  // namespace

GameObject& BuildShopItemDetailView(GameObject& panel) {
    ConstructionScope scope;
    GameObject& root = Stretched("ShopItemDetailView", panel);
    // Over the zones or a page of cards, which should not show through.
    root.AddComponent<Image>().SetColor({0, 0, 0, 0.9f});
    ShopItemDetailView& view = root.AddComponent<ShopItemDetailView>();
    view.canvasGroup = root.AddComponent<CanvasGroup>();

    GameObject& window = Child("Window", root);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, WindowSize);
    AddPanel(window, Theme::window);
    window.AddComponent<FitWithin>();
    window.AddComponent<ToastKeepOut>();
    GameObject& screen = Child("Screen", window);
    Place(screen, {0, 0.5f}, {0, 0.5f}, {Margin, 0}, VideoScreenSize);
    screen.AddComponent<Image>().SetColor({0, 0, 0, 1});
    view.beforeVideoPlayer = BuildPlayer(screen, "BeforeVideo");
    // Built second, so its display lies over the first player's on the same screen.
    view.afterVideoPlayer = BuildPlayer(screen, "AfterVideo");

    view.nameText = BuildLabel(window, "Name", Margin, 72, Theme::titleSize - 8, Theme::textPrimary, true);
    // Ends at Margin + 356, 24 units above the price; text that needs more than 260 units has no
    // room to grow into.
    Text& description =
        BuildLabel(window, "Description", Margin + 96, 260, Theme::bodySize, Theme::textSecondary, false);
    description.SetLineSpacing(1.2f);
    view.descriptionText = description;
    view.priceText = BuildLabel(window, "Price", Margin + 380, 56, Theme::headingSize, Theme::accent, true);
    view.countText = BuildLabel(window, "Count", Margin + 448, 48, Theme::bodySize, Theme::textPrimary, false);

    GameObject& row = Child("Buttons", window);
    // Anchor and pivot are both the bottom right corner, so a negative x and a positive y move the
    // row inwards. The width is exactly three buttons and the two gaps between them.
    Place(row, {1, 0}, {1, 0}, {-Margin, Margin}, {3 * ButtonSize.x + 2 * Theme::spacing, ButtonSize.y});
    AddRow(row, Theme::spacing, TextAnchor::MiddleRight);
    view.purchaseButton = BuildButton(row, "PurchaseButton", "购买", Widgets::ButtonStyle::Primary);
    view.useButton = BuildButton(row, "UseButton", "使用", Widgets::ButtonStyle::Secondary);
    view.closeButton = BuildButton(row, "CloseButton", "关闭", Widgets::ButtonStyle::Secondary);
    return root;
}

}  // namespace Reelplot
