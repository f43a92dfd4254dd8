#include "shop/shop_item_view.h"

namespace Reelplot {

void ShopItemView::Initialize(const ShopItem&, Handle<ShopController>) {}
void ShopItemView::UpdateView() {}
std::string ShopItemView::ItemId() const {
    return {};
}
const ShopItem* ShopItemView::Item() const {
    return nullptr;
}
void ShopItemView::ShowDetail() {}
void ShopItemView::CloseDetail() {}
void ShopItemView::OnLockedPurchaseButtonClicked() {}
void ShopItemView::ForceSyncRepeatableQuantityLabelsAfterDataChange() {}
void ShopItemView::ToggleVideoLoop() {}
void ShopItemView::AdjustDetailImageAspect(std::string, float) {}
float ShopItemView::CalculateMaxScaleForDetail() {
    return targetScale;
}
void ShopItemView::AdjustDetailPanelSize(GameObject&) {}
void ShopItemView::AdjustImageToSpriteAspect(Image*, float, bool) {}
void ShopItemView::Awake() {}
void ShopItemView::Start() {}
void ShopItemView::OnEnable() {}
void ShopItemView::OnDisable() {}
void ShopItemView::OnDestroy() {}

}  // namespace Reelplot
