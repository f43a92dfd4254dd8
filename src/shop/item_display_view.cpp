#include "shop/item_display_view.h"

namespace Reelplot {

void ItemDisplayView::Show(const ShopItem&) {}
void ItemDisplayView::Hide() {}
void ItemDisplayView::Awake() {}
void ItemDisplayView::OnDestroy() {}

}  // namespace Reelplot
