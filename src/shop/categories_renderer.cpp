/*
 * Turns the list of shop categories into zone objects under one container and wires the panel's
 * home button to the controller. RenderCategories clears the previous drawing, then shows either
 * the tip for an empty list or a zone for each category that holds something besides battle-pass
 * items. DrawZone records its objects in categoryObjects, which is how ClearAllUI finds them to
 * destroy.
 */
#include "shop/categories_renderer.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shop/shop_controller.h"
#include "shop/shop_manager.h"
#include "shop/shop_view.h"
#include "shop/shop_zone_display.h"

#include <algorithm>

namespace Reelplot {

namespace {

// False for a category without items as well as for one holding battle-pass items alone; neither
// gets a zone.
bool HasShopItems(const ShopCategory& category) {
    return std::any_of(category.items.begin(), category.items.end(),
                       [](const ShopItem& item) { return !item.isBattlePassItem; });
}

}  // namespace

void CategoriesRenderer::Initialize(ShopController& controller) {
    shopController = Handle<ShopController>(&controller, controller.Life());
    if (Button* home = homeButton.Get())
        home->onClick.Add(&controller, &ShopController::CloseShop);
    if (Text* tip = NoItemTip.Get())
        tip->Object().SetActive(false);
}

void CategoriesRenderer::RenderCategories(const std::vector<ShopCategory>& categories) {
    // Done before the early returns, so that zones of an earlier list do not stay behind or pile
    // up.
    ClearAllUI();
    Text* tip = NoItemTip.Get();
    if (categories.empty()) {
        if (tip) {
            tip->SetText(tipContent);
            tip->Object().SetActive(true);
        }
        return;
    }
    if (tip) {
        tip->SetText("");
        tip->Object().SetActive(false);
    }
    if (!categoriesContainer || !categoriesTemplate)
        return;
    // The index is the place in the full list, not among the drawn zones: if the second of three
    // categories is skipped, the zones get 0 and 2.
    for (std::size_t index = 0; index < categories.size(); ++index)
        if (HasShopItems(categories[index]))
            DrawZone(categories[index], static_cast<int>(index));
}

void CategoriesRenderer::DrawZone(const ShopCategory& category, int index) {
    GameObject& zoneObject = Instantiate(categoriesTemplate, &categoriesContainer->Object());
    categoryObjects.emplace_back(&zoneObject, zoneObject.Life());
    ShopZoneDisplay* zone = zoneObject.GetComponent<ShopZoneDisplay>();
    if (!zone)
        zone = &zoneObject.AddComponent<ShopZoneDisplay>();
    zone->SetCategoryName(category.name);
    zone->SetCategory(category, index);
    ShopView* page = categoryDetailPage ? categoryDetailPage->GetComponent<ShopView>() : nullptr;
    // Without a detail page, or with one that has no ShopView, the zone gets an empty handle.
    zone->SetShopView(page ? Handle<ShopView>(page, page->Life()) : Handle<ShopView>());
    zone->SetTitleName(category.name, titleNameDefault);
    zone->SetAvatar(category.avatarPath, avatarDefault);
    zone->SetBG(category.bgPath, bgDefault);
    // Comes last, once name, category, pictures and defaults are all set.
    zone->RefreshDisplay();
}

void CategoriesRenderer::ClearAllUI() {
    if (Text* tip = NoItemTip.Get())
        tip->Object().SetActive(false);
    // The handle yields null for a zone that was already destroyed elsewhere, so none is destroyed
    // twice.
    for (const Handle<GameObject>& zone : categoryObjects)
        if (GameObject* object = zone.Get())
            Destroy(object);
    categoryObjects.clear();
}

void CategoriesRenderer::ShowPurchaseFailedMessage(const std::string& /*reason*/) {}

}  // namespace Reelplot
