/*
 * Rebuilds the theme page as rows of tiers, each row holding the items whose threshold on the
 * theme variable falls inside that tier's value range. A render destroys the rows of the previous
 * pass, works out each tier's items, and instantiates a row just for tiers that have some. The
 * cards a row creates are also appended to the view's own list of spawned items.
 */
#include "engine/scene/rect_transform.h"
#include "foundation/log_manager.h"
#include "shop/shop_item_view.h"
#include "shop/shop_manager.h"
#include "shop/shop_tier_view.h"
#include "shop/shop_view.h"

#include <fmt/format.h>

namespace Reelplot {

namespace {

/// Where an item belongs among the tiers: its first "greater than" condition on the theme variable.
const PurchaseConditionData* ThemeCondition(const ShopItem& item, const std::string& themeValueKey) {
    for (const PurchaseConditionData& condition : item.purchaseConditions)
        if (condition.type == "variable_greater" && condition.key == themeValueKey)
            return &condition;
    return nullptr;
}

std::vector<const ShopItem*> ItemsOfTier(const ShopCategory& category, const ShopView::TierInfo& tier,
                                         const std::string& themeValueKey) {
    // The pointers refer into category.items, so they hold only while that list is left unchanged.
    // Both ends of the range count: with tiers 0 to 9 and 10 to 19, a threshold of 10 lands in the
    // second. An item without a theme condition lands in no tier.
    std::vector<const ShopItem*> items;
    for (const ShopItem& item : category.items)
        if (const PurchaseConditionData* condition = ThemeCondition(item, themeValueKey);
            condition && condition->intValue >= tier.minValue && condition->intValue <= tier.maxValue)
            items.push_back(&item);
    return items;
}

}  // namespace

void ShopView::RenderThemeView(const ShopCategory& themeCategoryData) {
    const int playerValue = GetPlayerValue(themeValueKey);
    for (const Handle<ShopTierView>& tier : spawnedTiers)
        if (tier)
            Destroy(&tier->Object());
    spawnedTiers.clear();
    if (!tierTemplate || !themeContainer) {
        LogManager::LogError("[ShopView] 缺少档次预制体或专题容器", LogTag::UI);
        return;
    }
    for (const TierInfo& tier : themeTiers) {
        const std::vector<const ShopItem*> items = ItemsOfTier(themeCategoryData, tier, themeValueKey);
        if (items.empty())
            continue;
        GameObject& row = Instantiate(tierTemplate, &themeContainer->Object());
        ShopTierView* tierView = row.GetComponent<ShopTierView>();
        if (!tierView) {
            LogManager::LogError("[ShopView] 档次预制体缺少ShopTierView组件", LogTag::UI);
            // The row already exists in the scene at this point, so it has to be destroyed before
            // moving on.
            Destroy(&row);
            continue;
        }
        spawnedTiers.emplace_back(tierView);
        tierView->SetTierInfo(tier.name, tier.minValue, tier.maxValue, tier.tierColor);
        // With a minimum of 10, a player value of 9 locks the row and 10 opens it, matching the
        // "≥" in the condition text.
        tierView->SetLockState(playerValue < tier.minValue);
        tierView->SetConditionText(fmt::format("需 {0} ≥ {1}", themeValueKey, tier.minValue));
        tierView->SetItems(items, controller);
        for (const Handle<ShopItemView>& card : tierView->GetItemViews())
            spawnedItems.push_back(card);
    }
}

}  // namespace Reelplot
