/*
 * Pairs hand-placed cards with shop data by exact item name and lets callers add, drop, find or
 * refresh those pairs. Start runs the binding pass, which looks each name up in ShopManager's
 * categories and hands the item found, with the shared controller, to its card. An entry added
 * after that pass is only stored until InitializeShopItems runs again.
 */
#include "shop/shop_item_container.h"

#include "foundation/log_manager.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"

#include <algorithm>

namespace Reelplot {

void ShopItemContainer::Start() {
    InitializeShopItems();
}

void ShopItemContainer::InitializeShopItems() {
    if (!shopController) {
        LogManager::LogError("[ShopItemContainer] 商店控制器未设置！", LogTag::UI);
        return;
    }
    for (const ShopItemViewData& entry : shopItemViews) {
        ShopItemView* card = entry.itemView.Get();
        if (!card) {
            LogManager::LogError("[ShopItemContainer] 商品视图未设置！ItemName: " + entry.itemName, LogTag::UI);
            // A bad entry is logged and skipped, so the entries after it are still bound.
            continue;
        }
        if (const ShopItem* item = FindItemByName(entry.itemName))
            card->Initialize(*item, shopController);
        else
            LogManager::LogError("[ShopItemContainer] 未找到商品数据！ItemName: " + entry.itemName, LogTag::UI);
    }
}

const ShopItem* ShopItemContainer::FindItemByName(const std::string& itemName) const {
    ShopManager* shop = ShopManager::Instance();
    // An empty name is turned away before the search, so it cannot match a record whose own name
    // is blank.
    if (itemName.empty() || !shop)
        return nullptr;
    for (const ShopCategory& category : shop->GetCategories())
        for (const ShopItem& item : category.items)
            if (item.name == itemName)
                return &item;
    return nullptr;
}

void ShopItemContainer::AddShopItemView(const std::string& itemName, Handle<ShopItemView> view) {
    if (itemName.empty() || !view) {
        LogManager::LogError("[ShopItemContainer] 添加商品视图失败：参数无效", LogTag::UI);
        return;
    }
    // Duplicate names are accepted: both entries get bound, GetShopItemView returns the first, and
    // RemoveShopItemView drops both.
    shopItemViews.push_back({itemName, std::move(view)});
}

void ShopItemContainer::RemoveShopItemView(const std::string& itemName) {
    std::erase_if(shopItemViews, [&itemName](const ShopItemViewData& entry) { return entry.itemName == itemName; });
}

ShopItemView* ShopItemContainer::GetShopItemView(const std::string& itemName) const {
    const auto found = std::find_if(shopItemViews.begin(), shopItemViews.end(),
                                    [&itemName](const ShopItemViewData& entry) { return entry.itemName == itemName; });
    // Null has two causes: no entry of that name, or an entry whose handle holds no card.
    return found == shopItemViews.end() ? nullptr : found->itemView.Get();
}

void ShopItemContainer::UpdateAllViews() {
    for (const ShopItemViewData& entry : shopItemViews)
        if (ShopItemView* card = entry.itemView.Get())
            card->UpdateView();
}

}  // namespace Reelplot
