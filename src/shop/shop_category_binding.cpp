/*
 * Remembers a category by place and id, and looks it up again on each Find.
 */
#include "shop/shop_category_binding.h"

#include "shop/shop_manager.h"

namespace Reelplot {

void ShopCategoryBinding::Bind(const ShopCategory& category, int position) {
    index = position;
    id = category.id;
}

const ShopCategory* ShopCategoryBinding::Find() const {
    ShopManager* shop = ShopManager::Instance();
    if (!shop || index < 0)
        return nullptr;
    const std::vector<ShopCategory>& categories = shop->GetCategories();
    if (index >= static_cast<int>(categories.size()))
        return nullptr;
    const ShopCategory& category = categories[static_cast<std::size_t>(index)];
    // If "a" was bound at place 2 and "b" is there now, the result is null.
    return category.id == id ? &category : nullptr;
}

}  // namespace Reelplot
