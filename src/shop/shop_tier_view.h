#pragma once

#include "engine/base/color.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <string>
#include <vector>

namespace Reelplot {

namespace Engine {
class ScrollRect;
class Text;
}  // namespace Engine

struct ShopItem;
class ShopController;
class ShopItemView;

/// One tier row of a themed category: its title and range, what unlocks it, a lock over its cards while the
/// player's value is below it, and a horizontal strip of cards.
class ShopTierView : public Component {
public:
    Handle<Text> tierTitleText;
    Handle<Text> tierRangeText;
    Handle<Text> conditionText;
    Handle<RectTransform> itemsContainer;
    Handle<GameObject> lockMask;
    ObjectTemplate shopItemTemplate;
    Handle<ScrollRect> horizontalScroll;
    std::vector<Handle<ShopItemView>> itemViews;
    std::string tierName;
    int minValue = 0;
    int maxValue = 0;

    void SetTierInfo(const std::string& name, int min, int max, Color color);
    /// A locked tier still shows its cards, under the mask.
    void SetLockState(bool locked);
    void SetItems(const std::vector<const ShopItem*>& items, Handle<ShopController> controller);
    void ClearItems();
    void AddItemView(const ShopItem& item, Handle<ShopController> controller);
    const std::vector<Handle<ShopItemView>>& GetItemViews() const { return itemViews; }
    void SetConditionText(const std::string& text);
};

}  // namespace Reelplot
