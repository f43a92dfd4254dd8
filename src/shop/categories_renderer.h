#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "loading/asset.h"

#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class Button;
class Text;
}  // namespace Engine

struct ShopCategory;
class ShopController;

/// Draws one zone per shop category into the shop panel, and the tip of an empty shop.
class CategoriesRenderer : public Component {
public:
    /// The text every renderer shows in its tip when the shop has nothing.
    static constexpr const char* tipContent = "目前暂无商品，敬请期待！";

    /// Parent of the zones.
    Handle<RectTransform> categoriesContainer;
    /// One zone; its root carries a `ShopZoneDisplay` (one is added when it does not).
    ObjectTemplate categoriesTemplate;
    /// Carries the `ShopView` that every zone opens.
    Handle<GameObject> categoryDetailPage;
    /// The zone title of a category without a name.
    std::string titleNameDefault = "商品专题";
    SpriteRef avatarDefault;
    SpriteRef bgDefault;
    Handle<Button> homeButton;
    Handle<Text> NoItemTip;
    Handle<ShopController> shopController;
    /// The zones of the last drawing.
    std::vector<Handle<GameObject>> categoryObjects;

    /// Remembers the controller and lets the home button close the shop.
    void Initialize(ShopController& controller);
    void RenderCategories(const std::vector<ShopCategory>& categories);
    /// Hides the tip and destroys the zones of the last drawing.
    void ClearAllUI();
    /// The cards toast their own refusals, so the panel adds nothing.
    void ShowPurchaseFailedMessage(const std::string& reason);

private:
    void DrawZone(const ShopCategory& category, int index);
};

}  // namespace Reelplot
