/*
 * Checks how the store evaluates monitor expressions, when it holds back node routing, and how its
 * change event copes with a handler that removes itself. The expression and dispatch tests use the
 * values loaded in SetUp, while the routing test restarts to get a store without definitions.
 */
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Layer = VariablePersistenceType;
using Type = VariableType;

class VariableMonitorTest : public VariableFixture {
protected:
    void SetUp() override {
        store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "50"),
                                    Define("key", Type::Integer, Layer::Accumulative, "1"),
                                    Define("limit", Type::Integer, Layer::Accumulative, "60"),
                                    Define("a", Type::Integer, Layer::Accumulative, "0"),
                                    Define("b", Type::Integer, Layer::Accumulative, "3"),
                                    Define("c", Type::Integer, Layer::Accumulative, "3")});
    }

    bool Monitor(std::string_view expression) { return store->EvaluateCompleteMonitorExpression(expression); }
};

TEST_F(VariableMonitorTest, HoldsWhenOneTermHoldsThroughout) {
    // Terms are separated by | and hold when all their parts joined by & hold; single and doubled
    // signs mean the same. An empty term is skipped, so "hp <= 49 | | key < 2" holds through 1 <
    // 2, but an expression with nothing in it does not hold. Both sides may be sums: hp < limit -
    // 5 is 50 < 55. Parentheses can group conditions or arithmetic, as in (0 + 1) * 2 > 1.
    const std::vector<std::pair<const char*, bool>> cases{
        {"hp >= 50 & key == 1 | hp > 100", true},
        {"hp >= 51 & key == 1 | hp > 100", false},
        {"hp>=50&&key==1", true},
        {"hp > 100 || key != 2", true},
        {"hp <= 49 | | key < 2", true},
        {"a = 1", false},
        {"&&&", false},
        {"", false},
        {"a + b > 2", true},
        {"a + b > 3", false},
        {"hp < limit - 5", true},
        {"hp > limit - 5", false},
        {"hp >= -5", true},
        {"(a > 1 | b > 2) & c == 3", true},
        {"(a > 1 | b > 4) & c == 3", false},
        {"((a > 1) | (b > 2 & c > 2))", true},
        {"(a + 1) * 2 > 1", true},
    };
    for (const auto& [expression, holds] : cases)
        EXPECT_EQ(Monitor(expression), holds) << expression;
    // The inner condition is true, 3 > 2, so the false result comes from the nesting alone: a
    // thousand levels are turned down.
    EXPECT_FALSE(Monitor(std::string(1000, '(') + "b > 2" + std::string(1000, ')')));
}

TEST_F(VariableMonitorTest, BlocksRoutingOnlyWhileDefinitionsWaitForTheirValues) {
    // SetUp has already loaded definitions, so only a new store can show the state before loading.
    // The handler has to be added after this, since the old store's handlers do not carry over.
    Restart();
    EXPECT_FALSE(store->ShouldBlockNodeRouting());
    bool blockedDuring = false;
    store->OnVariableChanged.Add(nullptr,
                                 [&](std::string, VariableValue, VariableValue, std::optional<VariableEffectOperation>,
                                     std::optional<bool>) { blockedDuring = store->ShouldBlockNodeRouting(); });
    // Entering reads each value once; this one is out of bounds and is announced while loading.
    store->InitializeVariables({Define("over", Type::Integer, Layer::Accumulative, "150", "", "100")});
    // The default of 150 exceeds the maximum of 100, and the event for that arrives while loading
    // still blocks routing.
    EXPECT_TRUE(blockedDuring);
    EXPECT_FALSE(store->ShouldBlockNodeRouting());
    EXPECT_TRUE(store->IsReady());
    EXPECT_TRUE(store->HasVariableDefinitions());
}

TEST_F(VariableMonitorTest, LetsAHandlerLeaveInTheMiddleOfADispatch) {
    int first = 0;
    int second = 0;
    // Captured by reference, because the id is known only once Add has returned.
    ListenerId leaving = 0;
    leaving = store->OnVariableChanged.Add(nullptr, [&](std::string, VariableValue, VariableValue,
                                                        std::optional<VariableEffectOperation>, std::optional<bool>) {
        ++first;
        store->OnVariableChanged.Remove(leaving);
    });
    store->OnVariableChanged.Add(nullptr,
                                 [&](std::string, VariableValue, VariableValue, std::optional<VariableEffectOperation>,
                                     std::optional<bool>) { ++second; });
    store->SetVariable("hp", 1);
    store->SetVariable("hp", 2);
    // The first handler hears only the change to 1; the second must miss neither, even though the
    // list shrinks during the first dispatch.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

}  // namespace
}  // namespace Reelplot::Testing
