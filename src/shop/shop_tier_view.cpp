/*
 * Fills one tier row from the data its caller passes in: title, range, condition text, lock mask
 * and a strip of item cards. SetItems replaces the whole strip, and itemViews tracks the cards now
 * in it. Widgets that aren't set are skipped.
 */
#include "shop/shop_tier_view.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "shop/shop_item_view.h"

#include <fmt/format.h>

namespace Reelplot {

void ShopTierView::SetTierInfo(const std::string& name, int min, int max, Color color) {
    tierName = name;
    minValue = min;
    maxValue = max;
    if (Text* title = tierTitleText.Get()) {
        title->SetText(name);
        title->SetColor(color);
    }
    if (Text* range = tierRangeText.Get())
        range->SetText(fmt::format("{0}-{1}", min, max));
}

void ShopTierView::SetLockState(bool locked) {
    if (GameObject* mask = lockMask.Get())
        mask->SetActive(locked);
}

// Old cards go even when the new list is empty, null entries are skipped, and the strip returns to
// its start.
void ShopTierView::SetItems(const std::vector<const ShopItem*>& items, Handle<ShopController> controller) {
    ClearItems();
    if (!items.empty() && itemsContainer && shopItemTemplate)
        for (const ShopItem* item : items)
            if (item)
                AddItemView(*item, controller);
    if (ScrollRect* scroll = horizontalScroll.Get())
        scroll->SetHorizontalNormalizedPosition(0);
}

// Empties the container itself, including children that itemViews doesn't track. Going from the
// last child down keeps the remaining indexes valid if a child leaves at once.
void ShopTierView::ClearItems() {
    if (RectTransform* container = itemsContainer.Get())
        for (int index = container->Object().ChildCount() - 1; index >= 0; --index)
            Destroy(&container->Object().Child(index));
    itemViews.clear();
}

void ShopTierView::AddItemView(const ShopItem& item, Handle<ShopController> controller) {
    if (!itemsContainer || !shopItemTemplate)
        return;
    GameObject& object = Instantiate(shopItemTemplate, &itemsContainer->Object());
    // The card component may sit on the template's root or on one of its children.
    ShopItemView* card = object.GetComponent<ShopItemView>();
    if (!card)
        card = object.GetComponentInChildren<ShopItemView>(true);
    if (!card)
        return;
    card->Initialize(item, controller);
    itemViews.emplace_back(card);
}

void ShopTierView::SetConditionText(const std::string& text) {
    if (Text* condition = conditionText.Get())
        condition->SetText(text);
}

}  // namespace Reelplot
