/*
 * Switches one ShopView between three layouts: it points the view's item container and template at
 * the chosen layout, shows that layout's scroll, marks its button and has the view render the
 * current category. Opening the page resets it to the grid without rendering, and hides the tiers
 * button until the category is looked up a frame later. The three Show methods change nothing
 * while the page or its category is missing.
 */
#include "app/widgets/shop_page_layouts.h"

#include "app/theme.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "shop/shop_manager.h"
#include "shop/shop_view.h"

#include <algorithm>

namespace Reelplot {

namespace {

void Show(GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

/// The selected layout's button wears the accent.
void MarkSelected(Button* button, bool selected) {
    if (!button)
        return;
    if (Panel* face = button->GetComponent<Panel>()) {
        // Changing a copy of the present style keeps the radius and border the button was built
        // with.
        PanelStyle style = face->Style();
        style.fill = selected ? Theme::accent : Theme::panel;
        face->SetStyle(style);
    }
    if (Text* label = button->GetComponentInChildren<Text>(true))
        label->SetColor(selected ? Theme::textOnAccent : Theme::textPrimary);
}

}  // namespace

void ShopPageLayouts::Awake() {
    if (Button* button = gridButton.Get())
        button->onClick.Add(this, &ShopPageLayouts::ShowGrid);
    if (Button* button = rowsButton.Get())
        button->onClick.Add(this, &ShopPageLayouts::ShowRows);
    if (Button* button = tiersButton.Get())
        button->onClick.Add(this, &ShopPageLayouts::ShowTiers);
}

void ShopPageLayouts::OnEnable() {
    // The zone that opens the page draws its grid right after; the page must be set for it by then.
    if (ShopView* view = page.Get()) {
        view->shopItemContainer = gridContent;
        view->shopItemTemplate = cardTemplate;
    }
    Select(Layout::Grid);
    if (Button* button = tiersButton.Get())
        button->Object().SetActive(false);
    // The category is looked up a frame later, because the zone that opens the page may name it
    // only after this enable; until then the view could still hold the one from the last opening.
    StartRoutine(OfferTiersOnceOpened());
}

Routine ShopPageLayouts::OfferTiersOnceOpened() {
    co_await NextFrame();
    const ShopCategory* category = ShownCategory();
    if (Button* button = tiersButton.Get())
        button->Object().SetActive(category && HasTierItems(*category));
}

// Null when the page, the shop or the category is missing; callers take that as nothing to show.
const ShopCategory* ShopPageLayouts::ShownCategory() const {
    ShopView* view = page.Get();
    ShopManager* shop = ShopManager::Instance();
    return view && shop ? shop->GetCategory(view->themeCategory) : nullptr;
}

// An item counts as tiered when at least one of its purchase conditions is a "variable_greater" on
// the page's own `themeValueKey`; the same condition on another key does not count. `page` is read
// unchecked, so call this only with a category from ShownCategory, which is null without a page.
bool ShopPageLayouts::HasTierItems(const ShopCategory& category) const {
    const std::string& key = page->themeValueKey;
    return page->enableThemeView &&
           std::any_of(category.items.begin(), category.items.end(), [&key](const ShopItem& item) {
               return std::any_of(item.purchaseConditions.begin(), item.purchaseConditions.end(),
                                  [&key](const PurchaseConditionData& condition) {
                                      return condition.type == "variable_greater" && condition.key == key;
                                  });
           });
}

void ShopPageLayouts::Select(Layout layout) {
    Show(gridScroll.Get(), layout == Layout::Grid);
    Show(rowsScroll.Get(), layout == Layout::Rows);
    Show(tiersScroll.Get(), layout == Layout::Tiers);
    MarkSelected(gridButton.Get(), layout == Layout::Grid);
    MarkSelected(rowsButton.Get(), layout == Layout::Rows);
    MarkSelected(tiersButton.Get(), layout == Layout::Tiers);
}

void ShopPageLayouts::ShowGrid() {
    ShopView* view = page.Get();
    const ShopCategory* category = ShownCategory();
    if (!view || !category)
        return;
    view->shopItemContainer = gridContent;
    view->shopItemTemplate = cardTemplate;
    Select(Layout::Grid);
    view->RenderCategories({*category});
}

void ShopPageLayouts::ShowRows() {
    ShopView* view = page.Get();
    const ShopCategory* category = ShownCategory();
    if (!view || !category)
        return;
    // Cleared before the container and template change, while the view still points at those of
    // the layout being left.
    view->ClearUI();
    view->shopItemContainer = rowsContent;
    view->shopItemTemplate = rowTemplate;
    Select(Layout::Rows);
    if (RectTransform* rows = rowsContent.Get())
        rows->Object().SetActive(true);
    view->RenderCategoryWithPaging(*category);
}

void ShopPageLayouts::ShowTiers() {
    ShopView* view = page.Get();
    const ShopCategory* category = ShownCategory();
    if (!view || !category)
        return;
    view->ClearUI();
    // The items' container goes back to the grid's, though its scroll is hidden here; the tiers
    // have the view's own `themeContainer`, switched on below.
    view->shopItemContainer = gridContent;
    view->shopItemTemplate = cardTemplate;
    Select(Layout::Tiers);
    if (RectTransform* tiers = view->themeContainer.Get())
        tiers->Object().SetActive(true);
    view->RenderThemeView(*category);
}

}  // namespace Reelplot
