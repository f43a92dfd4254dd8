/*
 * Runs one category's tile: it fills the preview cards, keeps the red dot current and opens the
 * shop page on that category. The category is looked up through the binding at each use instead of
 * being held as a pointer, so SetCategory has to come before a refresh can show anything. While
 * the tile is enabled, currency and shop events recompute the red dot alone; the cards change only
 * through RefreshDisplay, which the opened page is also given as a callback.
 */
#include "shop/shop_zone_display.h"

#include "economy/currency_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/log_manager.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"
#include "shop/shop_view.h"

namespace Reelplot {

void ShopZoneDisplay::OnEnable() {
    // The flag keeps a repeated enable from adding the handlers twice. OnDisable removes the same
    // three handlers and clears it, so the two methods must be changed together.
    if (subscribed)
        return;
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->OnCurrencyChanged.Add(this, &ShopZoneDisplay::OnCurrencyChanged);
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->OnItemUpdated.Add(this, &ShopZoneDisplay::OnShopItemChanged);
        shop->OnItemPurchased.Add(this, &ShopZoneDisplay::OnShopItemChanged);
    }
    subscribed = true;
    ApplyGlobalUIConfig();
}

void ShopZoneDisplay::OnDisable() {
    if (!subscribed)
        return;
    if (CurrencyManager* currency = CurrencyManager::Instance())
        currency->OnCurrencyChanged.Remove(this, &ShopZoneDisplay::OnCurrencyChanged);
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->OnItemUpdated.Remove(this, &ShopZoneDisplay::OnShopItemChanged);
        shop->OnItemPurchased.Remove(this, &ShopZoneDisplay::OnShopItemChanged);
    }
    subscribed = false;
}

void ShopZoneDisplay::OnCurrencyChanged(std::string /*type*/, int /*oldAmount*/, int /*newAmount*/, int /*change*/) {
    UpdateCategoryRedDot();
}

void ShopZoneDisplay::OnShopItemChanged(const ShopItem& /*item*/) {
    UpdateCategoryRedDot();
}

void ShopZoneDisplay::SetCategory(const ShopCategory& category, int index) {
    binding.Bind(category, index);
}

void ShopZoneDisplay::SetShopView(Handle<ShopView> view) {
    shopView = std::move(view);
    RewireOpenButton();
}

void ShopZoneDisplay::RewireOpenButton() {
    if (Button* button = openShopButton.Get()) {
        // Refreshing and setting the page both come through here, so the old handlers are cleared
        // first; otherwise one click would open the page several times.
        button->onClick.RemoveAll();
        button->onClick.Add(this, &ShopZoneDisplay::OpenShopView);
    }
}

void ShopZoneDisplay::RefreshDisplay() {
    const ShopCategory* category = binding.Find();
    if (!category || category->items.empty()) {
        // An early return here leaves the cards and the red dot as they were.
        LogManager::LogWarning("[ShopZoneDisplay] 分类为空或无商品", LogTag::UI);
        return;
    }
    FillPreviewCards(*category);
    RewireOpenButton();
    UpdateCategoryRedDot();
}

// Unlocked items go first, and each group keeps the category's order. With items A, B, C, D where
// B and D are unlocked, the cards get B, D, A, C, and three slots show B, D, A. itemsInCategory
// still records A, B, C, D, including those that found no slot.
void ShopZoneDisplay::FillPreviewCards(const ShopCategory& category) {
    itemsInCategory.clear();
    std::vector<const ShopItem*> unlocked;
    std::vector<const ShopItem*> others;
    for (const ShopItem& item : category.items) {
        if (!item.ShouldShowInShop())
            continue;
        itemsInCategory.push_back(item.id);
        (item.isVideoUnlocked ? unlocked : others).push_back(&item);
    }
    unlocked.insert(unlocked.end(), others.begin(), others.end());
    for (std::size_t slot = 0; slot < itemViews.size(); ++slot) {
        ShopItemView* card = itemViews[slot].Get();
        if (!card)
            continue;
        // Slots beyond the last item are hidden, so cards from a longer earlier list do not
        // linger.
        if (slot >= unlocked.size()) {
            card->Object().SetActive(false);
            continue;
        }
        card->Initialize(*unlocked[slot], nullptr);
        card->UpdateView();
        card->Object().SetActive(true);
    }
}

void ShopZoneDisplay::UpdateCategoryRedDot() {
    GameObject* dot = redDot.Get();
    if (!dot)
        return;
    const ShopCategory* category = binding.Find();
    ShopManager* shop = ShopManager::Instance();
    if (!category || category->items.empty() || !shop) {
        dot->SetActive(false);
        return;
    }
    CurrencyManager* currency = CurrencyManager::Instance();
    // Without a currency manager gold counts as 0, so no item with a positive price can light the
    // dot.
    const int gold = currency ? currency->GetCurrency("gold") : 0;
    bool purchasable = false;
    for (const ShopItem& item : category->items) {
        // These cheap tests run before the shop manager is asked. A price equal to the gold
        // passes: with 100 gold, 100 goes on to CanPurchase and 101 is skipped. One purchasable
        // item is enough, so the loop stops there.
        if (item.isBattlePassItem || !item.ShouldShowInShop() || item.isPurchased || item.isVideoUnlocked ||
            item.price > gold)
            continue;
        std::string reason;
        if (shop->CanPurchase(&item, reason)) {
            purchasable = true;
            break;
        }
    }
    dot->SetActive(purchasable);
}

void ShopZoneDisplay::OpenShopView() {
    PlayOpenShopSound();
    ShopView* page = shopView.Get();
    if (!page) {
        LogManager::LogWarning("[ShopZoneDisplay] ShopView 未设置！", LogTag::UI);
        return;
    }
    page->Object().SetActive(true);
    if (Text* pageTitle = page->title.Get(); pageTitle && titleName)
        pageTitle->SetText(titleName->GetText());
    if (Image* pageAvatar = page->avatar.Get(); pageAvatar && avatar)
        pageAvatar->SetSprite(avatar->GetSprite());
    // The callback holds a handle instead of a bare this, so calling it after the tile is
    // destroyed does nothing.
    Handle<ShopZoneDisplay> self(this);
    page->Initialize([self] {
        if (self)
            self->RefreshDisplay();
    });
    const ShopCategory* category = binding.Find();
    if (!category) {
        LogManager::LogWarning("[ShopZoneDisplay] 找不到该分类，无法刷新商店内容", LogTag::UI);
        return;
    }
    page->themeCategory = category->name;
    // The page receives a list of one, this tile's category alone.
    page->RenderCategories({*category});
}

void ShopZoneDisplay::SetTitleName(const std::optional<std::string>& title, const std::string& titleDefault) {
    if (Text* text = titleName.Get())
        text->SetText(title ? *title : titleDefault);
}

}  // namespace Reelplot
