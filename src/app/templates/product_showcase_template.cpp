/*
 * Builds the in-story shelf of recommended products: a panel pinned to the bottom right corner,
 * with a header above a horizontally scrolling row of shrunken shop cards. The view sits on a
 * stretched root and receives the panel, the close button, the scroll view and its content. No
 * card is made here; the view gets a template and the empty content to put cards into. The
 * header's height is shared by both halves, so the row starts where the header ends.
 */
#include "app/templates/shop_item_templates.h"
#include "app/templates/story_overlay_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "menus/product_showcase_view.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr float HeaderHeight = Theme::tapTarget;
constexpr float Padding = 16;
/// The shop's cards at this scale of their 300 x 440: about two and a half fit the row.
constexpr float CardScale = 0.6f;
constexpr float CardSpacing = 16;

void BuildHeader(GameObject& panel, ProductShowcaseView& view) {
    GameObject& title = Child("Title", panel);
    Place(title, {0, 1}, {0, 1}, {Theme::spacing, 0},
          {ShowcasePanelWidth - HeaderHeight - Theme::spacing, HeaderHeight});
    AddText(title, Theme::bodySize, Theme::accent, TextAnchor::MiddleLeft, true).SetText("推荐商品");

    GameObject& close = Child("CloseButton", panel);
    Place(close, {1, 1}, {1, 1}, {0, 0}, {HeaderHeight, HeaderHeight});
    // Almost clear, yet a graphic over the full square, so the tap target is larger than the cross
    // drawn in it.
    close.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
    view.closeButton = close.AddComponent<Button>();
    GameObject& cross = Child("Label", close);
    cross.Transform().Stretch();
    AddText(cross, Theme::headingSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText("×");
}

void BuildRow(GameObject& panel, ProductShowcaseView& view) {
    GameObject& scroll = Child("ProductScroll", panel);
    RectTransform& rect = scroll.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // The row keeps `HeaderHeight` free above and `Padding` below. The height shrinks by their sum
    // and the centre drops by half their difference: a header of 96 would give 112 less height and
    // a drop of 40, leaving 96 above and 16 below.
    rect.SetSizeDelta({-2 * Padding, -(HeaderHeight + Padding)});
    rect.SetAnchoredPosition({0, -(HeaderHeight - Padding) / 2});
    const ScrollView parts = AddScrollView(scroll, "Products", true);
    RectTransform& contentRect = parts.content;
    // Pinned to the view's left middle with its pivot on the left edge, so the content extends to
    // the right as it widens.
    contentRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetSizeDelta({0, ShopItemCardHeight * CardScale});
    HorizontalLayoutGroup& layout = AddRow(contentRect.Object(), CardSpacing, TextAnchor::MiddleLeft);
    // The cards keep their full layout size and are only scaled. Counting the scale makes a
    // 300-wide card take 180 units, so cards follow each other every 196 with the spacing; without
    // it each would hold a slot of 300.
    layout.SetChildScaleWidth(true);
    layout.SetChildScaleHeight(true);
    view.productScrollView = parts.scroll;
    view.productContent = contentRect;
}

/// The shop's own card, smaller.
ObjectTemplate ShowcaseCardTemplate() {
    return {"ShowcaseCard", [](GameObject& root) {
                ShopItemCardTemplate().build(root);
                // Scaled after the shop's build function has run, so the card's inner layout stays
                // that of the shop and everything in it shrinks alike.
                root.Transform().SetLocalScale({CardScale, CardScale});
            }};
}

}  // namespace

ProductShowcaseView& BuildProductShowcasePanel(GameObject& parent) {
    // The panel connects its buttons as it is created: only once they are all set.
    ConstructionScope scope;
    GameObject& root = Child("ProductShowcase", parent);
    root.Transform().Stretch();
    ProductShowcaseView& view = root.AddComponent<ProductShowcaseView>();

    GameObject& panel = Child("ShowcasePanel", root);
    Place(panel, {1, 0}, {1, 0}, {-ShowcaseRightMargin, ShowcaseBottomMargin},
          {ShowcasePanelWidth, ShowcasePanelHeight});
    AddPanel(panel, Theme::panel);
    panel.AddComponent<CanvasGroup>();
    BuildHeader(panel, view);
    BuildRow(panel, view);

    // The panel, not the root: the view's own object can stay active while the panel is hidden.
    view.showcaseContainer = panel;
    view.shopItemTemplate = ShowcaseCardTemplate();
    return view;
}

}  // namespace Reelplot
