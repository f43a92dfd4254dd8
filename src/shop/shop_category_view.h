#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Text;
}  // namespace Engine

/// A titled row of item cards on the category page.
class ShopCategoryView : public Component {
public:
    Handle<Text> categoryNameText;
    Handle<RectTransform> itemsContainer;
    /// One item card.
    ObjectTemplate shopItemTemplate;

    void SetCategoryName(const std::string& name);
    RectTransform* GetItemsContainer() const { return itemsContainer.Get(); }
    const ObjectTemplate& GetShopItemTemplate() const { return shopItemTemplate; }
};

}  // namespace Reelplot
