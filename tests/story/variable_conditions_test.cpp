/*
 * These tests check how a condition on story variables is decided. A plain condition compares one
 * variable with a literal, another variable or simple arithmetic, and the variable's type governs
 * the comparison; an expression condition computes its left side and compares numbers with a
 * tolerance. The values are defined once for all tests in SetUp, and the last test adds names that
 * exist in storage alone.
 */
#include "foundation/storage_manager.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Layer = VariablePersistenceType;
using Type = VariableType;
using Op = VariableOperation;

class VariableConditionsTest : public VariableFixture {
protected:
    // Runs before each test, so the numbers used below can be relied on: hp 12, limit 20, a 4 and
    // b 6.
    void SetUp() override {
        store->InitializeVariables({Define("hp", Type::Integer, Layer::Accumulative, "12"),
                                    Define("limit", Type::Integer, Layer::Accumulative, "20"),
                                    Define("mood", Type::Float, Layer::Accumulative, "0.3000001"),
                                    Define("flag", Type::Boolean, Layer::Accumulative, "true"),
                                    Define("color", Type::String, Layer::Accumulative, "red"),
                                    Define("a", Type::Integer, Layer::Accumulative, "4"),
                                    Define("b", Type::Integer, Layer::Accumulative, "6")});
    }

    bool Check(std::string name, Op operation, std::string value) {
        return store->CheckCondition(Condition(std::move(name), operation, std::move(value)));
    }

    // When useExpression is set, the expression supplies the left side. The name may stay empty,
    // as most calls here show.
    bool CheckExpression(std::string expression, Op operation, std::string value, std::string name = "") {
        VariableCondition condition = Condition(std::move(name), operation, std::move(value));
        condition.expression = std::move(expression);
        condition.useExpression = true;
        return store->CheckCondition(condition);
    }
};

TEST_F(VariableConditionsTest, ComparesAVariableWithALiteral) {
    struct Case {
        const char* name;
        Op operation;
        const char* value;
        bool holds;
    };
    // Ordering needs a number: the text red and the flag true are not greater than anything here,
    // while hp is. A variable that doesn't exist equals 0, and an operation number outside the
    // known ones never holds, so the last row is false.
    const std::vector<Case> cases{
        {"hp", Op::GreaterOrEqual, "10", true},
        {"hp", Op::GreaterOrEqual, "10.0", true},
        {"hp", Op::Equals, "12.0", true},  // The literal takes the Integer type of hp.
        {"hp", Op::NotEquals, "12", false},
        {"hp", Op::LessThan, "12", false},
        {"hp", Op::LessOrEqual, "12", true},
        {"hp", Op::GreaterThan, "abc", true},  // abc read as an Integer is 0.
        {"color", Op::GreaterThan, "abc", false},
        {"mood", Op::Equals, "0.3", false},  // Texts, without tolerance.
        {"flag", Op::Equals, "true", true},
        {"flag", Op::GreaterThan, "0", false},
        {"color", Op::Equals, "red", true},
        {"color", Op::NotEquals, "blue", true},
        {"nobody", Op::Equals, "0", true},
        {"hp", Op::LessThan, "limit", true},  // The value names another variable.
        {"hp", static_cast<Op>(9), "12", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.name, c.operation, c.value), c.holds)
            << c.name << " " << static_cast<int>(c.operation) << " " << c.value;
}

TEST_F(VariableConditionsTest, EvaluatesArithmeticOnTheRightOfANumber) {
    // limit - 5 is 15, and 12 is less than 15.
    EXPECT_TRUE(Check("hp", Op::LessThan, "limit - 5"));
    EXPECT_FALSE(Check("hp", Op::GreaterThan, "limit - 5"));
    EXPECT_TRUE(Check("hp", Op::Equals, "a + 8"));
    // A leading minus is a sign, not a subtraction with a missing left side.
    EXPECT_TRUE(Check("hp", Op::GreaterOrEqual, "-5"));
    // Beside a String variable the right side stays plain text, so r-e-d is not split into
    // variables and is simply unequal to red.
    EXPECT_FALSE(Check("color", Op::Equals, "r-e-d"));
}

TEST_F(VariableConditionsTest, ComparesAnExpressionAsANumberWithTolerance) {
    // The same 0.3000001 and 0.3 are unequal in a plain condition, which compares texts; through
    // an expression they are numbers within the tolerance.
    EXPECT_TRUE(CheckExpression("mood*1", Op::Equals, "0.3", "mood"));
    EXPECT_TRUE(CheckExpression("a+b", Op::Equals, "10"));
    // Both sides are computed: 4 + 6 = 10 against 12 - 3 = 9.
    EXPECT_TRUE(CheckExpression("a+b", Op::GreaterThan, "hp - 3"));
    EXPECT_FALSE(CheckExpression("a+b", Op::NotEquals, "10"));
    EXPECT_TRUE(CheckExpression("max(a, b)", Op::Equals, "6", "a"));
}

TEST_F(VariableConditionsTest, ReadsAVariableThatOnlyStorageKnows) {
    // An effect on a name without definition stored this in an earlier run.
    StorageManager::SetInt("Accumulative_keys", 3);
    StorageManager::SetInt("ch1_clues", 2);
    StorageManager::SetInt("Accumulative_saved", 30);
    EXPECT_TRUE(Check("hp", Op::LessThan, "saved"));  // First met on the right.
    EXPECT_TRUE(Check("keys", Op::Equals, "3"));
    EXPECT_TRUE(Check("hp", Op::GreaterThan, "keys"));
    // The value was stored under the ch1_ prefix, so names without a definition are also sought
    // among chapter values: 2 * 2 = 4.
    EXPECT_TRUE(CheckExpression("clues * 2", Op::Equals, "4"));
    EXPECT_FALSE(Check("nowhere", Op::Equals, "1"));
}

}  // namespace
}  // namespace Reelplot::Testing
