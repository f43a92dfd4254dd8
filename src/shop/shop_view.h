#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "shop/shop_category_binding.h"
#include "story/variable_manager.h"

#include <functional>
#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

struct ShopCategory;
struct ShopItem;
class ShopController;
class ShopItemView;
class ShopTierView;

/// The page a category zone opens: the cards of the category's items, in one grid or in titled rows, or the items of
/// a themed category laid out in tiers that unlock as a story variable grows.
class ShopView : public Component {
public:
    /// One tier of a themed category; both bounds are inclusive.
    struct TierInfo {
        std::string name;
        int minValue = 0;
        int maxValue = 0;
        Color tierColor{1, 1, 1, 1};
    };

    /// Parent of the cards (and of the rows in the layouts in rows).
    Handle<RectTransform> shopItemContainer;
    /// One item card; in the layouts in rows, one `ShopCategoryView` row.
    ObjectTemplate shopItemTemplate;
    Handle<GameObject> noItemsMessage;
    Handle<Text> title;
    Handle<Image> avatar;
    /// The tiers follow the theme variable.
    bool enableThemeView = false;
    /// The category laid out in tiers; a zone that opens the page puts its own category here.
    std::string themeCategory = "青岚专题";
    /// The story variable that unlocks tiers.
    std::string themeValueKey = "青岚好感度";
    std::vector<TierInfo> themeTiers;
    /// One `ShopTierView` row.
    ObjectTemplate tierTemplate;
    Handle<RectTransform> themeContainer;
    int maxItemsPerRow = 4;
    bool enableAutoPaging = true;
    /// Handed to every card.
    Handle<ShopController> controller;
    std::vector<Handle<GameObject>> spawnedCategories;
    std::vector<Handle<ShopItemView>> spawnedItems;
    std::vector<Handle<ShopTierView>> spawnedTiers;

    Button* CloseButton() const { return closeButton.Get(); }
    void SetCloseButton(Handle<Button> button) { closeButton = std::move(button); }

    /// Follows purchases and the theme variable; the close button closes the page and then runs `refresh`.
    void Initialize(std::function<void()> refresh);
    void ClosePage();
    /// The plain layout: one card per visible item of every category.
    void RenderCategories(const std::vector<ShopCategory>& categories);
    void RenderShopItem(const ShopCategory& category);
    void RenderCategoryWithPaging(const ShopCategory& category);
    void RenderSingleCategory(const ShopCategory& category, const std::string& displayName);
    void RenderThemeView(const ShopCategory& themeCategoryData);
    void ClearUI();
    int GetPlayerValue(const std::string& key) const;
    void OnVariableChanged(std::string name, VariableValue oldValue, VariableValue newValue,
                           std::optional<VariableEffectOperation> operation, std::optional<bool> isShop);
    void RefreshItemState(const ShopItem& item);
    void RefreshAllItems();
    /// Ties the page to the category that the zone opening it was drawn for.
    void SetOpenedCategory(ShopCategoryBinding category) { openedCategory = std::move(category); }
    /// The category the page shows: the one its zone opened, else `themeCategory` as the shop finds it.
    const ShopCategory* ShownCategory() const;

    void OnDestroy() override;

private:
    void RenderRow(const std::string& rowTitle, const std::vector<const ShopItem*>& items);
    void Unsubscribe();

    Handle<Button> closeButton;
    std::function<void()> refreshAction;
    ShopCategoryBinding openedCategory;
    bool subscribed = false;
};

}  // namespace Reelplot
