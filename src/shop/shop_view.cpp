/*
 * Builds the shop page from category data and keeps its cards current. The render methods create
 * cards or titled rows and record them in the spawned lists, which ClearUI uses to remove them and
 * the refresh methods use to update them. Initialize connects the page to purchases and variable
 * changes: a purchase refreshes the matching cards, and a change of the theme variable draws the
 * tiers again.
 */
#include "shop/shop_view.h"

#include "engine/text/number_parse.h"
#include "engine/text/number_rounding.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "shop/shop_category_view.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"
#include "shop/shop_tier_view.h"

#include <fmt/format.h>

namespace Reelplot {

namespace {

/// The items a page lists: the shop's, not the battle pass's, and only those the shop shows.
std::vector<const ShopItem*> VisibleItems(const ShopCategory& category) {
    // The pointers refer to elements of category.items, so they hold only while that vector stays
    // unchanged.
    std::vector<const ShopItem*> visible;
    for (const ShopItem& item : category.items)
        if (!item.isBattlePassItem && item.ShouldShowInShop())
            visible.push_back(&item);
    return visible;
}

ShopItemView* CardOf(GameObject& object) {
    if (ShopItemView* card = object.GetComponent<ShopItemView>())
        return card;
    return object.GetComponentInChildren<ShopItemView>(true);
}

}  // namespace

// May be called again: the subscriptions are made once, while the refresh action and the button's
// handlers are replaced each time.
void ShopView::Initialize(std::function<void()> refresh) {
    if (!subscribed) {
        if (ShopManager* shop = ShopManager::Instance())
            shop->OnItemPurchased.Add(this, &ShopView::RefreshItemState);
        if (VariableManager* variables = VariableManager::Instance())
            variables->OnVariableChanged.Add(this, &ShopView::OnVariableChanged);
        subscribed = true;
    }
    refreshAction = std::move(refresh);
    if (Button* button = closeButton.Get()) {
        // Without this, a second Initialize would leave the earlier handlers in place and run the
        // refresh twice per click.
        button->onClick.RemoveAll();
        button->onClick.Add(this, &ShopView::ClosePage);
        // The callback checks this handle before touching the page, and reads refreshAction at
        // click time, so it runs the latest one.
        Handle<ShopView> self(this);
        button->onClick.Add(this, [self] {
            if (self && self->refreshAction)
                self->refreshAction();
        });
    }
}

void ShopView::ClosePage() {
    Object().SetActive(false);
}

void ShopView::OnDestroy() {
    Unsubscribe();
}

// Does nothing unless Initialize has subscribed, and clears the flag so that a later Initialize
// can subscribe again.
void ShopView::Unsubscribe() {
    if (!subscribed)
        return;
    if (ShopManager* shop = SingleInstance<ShopManager>::Registered())
        shop->OnItemPurchased.Remove(this, &ShopView::RefreshItemState);
    if (VariableManager* variables = VariableManager::Instance())
        variables->OnVariableChanged.Remove(this, &ShopView::OnVariableChanged);
    subscribed = false;
}

void ShopView::RenderCategories(const std::vector<ShopCategory>& categories) {
    if (Image* picture = avatar.Get())
        picture->SetEnabled(true);
    // Comes before the empty check, so cards of an earlier render disappear even when there is
    // nothing new to show.
    ClearUI();
    if (categories.empty()) {
        if (GameObject* message = noItemsMessage.Get())
            message->SetActive(true);
        return;
    }
    if (GameObject* message = noItemsMessage.Get())
        message->SetActive(false);
    // The plain layout and the tiers have separate containers; hiding one and showing the other
    // keeps them from appearing together.
    if (RectTransform* tiers = themeContainer.Get())
        tiers->Object().SetActive(false);
    if (RectTransform* cards = shopItemContainer.Get())
        cards->Object().SetActive(true);
    for (const ShopCategory& category : categories)
        if (!category.items.empty())
            RenderShopItem(category);
}

void ShopView::RenderShopItem(const ShopCategory& category) {
    if (!shopItemContainer || !shopItemTemplate)
        return;
    for (const ShopItem* item : VisibleItems(category)) {
        GameObject& object = Instantiate(shopItemTemplate, &shopItemContainer->Object());
        if (ShopItemView* card = CardOf(object)) {
            card->Initialize(*item, controller);
            spawnedItems.emplace_back(card);
        }
    }
}

// Splits the visible items into rows of at most maxItemsPerRow and adds them to whatever the page
// already shows. With 9 items and 4 per row, (9 + 3) / 4 gives 3 rows holding 4, 4 and 1, titled
// with the category name and (1), (2), (3). A single row keeps the plain name.
void ShopView::RenderCategoryWithPaging(const ShopCategory& category) {
    const std::vector<const ShopItem*> visible = VisibleItems(category);
    if (visible.empty())
        return;
    if (!enableAutoPaging) {
        RenderSingleCategory(category, category.name);
        return;
    }
    // Guards the division below against zero, and a negative number against becoming a huge
    // unsigned one.
    if (maxItemsPerRow <= 0)
        return;
    const std::size_t perRow = static_cast<std::size_t>(maxItemsPerRow);
    const std::size_t pages = (visible.size() + perRow - 1) / perRow;
    for (std::size_t page = 0; page < pages; ++page) {
        const auto first = visible.begin() + static_cast<std::ptrdiff_t>(page * perRow);
        // The last row ends at the list's size, since a full row could reach past it.
        const auto last = visible.begin() + static_cast<std::ptrdiff_t>(std::min(visible.size(), (page + 1) * perRow));
        const std::string rowTitle = pages == 1 ? category.name : fmt::format("{0} ({1})", category.name, page + 1);
        RenderRow(rowTitle, {first, last});
    }
}

void ShopView::RenderSingleCategory(const ShopCategory& category, const std::string& displayName) {
    RenderRow(displayName, VisibleItems(category));
}

// Expects shopItemTemplate to be a row with a ShopCategoryView; the cards come from the row's own
// template.
void ShopView::RenderRow(const std::string& rowTitle, const std::vector<const ShopItem*>& items) {
    if (!shopItemContainer || !shopItemTemplate)
        return;
    GameObject& row = Instantiate(shopItemTemplate, &shopItemContainer->Object());
    // Recorded before the checks below, so ClearUI also removes a row that was left without cards.
    spawnedCategories.emplace_back(&row);
    ShopCategoryView* rowView = row.GetComponent<ShopCategoryView>();
    if (!rowView) {
        LogManager::LogError("[ShopView] 分类预制体缺少ShopCategoryView组件", LogTag::UI);
        return;
    }
    rowView->SetCategoryName(rowTitle);
    RectTransform* container = rowView->GetItemsContainer();
    if (!container) {
        LogManager::LogError("[ShopView] 分类预制体中的商品容器未设置", LogTag::UI);
        return;
    }
    if (!rowView->GetShopItemTemplate())
        return;
    for (const ShopItem* item : items) {
        GameObject& object = Instantiate(rowView->GetShopItemTemplate(), &container->Object());
        if (ShopItemView* card = CardOf(object)) {
            card->Initialize(*item, controller);
            spawnedItems.emplace_back(card);
        }
    }
}

// Handles are tested one by one because an object may already be gone, for instance a card
// destroyed along with its row.
void ShopView::ClearUI() {
    for (const Handle<ShopItemView>& card : spawnedItems)
        if (card)
            Destroy(&card->Object());
    for (const Handle<GameObject>& row : spawnedCategories)
        if (row)
            Destroy(row.Get());
    for (const Handle<ShopTierView>& tier : spawnedTiers)
        if (tier)
            Destroy(&tier->Object());
    spawnedItems.clear();
    spawnedCategories.clear();
    spawnedTiers.clear();
}

// Gives 0 when there is no variable manager or the value isn't a whole number, so callers can't
// tell these cases from a real 0.
int ShopView::GetPlayerValue(const std::string& key) const {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return 0;
    const VariableValue value = variables->GetVariable(key);
    if (const std::optional<std::int32_t> number = ConditionWholeNumber(value))
        return *number;
    LogManager::LogWarning(fmt::format("[ShopView] 无法将变量 {0} 的值 {1} 转换为整数", key, value.TextOrNull()),
                           LogTag::UI);
    return 0;
}

void ShopView::OnVariableChanged(std::string name, VariableValue /*oldValue*/, VariableValue /*newValue*/,
                                 std::optional<VariableEffectOperation> /*operation*/, std::optional<bool> /*isShop*/) {
    // Variables change for many reasons; only the theme variable of a themed page is worth a new
    // render.
    if (!enableThemeView || name != themeValueKey)
        return;
    if (const ShopCategory* theme = ShownCategory())
        RenderThemeView(*theme);
}

// A page bound to an opened category uses that binding's result alone, without falling back to
// themeCategory when it finds nothing.
const ShopCategory* ShopView::ShownCategory() const {
    // The opened category's name may repeat, or be another category's id: the zone's own binding finds it.
    if (openedCategory.index >= 0)
        return openedCategory.Find();
    ShopManager* shop = ShopManager::Instance();
    return shop ? shop->GetCategory(themeCategory) : nullptr;
}

// Runs on each purchase. The search doesn't stop at the first match, so an item shown on several
// cards is updated on all of them.
void ShopView::RefreshItemState(const ShopItem& item) {
    for (const Handle<ShopItemView>& card : spawnedItems)
        if (card && card->ItemId() == item.id)
            card->UpdateView();
}

void ShopView::RefreshAllItems() {
    for (const Handle<ShopItemView>& card : spawnedItems)
        if (card)
            card->UpdateView();
}

}  // namespace Reelplot
