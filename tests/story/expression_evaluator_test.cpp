/*
 * Covers two layers of formula evaluation. ComputeArithmetic works on plain numbers and operators
 * and returns a value or an error, so its tests need no fixture. EvaluateExpression also accepts
 * variables from the store, functions and full-width brackets, and turns a failure into 0 plus a
 * log line, which is why its tests watch engineLog. ValidateExpression judges the form alone.
 */
#include "story/arithmetic_engine.h"
#include "story/expression_evaluator.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ExpressionEvaluatorTest : public VariableFixture {
protected:
    void DefineNumbers(std::initializer_list<std::pair<const char*, const char*>> numbers) {
        std::vector<VariableData> definitions;
        for (const auto& [name, value] : numbers)
            definitions.push_back(Define(name, VariableType::Float, VariablePersistenceType::Accumulative, value));
        store->InitializeVariables(definitions);
    }

    static float Evaluate(std::string_view text) { return ExpressionEvaluator::EvaluateExpression(text); }
};

TEST(ArithmeticEngine, ComputesOperatorsSignsBracketsAndComparisons) {
    // Equal operators group from the left, so "2 - 3 - 4" is -5 and "12 / 3 / 2" is 2. A remainder
    // takes the sign of its left side, and "5---3" is 5 - (-(-3)) = 2.
    const std::vector<std::pair<std::string, double>> cases{
        {"3 + 4 * 2", 11}, {"(1 + 2) * 3", 9},     {"7 / 2", 3.5},        {"7 % 4", 3},      {"-7 % 4", -3},
        {"5--3", 8},       {"5---3", 2},           {"-(2+3)", -5},        {"+4", 4},         {"2 - 3 - 4", -5},
        {"12 / 3 / 2", 2}, {"1E+07 + 1", 1e7 + 1}, {"1.5E-05 * 2", 3e-5}, {".5 + 1", 1.5},   {"3 = 3", 1},
        {"3 <> 3", 0},     {"2 < 3", 1},           {"2 >= 3", 0},         {"1 + 1 <= 2", 1}, {" \t4 ", 4},
    };
    for (const auto& [text, expected] : cases) {
        const ArithmeticResult result = ComputeArithmetic(text);
        ASSERT_TRUE(result.Ok()) << text << ": " << result.error;
        EXPECT_DOUBLE_EQ(*result.value, expected) << text;
    }
    // Tells the 1 of a true comparison from an ordinary number.
    EXPECT_TRUE(ComputeArithmetic("2 < 3").isTruth);
    EXPECT_FALSE(ComputeArithmetic("2 + 3").isTruth);
}

TEST(ArithmeticEngine, RefusesWhatIsNoArithmetic) {
    for (const char* text : {"1 == 1", "1 != 2", "pi * 2", "[1]", "{1}", "1 +", "(1", "1)", "2 3", "5 / 0", "5 % 0",
                             "(1 < 2) + 1", "1e", "."})
        EXPECT_FALSE(ComputeArithmetic(text).Ok()) << text;
    // The brackets balance, so it is the depth of nesting that is refused.
    EXPECT_FALSE(ComputeArithmetic(std::string(1000, '(') + "1" + std::string(1000, ')')).Ok());
    // Blank text is a third outcome, neither error nor number, so a caller must test the value
    // before dereferencing it.
    const ArithmeticResult blank = ComputeArithmetic("  ");
    EXPECT_TRUE(blank.Ok());
    EXPECT_FALSE(blank.value.has_value());
}

TEST_F(ExpressionEvaluatorTest, ComputesArithmeticWithEitherBrackets) {
    EXPECT_EQ(Evaluate("3 + 4 * 2"), 11);
    EXPECT_EQ(Evaluate("（1 + 2）* 3"), 9);
    EXPECT_EQ(Evaluate(" 7 / 2 "), 3.5f);
    EXPECT_EQ(Evaluate("7 % 4"), 3);
    EXPECT_EQ(Evaluate("2 < 3"), 1);
    EXPECT_THAT(engineLog, IsEmpty());
}

TEST_F(ExpressionEvaluatorTest, PutsVariablesInPlaceOfTheirNames) {
    // The names a and ab overlap: a must not be replaced inside ab, or "ab - a" would not give 5 -
    // 2 = 3. The negative value checks that a minus before it gives 5 - (-3) = 8.
    DefineNumbers({{"a", "2"}, {"ab", "5"}, {"力量", "8"}, {"削弱", "1"}, {"neg", "-3"}, {"big", "20000000"}});
    EXPECT_EQ(Evaluate("ab - a"), 3);
    EXPECT_EQ(Evaluate("(力量+削弱-7)/0.05"), 40);
    EXPECT_EQ(Evaluate("5-neg"), 8);
    EXPECT_EQ(Evaluate("big / 2"), 1e7f);
    // The leading label is dropped and only "1 + 1" is computed.
    EXPECT_EQ(Evaluate("A: 1 + 1"), 2);
    EXPECT_THAT(engineLog, IsEmpty());
}

TEST_F(ExpressionEvaluatorTest, ComputesTheFiveFunctions) {
    DefineNumbers({{"hp", "-4"}});
    EXPECT_EQ(Evaluate("max(3, 8)"), 8);
    EXPECT_EQ(Evaluate("min(3, 8) + 1"), 4);
    EXPECT_EQ(Evaluate("abs(hp)"), 4);
    EXPECT_EQ(Evaluate("pow(2, 10)"), 1024);
    EXPECT_EQ(Evaluate("sqrt(16)"), 4);
    EXPECT_EQ(Evaluate("max(abs(-9), 2)"), 9);
    // A call with three arguments counts as 0, which leaves 0 + 5.
    EXPECT_EQ(Evaluate("max(1, 2, 3) + 5"), 5);
}

TEST_F(ExpressionEvaluatorTest, GivesZeroAndOneLogLineForWhatItCannotCompute) {
    EXPECT_EQ(Evaluate(""), 0);
    EXPECT_THAT(engineLog, IsEmpty());

    for (const char* text : {"sin(1)", "pi * 2", "MAX(1, 2)", "abs(max(1, -2))", "1 == 1", "5 / 0"}) {
        engineLog.clear();
        EXPECT_EQ(Evaluate(text), 0) << text;
        ASSERT_FALSE(engineLog.empty()) << text;
        // Only the last line is compared, since other messages may come before the failure.
        EXPECT_THAT(engineLog.back(), HasSubstr("表达式计算失败: ")) << text;
    }

    engineLog.clear();
    // An unknown name is no failure: it counts as 0, the sum goes on, and a message of its own is
    // logged.
    EXPECT_EQ(Evaluate("nobody + 5"), 5);
    EXPECT_THAT(engineLog, ElementsAre("未找到变量: nobody，使用0"));
}

TEST_F(ExpressionEvaluatorTest, ValidatesBracketsAndForm) {
    // These variables are not defined in this test, so validation does not depend on the store.
    EXPECT_TRUE(ExpressionEvaluator::ValidateExpression("max(测试变量A, 测试变量B)"));
    EXPECT_TRUE(ExpressionEvaluator::ValidateExpression("（a + 1）* b"));
    EXPECT_FALSE(ExpressionEvaluator::ValidateExpression("(a + 1"));
    // The bracket counts match here; the order is what makes it invalid.
    EXPECT_FALSE(ExpressionEvaluator::ValidateExpression(")a + 1("));
    EXPECT_FALSE(ExpressionEvaluator::ValidateExpression("a +"));
    EXPECT_FALSE(ExpressionEvaluator::ValidateExpression(""));
    EXPECT_THAT(engineLog, IsEmpty());
}

}  // namespace
}  // namespace Reelplot::Testing
