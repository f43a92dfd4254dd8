#include "app/templates/shop_item_templates.h"

namespace Reelplot {

ObjectTemplate ShopItemCardTemplate() {
    return {};
}
ObjectTemplate ShopImageCardTemplate() {
    return {};
}
ObjectTemplate ShopVideoCardTemplate() {
    return {};
}
ObjectTemplate ItemDisplayTemplate() {
    return {};
}

}  // namespace Reelplot
