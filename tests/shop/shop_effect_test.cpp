/*
 * Applies shop effects straight through ShopManager to one float variable in the shop layer and
 * reads the result back as text.
 */
#include "shop/shop_manager.h"
#include "story/variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Operation = VariableEffectOperation;

class ShopEffectTest : public VariableFixture {
protected:
    ShopEffectTest() {
        store->InitializeVariables({Define("fuel", VariableType::Float, VariablePersistenceType::Shop, "0")});
    }

    std::string ShopValue() const { return store->GetShopVariable("fuel").TextOrNull(); }
};

TEST_F(ShopEffectTest, EachOperationWorksOnTheShopLayerValue) {
    struct Case {
        Operation operation;
        std::string operand;
        std::string expected;
    };
    // The cases share one value, so their order matters: 3, then 3 + 2.5 = 5.5, 5.5 × 2 = 11 and
    // 11 / 4 = 2.75. Dividing by zero keeps 2.75, and 2.75 - 5 stops at 0. The unknown operation 9
    // turns 1 into 0.
    const std::vector<Case> cases = {
        {Operation::Set, "3", "3"},       {Operation::Add, "2.5", "5.5"},        {Operation::Multiply, "2", "11"},
        {Operation::Divide, "4", "2.75"}, {Operation::Divide, "0", "2.75"},      {Operation::Subtract, "5", "0"},
        {Operation::Add, "1", "1"},       {static_cast<Operation>(9), "4", "0"},
    };
    ShopManager& shop = *ShopManager::Instance();
    for (const Case& step : cases) {
        shop.ApplyShopEffect(Effect("fuel", step.operation, step.operand));
        EXPECT_EQ(ShopValue(), step.expected) << static_cast<int>(step.operation) << " " << step.operand;
    }
    // The change notice must say that it concerns the shop layer.
    EXPECT_TRUE(changes.back().shop.value_or(false));
}

TEST_F(ShopEffectTest, AnEffectWithoutNameOrNumberChangesNothing) {
    ShopManager& shop = *ShopManager::Instance();
    // A value other than the default, so that a reset would show as well as an addition.
    shop.ApplyShopEffect(Effect("fuel", Operation::Set, "7"));
    shop.ApplyShopEffect(Effect("", Operation::Add, "1"));
    shop.ApplyShopEffect(Effect("fuel", Operation::Add, "很多"));
    EXPECT_EQ(ShopValue(), "7");
    EXPECT_TRUE(Logged("[ShopManager] 商店效果为空或变量名为空"));
    EXPECT_TRUE(Logged("[ShopManager] 无法解析效果值: 很多"));
}

}  // namespace
}  // namespace Reelplot::Testing
