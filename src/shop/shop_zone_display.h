#pragma once

#include "economy/system_ui_button_style.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "loading/asset.h"
#include "shop/shop_category_binding.h"

#include <optional>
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
class ShopItemView;
class ShopView;

/// One category's tile in the shop panel: title, avatar, background, a few preview cards, a red dot while something
/// in it can be bought, and the button that opens the category's page.
class ShopZoneDisplay : public Component {
public:
    /// The preview cards, filled in order.
    std::vector<Handle<ShopItemView>> itemViews;
    Handle<Button> openShopButton;
    /// The open button's own picture when not set.
    Handle<Image> openShopButtonIcon;
    /// The ids of the category's items visible in the shop, from the last refresh.
    std::vector<std::string> itemsInCategory;
    Handle<Text> titleName;
    Handle<Image> avatar;
    Handle<Image> bg;
    Handle<GameObject> redDot;

    const std::string& CategoryName() const { return categoryName; }
    void SetCategoryName(std::string name) { categoryName = std::move(name); }
    /// Ties the zone to the category it is drawn for: its place in the shop's list, checked by its id.
    void SetCategory(const ShopCategory& category, int index);
    /// Also lets the open button open this page, and nothing else.
    void SetShopView(Handle<ShopView> view);

    /// The category's name, or `titleDefault` when it has none.
    void SetTitleName(const std::optional<std::string>& title, const std::string& titleDefault);
    void SetAvatar(const std::string& avatarPath, const SpriteRef& avatarDefault);
    void SetBG(const std::string& bgPath, const SpriteRef& bgDefault);

    void RefreshDisplay();
    void UpdateCategoryRedDot();
    void OpenShopView();
    void PlayOpenShopSound();
    void ApplyGlobalUIConfig();

    void OnEnable() override;
    void OnDisable() override;

private:
    void FillPreviewCards(const ShopCategory& category);
    void RewireOpenButton();
    void OnCurrencyChanged(std::string type, int oldAmount, int newAmount, int change);
    void OnShopItemChanged(const ShopItem& item);

    std::string categoryName;
    ShopCategoryBinding binding;
    Handle<ShopView> shopView;
    SystemUIButtonStyle openShopStyle;
    bool subscribed = false;
};

}  // namespace Reelplot
