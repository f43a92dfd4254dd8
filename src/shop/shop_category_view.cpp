/*
 * Writes the category's name into its title text, if one is set.
 */
#include "shop/shop_category_view.h"

#include "engine/ui/text.h"

namespace Reelplot {

void ShopCategoryView::SetCategoryName(const std::string& name) {
    if (Text* text = categoryNameText.Get())
        text->SetText(name);
}

}  // namespace Reelplot
