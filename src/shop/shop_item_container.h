#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace Reelplot {

struct ShopItem;
class ShopController;
class ShopItemView;

/// Binds item cards laid out by hand to the shop items of given names.
class ShopItemContainer : public Component {
public:
    struct ShopItemViewData {
        /// The shop item's display name.
        std::string itemName;
        Handle<ShopItemView> itemView;
    };

    std::vector<ShopItemViewData> shopItemViews;
    /// Passed to every card it binds.
    Handle<ShopController> shopController;

    /// Binds every listed card; runs once when the component comes up.
    void InitializeShopItems();
    /// The first item of that exact name, searching the categories and their items in order.
    const ShopItem* FindItemByName(const std::string& itemName) const;
    void AddShopItemView(const std::string& itemName, Handle<ShopItemView> view);
    void RemoveShopItemView(const std::string& itemName);
    ShopItemView* GetShopItemView(const std::string& itemName) const;
    void UpdateAllViews();

    void Start() override;
};

}  // namespace Reelplot
