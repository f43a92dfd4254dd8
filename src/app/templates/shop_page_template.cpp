/*
 * Builds the shop's category page and the templates for the two kinds of row that its stacks hold.
 * Under a header and three switch buttons, the page has three scroll views on the same rectangle:
 * a grid of cards, a stack of titled rows and a stack of tiers. The parts are divided between two
 * components on the page: ShopView gets the header, the grid's and the tiers' containers and the
 * empty message, and ShopPageLayouts gets the buttons and the scroll views to switch between. The
 * stacks set their rows' width, so the row templates fix only a height.
 */
#include "app/templates/shop_item_templates.h"
#include "app/templates/shop_templates.h"
#include "app/templates/template_parts.h"
#include "app/theme.h"
#include "app/widgets/shop_page_layouts.h"
#include "app/widgets/widgets.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/size_fitters.h"
#include "engine/ui/text.h"
#include "shop/shop_category_view.h"
#include "shop/shop_tier_view.h"
#include "shop/shop_view.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

using namespace TemplateParts;

namespace {

constexpr float HeaderHeight = 128;
constexpr float SwitchRowHeight = Theme::tapTarget;
// The distance from the page's top to the body: the header, the switch row and one gap. The scroll
// views and the empty message take their places from it, so a change to the header moves them too.
constexpr float BodyTop = HeaderHeight + SwitchRowHeight + Theme::spacing;
constexpr float EdgeMargin = 32;
constexpr float CardSpacing = 32;
constexpr float RowTitleHeight = 64;
constexpr float TierHeaderHeight = 72;
constexpr Vector2 SwitchButtonSize{150, Theme::tapTarget};
constexpr Color PageBackground{0.03f, 0.03f, 0.05f, 1};

// Stops a layout from resizing or stretching its children, so they keep the sizes they set
// themselves. It sets no alignment, whatever its name suggests; callers that need a certain one
// set it afterwards.
void AlignLeftTop(LinearLayoutGroup& layout, float spacing) {
    layout.SetSpacing(spacing);
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
}

// `root` is the object to show or hide for a layout, and `content` is the parent for its cards or
// rows. Both are references, so copying the struct copies no objects.
struct Scroll {
    GameObject& root;
    GameObject& content;
};

/// A scroll view over the page's body, under its header and switch row.
Scroll BuildBodyScroll(GameObject& page, const std::string& name, bool horizontal) {
    GameObject& scroll = Child(name, page);
    RectTransform& rect = scroll.Transform();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // With the anchors at the page's corners, the size is what is taken off the page's own. Were
    // BodyTop 232, the height would shrink by 264 and the centre move down by (232 - 32) / 2 =
    // 100, which puts the top edge 232 below the page's top and the bottom edge 32 above its
    // bottom.
    rect.SetSizeDelta({-2 * EdgeMargin, -(BodyTop + EdgeMargin)});
    rect.SetAnchoredPosition({0, -(BodyTop - EdgeMargin) / 2});
    GameObject& content = AddScrollView(scroll, "Content", horizontal).content.Object();
    // Makes the content as tall as its children need, which gives the scroll view its range; cards
    // added later extend it without further code.
    content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    return {scroll, content};
}

Scroll BuildGrid(GameObject& page) {
    Scroll grid = BuildBodyScroll(page, "Grid", false);
    GridLayoutGroup& layout = grid.content.AddComponent<GridLayoutGroup>();
    // Cells have the card's full size, so cards are not scaled. Five columns, for example, take 5
    // * 300 + 4 * 32 = 1628 units of width.
    layout.SetCellSize({ShopItemCardWidth, ShopItemCardHeight});
    layout.SetSpacing({CardSpacing, CardSpacing});
    layout.SetChildAlignment(TextAnchor::UpperCenter);
    return grid;
}

/// Rows and tiers stack down the page, each as wide as the page.
Scroll BuildStack(GameObject& page, const std::string& name) {
    Scroll stack = BuildBodyScroll(page, name, false);
    VerticalLayoutGroup& layout = stack.content.AddComponent<VerticalLayoutGroup>();
    AlignLeftTop(layout, CardSpacing);
    // Has to follow AlignLeftTop, which turns both width settings off. Turned on again, they
    // stretch each row to the width of the stack, while heights stay with the rows.
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(true);
    return stack;
}

void BuildHeader(GameObject& page, ShopView& view) {
    Button& back = Widgets::MakeButton(page, "CloseButton", "返回", Widgets::ButtonStyle::Secondary);
    // Half of the height left over in the 128-unit header goes above the button, which centres it
    // vertically. The avatar and the title are centred the same way, the title with (128 - 72) / 2
    // = 28 units above it.
    Place(back.Object(), {0, 1}, {0, 1}, {EdgeMargin, -(HeaderHeight - Theme::tapTarget) / 2}, {200, Theme::tapTarget});
    view.SetCloseButton(back);
    const float left = EdgeMargin + 200 + Theme::spacing;
    GameObject& avatar = Child("Avatar", page);
    Place(avatar, {0, 1}, {0, 1}, {left, -(HeaderHeight - Theme::tapTarget) / 2}, {Theme::tapTarget, Theme::tapTarget});
    Image& picture = avatar.AddComponent<Image>();
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    view.avatar = picture;
    GameObject& title = Child("Title", page);
    // Clear of the currency bar at the top right, however narrow the screen.
    Place(title, {0, 1}, {0, 1}, {left + Theme::tapTarget + Theme::spacing, -(HeaderHeight - 72) / 2}, {400, 72});
    view.title = AddText(title, Theme::titleSize - 8, Theme::textPrimary, TextAnchor::MiddleLeft, true);
}

// Hangs the row from the header's bottom edge at the page's right, exactly wide enough for three
// buttons and two gaps. A fourth button would need the width changed too, since the layout does
// not shrink its children.
void BuildSwitchRow(GameObject& page, ShopPageLayouts& layouts) {
    GameObject& row = Child("Layouts", page);
    Place(row, {1, 1}, {1, 1}, {-EdgeMargin, -HeaderHeight},
          {3 * SwitchButtonSize.x + 2 * Theme::spacingSmall, SwitchRowHeight});
    HorizontalLayoutGroup& layout = row.AddComponent<HorizontalLayoutGroup>();
    AlignLeftTop(layout, Theme::spacingSmall);
    layout.SetChildAlignment(TextAnchor::MiddleRight);
    auto add = [&row](const char* name, const char* label) -> Button& {
        Button& button = Widgets::MakeButton(row, name, label, Widgets::ButtonStyle::Secondary);
        button.Transform().SetSizeDelta(SwitchButtonSize);
        return button;
    };
    layouts.gridButton = add("GridButton", "全部");
    layouts.rowsButton = add("RowsButton", "分行");
    layouts.tiersButton = add("TiersButton", "分档");
}

}  // namespace

// Creates the background first and the empty message last, so the message is drawn over the scroll
// views. The three scroll views overlap and all start active, so ShopPageLayouts has to leave only
// one of them visible. The function returns the view for the caller to connect, with its
// controller still null.
ShopView& BuildShopCategoryPage(GameObject& panel) {
    GameObject& page = Stretched("CategoryPage", panel);
    // Covers the zone row and the top bar; the currency bar stays above it.
    page.AddComponent<Image>().SetColor(PageBackground);
    ShopView& view = page.AddComponent<ShopView>();
    ShopPageLayouts& layouts = page.AddComponent<ShopPageLayouts>();
    BuildHeader(page, view);
    BuildSwitchRow(page, layouts);

    const Scroll grid = BuildGrid(page);
    const Scroll rows = BuildStack(page, "Rows");
    const Scroll tiers = BuildStack(page, "Tiers");
    view.shopItemContainer = grid.content.Transform();
    view.shopItemTemplate = ShopItemCardTemplate();
    view.themeContainer = tiers.content.Transform();
    view.tierTemplate = ShopTierRowTemplate();
    view.controller = nullptr;

    GameObject& empty = Child("NoItems", page);
    // Moving down by half of BodyTop from the page's centre puts the message in the middle of the
    // space between BodyTop and the page's bottom, not of the whole page.
    Place(empty, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -BodyTop / 2}, {800, 80});
    AddText(empty, Theme::headingSize, Theme::textSecondary, TextAnchor::MiddleCenter).SetText("这里还没有商品");
    empty.SetActive(false);
    view.noItemsMessage = empty;

    layouts.page = view;
    layouts.gridScroll = grid.root;
    layouts.gridContent = grid.content.Transform();
    // Taken from the view, so both components make the same card; the view's template must already
    // be set at this point.
    layouts.cardTemplate = view.shopItemTemplate;
    layouts.rowsScroll = rows.root;
    layouts.rowsContent = rows.content.Transform();
    layouts.rowTemplate = ShopCategoryRowTemplate();
    // For the tiers only the scroll view is passed on here. Their content went to the view above
    // as `themeContainer`, together with the tier template.
    layouts.tiersScroll = tiers.root;
    // Hidden last, once everything is connected; the page stays closed until it is activated.
    page.SetActive(false);
    return view;
}

ObjectTemplate ShopCategoryRowTemplate() {
    return {"ShopCategoryRow", [](GameObject& root) {
                // The zero width is a placeholder that the stack's layout replaces. The height, 64
                // + 440 = 504, is kept, because the stack does not control it.
                root.Transform().SetSizeDelta({0, RowTitleHeight + ShopItemCardHeight});
                ShopCategoryView& row = root.AddComponent<ShopCategoryView>();
                GameObject& title = Child("Title", root);
                Place(title, {0, 1}, {0, 1}, {0, 0}, {900, RowTitleHeight});
                row.categoryNameText =
                    AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
                GameObject& cards = Child("Cards", root);
                Place(cards, {0, 0}, {0, 0}, {0, 0}, {0, ShopItemCardHeight});
                HorizontalLayoutGroup& layout = cards.AddComponent<HorizontalLayoutGroup>();
                AlignLeftTop(layout, CardSpacing);
                layout.SetChildAlignment(TextAnchor::MiddleLeft);
                // The width starts at zero and follows the cards: three of them need 3 * 300 + 2 *
                // 32 = 964 units. As the pivot is at the left, the row grows to the right only.
                cards.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
                row.itemsContainer = cards.Transform();
                row.shopItemTemplate = ShopItemCardTemplate();
            }};
}

// Unlike a category row, a tier scrolls its cards sideways by itself, so a long tier stays within
// the page's width. The header's texts stand above the strip and do not move with the cards.
ObjectTemplate ShopTierRowTemplate() {
    return {"ShopTierRow", [](GameObject& root) {
                root.Transform().SetSizeDelta({0, TierHeaderHeight + ShopItemCardHeight + Theme::spacing});
                AddPanel(root, Theme::panel);
                ShopTierView& tier = root.AddComponent<ShopTierView>();
                GameObject& title = Child("Title", root);
                Place(title, {0, 1}, {0, 1}, {Theme::spacing, -Theme::spacingSmall}, {420, TierHeaderHeight - 16});
                tier.tierTitleText =
                    AddText(title, Theme::headingSize, Theme::textPrimary, TextAnchor::MiddleLeft, true);
                GameObject& range = Child("Range", root);
                Place(range, {0, 1}, {0, 1}, {460, -Theme::spacingSmall}, {200, TierHeaderHeight - 16});
                tier.tierRangeText = AddText(range, Theme::bodySize, Theme::accent, TextAnchor::MiddleLeft);
                GameObject& condition = Child("Condition", root);
                Place(condition, {1, 1}, {1, 1}, {-Theme::spacing, -Theme::spacingSmall}, {480, TierHeaderHeight - 16});
                tier.conditionText =
                    AddText(condition, Theme::captionSize, Theme::textSecondary, TextAnchor::MiddleRight);

                GameObject& strip = Child("Strip", root);
                RectTransform& stripRect = strip.Transform();
                stripRect.SetAnchors({0, 0}, {1, 0});
                stripRect.SetPivot({0.5f, 0});
                stripRect.SetAnchoredPosition({0, Theme::spacingSmall});
                // The strip is as wide as the tier less one gap at each side and exactly one card
                // high, standing a small gap above the tier's bottom edge.
                stripRect.SetSizeDelta({-2 * Theme::spacing, ShopItemCardHeight});
                ScrollRect& scroll = strip.AddComponent<ScrollRect>();
                scroll.SetHorizontal(true);
                scroll.SetVertical(false);
                GameObject& viewport = Child("Viewport", strip);
                viewport.Transform().Stretch();
                // The mask clips by the shape of a graphic on the same object, so the viewport
                // needs an image even though it is not meant to be seen.
                viewport.AddComponent<Image>().SetColor({0, 0, 0, 0.001f});
                viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
                GameObject& cards = Child("Cards", viewport);
                RectTransform& cardsRect = cards.Transform();
                // Anchor and pivot are at the viewport's left edge, so the cards start there and
                // the fitted width extends to the right, where scrolling reaches it.
                cardsRect.SetAnchors({0, 0.5f}, {0, 0.5f});
                cardsRect.SetPivot({0, 0.5f});
                cardsRect.SetSizeDelta({0, ShopItemCardHeight});
                HorizontalLayoutGroup& layout = cards.AddComponent<HorizontalLayoutGroup>();
                AlignLeftTop(layout, CardSpacing);
                layout.SetChildAlignment(TextAnchor::MiddleLeft);
                cards.AddComponent<ContentSizeFitter>().SetHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
                scroll.SetViewport(&viewport.Transform());
                scroll.SetContent(&cardsRect);
                tier.itemsContainer = cardsRect;
                tier.horizontalScroll = scroll;
                tier.shopItemTemplate = ShopItemCardTemplate();

                // A locked tier shows its cards dimmed, under the lock and what opens it.
                GameObject& lock = Child("LockMask", strip);
                // A child of the strip and not of the viewport, created after it: the mask covers
                // the cards, stays in place while they scroll, and leaves the tier's title and
                // condition readable above. It starts hidden, so a tier looks open until the view
                // says otherwise.
                lock.Transform().Stretch();
                lock.AddComponent<Image>().SetColor({0, 0, 0, 0.62f});
                GameObject& icon = Child("Lock", lock);
                Place(icon, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 36}, {96, 96});
                AddIcon(icon, "UI/Menus/Lock");
                GameObject& caption = Child("Caption", lock);
                Place(caption, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -48}, {600, 48});
                AddText(caption, Theme::bodySize, Theme::textPrimary, TextAnchor::MiddleCenter).SetText("尚未解锁");
                lock.SetActive(false);
                tier.lockMask = lock;
            }};
}

}  // namespace Reelplot
