#include "app/templates/currency_templates.h"
#include "app/templates/shop_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "economy/currency_view.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "shop/categories_renderer.h"
#include "shop/shop_controller.h"
#include "shop/shop_view.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr float TopBarHeight = ShopTopBarHeight;
constexpr float EdgeMargin = ShopEdgeMargin;
constexpr float ZoneSpacing = 32;
constexpr Vector2 BackButtonSize{200, Theme::tapTarget};
/// Opaque: the shop is a page of its own, and the hub's bars or the paused clip showing through its gaps read as
/// clutter over the cards.
constexpr Color Backdrop{0.02f, 0.02f, 0.04f, 1};

GameObject& BuildTopBar(GameObject& panel, CategoriesRenderer& renderer) {
    GameObject& bar = Child("TopBar", panel);
    RectTransform& rect = bar.Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, TopBarHeight});

    Button& home = Widgets::MakeButton(bar, "HomeButton", "返回", Widgets::ButtonStyle::Secondary);
    Place(home.Object(), {0, 0.5f}, {0, 0.5f}, {EdgeMargin, 0}, BackButtonSize);
    renderer.homeButton = home;

    GameObject& title = Child("Title", bar);
    Place(title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 72});
    AddText(title, Theme::titleSize, Theme::textPrimary, TextAnchor::MiddleCenter, true).SetText("商店");
    return bar;
}

/// The zones scroll sideways, from under the top bar to the bottom of the screen, centred on its height.
RectTransform& BuildZoneRow(GameObject& panel) {
    GameObject& scroll = Child("ZoneScroll", panel);
    RectTransform& rect = scroll.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, -TopBarHeight});
    rect.SetAnchoredPosition({0, -TopBarHeight / 2});
    RectTransform& content = AddScrollView(scroll, "Zones", true).content;
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, ShopZoneHeight});
    AddRow(content.Object(), ZoneSpacing, TextAnchor::MiddleLeft)
        .SetPadding({EdgeMargin * 1.5f, EdgeMargin * 1.5f, 0, 0});
    return content;
}

Text& BuildEmptyTip(GameObject& panel) {
    GameObject& tip = Child("NoItemTip", panel);
    Place(tip, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -TopBarHeight / 2}, {900, 80});
    return AddText(tip, Theme::headingSize, Theme::textSecondary, TextAnchor::MiddleCenter);
}

}  // namespace

ShopPanelParts BuildShopPanel(GameObject& canvas, CurrencyRechargePanelController* recharge) {
    // The controller hides the panel as it comes up, once it knows it.
    ConstructionScope scope;
    GameObject& root = Stretched("ShopRoot", canvas);
    GameObject& panel = Stretched("ShopPanel", root);
    // Takes every tap meant for the paused clip or the hub below.
    panel.AddComponent<Image>().SetColor(Backdrop);

    CategoriesRenderer& renderer = panel.AddComponent<CategoriesRenderer>();
    GameObject& topBar = BuildTopBar(panel, renderer);
    RectTransform& zoneRow = BuildZoneRow(panel);
    renderer.categoriesContainer = zoneRow;
    renderer.categoriesTemplate = ShopZoneTemplate();
    renderer.NoItemTip = BuildEmptyTip(panel);
    renderer.avatarDefault = BuiltInResources::LoadSprite("UI/Common/Avatar");
    ShopView& page = BuildShopCategoryPage(panel);
    renderer.categoryDetailPage = page.Object();

    // Beside the panel, and drawn last, so that the zones and the page never cover it.
    CurrencyView& bar = BuildCurrencyBar(root, "ShopCurrencyBar", recharge);
    Place(bar.Object(), {1, 1}, {1, 1}, {-EdgeMargin, -(TopBarHeight - Theme::tapTarget) / 2},
          bar.Transform().SizeDelta());

    ShopController& controller = root.AddComponent<ShopController>();
    controller.category = renderer;
    controller.shopPanel = panel;
    controller.shopCurrencyBar = bar.Transform();
    return {controller, zoneRow, topBar, page, panel};
}

}  // namespace Reelplot
