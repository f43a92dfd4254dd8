/*
 * Runs the shop's unlock check over the items and offers two changes to its state, through
 * commands registered in Awake or, for the check alone, at start when runTestOnStart is set.
 */
#include "devtools/shop_logic_test.h"

#include "devtools/by_hand_operations.h"
#include "engine/base/log.h"
#include "shop/shop_manager.h"

namespace Reelplot {

void ShopLogicTest::Awake() {
    RegisterCommands();
}

void ShopLogicTest::Start() {
    if (runTestOnStart)
        TestShopLogic();
}

void ShopLogicTest::TestShopLogic() {
    ShopManager* shop = ShopManager::Instance();
    // Only the check reports a missing shop; the two operations below then do nothing and log
    // nothing.
    if (!shop) {
        Engine::LogError("[ShopLogicTest] ShopManager实例不存在");
        return;
    }
    for (const ShopItem* item : shop->GetAllItems())
        shop->IsVideoUnlocked(item->id);
}

void ShopLogicTest::ClearAllItemStates() {
    if (ShopManager* shop = ShopManager::Instance())
        shop->ClearAllItemCounts();
}

void ShopLogicTest::AddAdCount() {
    if (ShopManager* shop = ShopManager::Instance())
        shop->AddAdCount();
}

void ShopLogicTest::RegisterCommands() {
    RegisterByHandOperations(*this, "ShopLogicTest",
                             {{"TestShopLogic", "检查每个商品是否已解锁", [this] { TestShopLogic(); }},
                              {"ClearAllItemStates", "清空全部商品的购买记录", [this] { ClearAllItemStates(); }},
                              {"AddAdCount", "商店广告次数加一（不保存）", [this] { AddAdCount(); }}});
}

}  // namespace Reelplot
