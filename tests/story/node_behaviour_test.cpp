/*
 * Exercises the rules that story nodes and tasks apply to a VariableManager: testing conditions,
 * applying effects, building choice labels and handing out rewards. The fixture loads four
 * variables into the store, and tests pass that store to each node call, then read the variables,
 * the returned text or the engine log. Passing a null store is part of the contract: the checks
 * here give a defined answer and do not crash. Expected values are worked out from the starting
 * values, so changing those changes many results.
 */
#include "story/card_node.h"
#include "story/choice_node.h"
#include "story/effect_node.h"
#include "story/hack_node.h"
#include "story/task_node.h"
#include "story/video_node.h"
#include "variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using Type = VariableType;
using Layer = VariablePersistenceType;
using Op = VariableOperation;

class NodeBehaviourTest : public VariableFixture {
protected:
    NodeBehaviourTest() {
        // Starting values that the expectations build on: 勇气 is 2, 钥匙 is 0, 力量 is 8 and 削弱 is 1.
        store->InitializeVariables({Define("勇气", Type::Integer, Layer::Accumulative, "2"),
                                    Define("钥匙", Type::Integer, Layer::Accumulative, "0"),
                                    Define("力量", Type::Float, Layer::Accumulative, "8"),
                                    Define("削弱", Type::Float, Layer::Accumulative, "1")});
    }

    bool EngineLogHas(std::string_view part) const {
        for (const std::string& line : engineLog)
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
};

// Builds a new node for each check, so neither the active flag nor the conditions carry over from
// one expectation to the next.
template <class Node>
bool Passes(bool active, std::vector<VariableCondition> conditions, VariableManager* store) {
    Node node;
    node.isActive = active;
    node.conditions = std::move(conditions);
    return node.CheckConditions(store);
}

TEST_F(NodeBehaviourTest, OnlyVideoNodesPassWhileInactive) {
    const std::vector<VariableCondition> none;
    const std::vector<VariableCondition> holds{Condition("勇气", Op::Equals, "2")};
    // The first condition holds and the second does not, as 钥匙 is 0. A check that stopped at the
    // first success would wrongly let this pass.
    const std::vector<VariableCondition> fails{Condition("勇气", Op::Equals, "2"), Condition("钥匙", Op::Equals, "1")};

    EXPECT_TRUE(Passes<VideoNode>(false, none, store));
    EXPECT_TRUE(Passes<VideoNode>(false, holds, store));
    // The node is active here, so the refusal comes from the conditions alone.
    EXPECT_FALSE(Passes<VideoNode>(true, fails, store));
    EXPECT_FALSE(Passes<ChoiceNode>(false, none, store));
    EXPECT_FALSE(Passes<CardNode>(false, none, store));
    EXPECT_FALSE(Passes<EffectNode>(false, none, store));
    EXPECT_FALSE(Passes<HackNode>(false, none, store));
    EXPECT_TRUE(Passes<ChoiceNode>(true, none, store));
    EXPECT_TRUE(Passes<CardNode>(true, holds, store));
    EXPECT_FALSE(Passes<EffectNode>(true, fails, store));
    EXPECT_TRUE(Passes<HackNode>(true, holds, store));
    // Without a store a condition cannot hold; no conditions still do.
    EXPECT_FALSE(Passes<ChoiceNode>(true, holds, nullptr));
    EXPECT_TRUE(Passes<ChoiceNode>(true, none, nullptr));
}

TEST_F(NodeBehaviourTest, ChoicesAndHacksApplyTheirEffectsInOrder) {
    ChoiceNode choice;
    // The order shows in the result: (2 + 3) * 2 is 10, while multiplying first would give 2 * 2 +
    // 3 = 7.
    choice.effects = {Effect("勇气", VariableEffectOperation::Add, "3"),
                      Effect("勇气", VariableEffectOperation::Multiply, "2")};
    choice.ApplyEffects(store);
    EXPECT_EQ(Read("勇气"), "10");

    HackNode hack;
    hack.effects = {Effect("钥匙", VariableEffectOperation::Set, "1")};
    hack.ApplyEffects(store);
    EXPECT_EQ(Read("钥匙"), "1");
}

TEST_F(NodeBehaviourTest, DynamicLabelsComputeEachPlaceholderOnce) {
    ChoiceNode choice;
    choice.choiceText = "plain";
    choice.hasDynamicText = true;
    struct Case {
        const char* pattern;
        const char* label;
    };
    // With 勇气 at 2, {勇气*10} is 20, and full-width braces work like plain ones, even mixed in one
    // pair. The longer formula is (8 + 1 - 7) / 0.05 = 40. The range is applied after computing: 2
    // * 50.02 = 100.04 shows as 100, and 2 - 5 = -3 shows as 0. Text outside the braces, including
    // the percent sign, is copied unchanged.
    const Case cases[] = {
        {"勇气 {勇气*10}%", "勇气 20%"},
        {"勇气 ｛勇气*10｝%", "勇气 20%"},
        {"混合 {勇气*10｝ 与 ｛勇气｝", "混合 20 与 2"},
        {"{勇气} 与 {勇气}", "2 与 2"},
        {"{(力量+削弱-7)/0.05}", "40"},
        {"{勇气 * 50.02}", "100"},
        {"{99.96}", "100"},
        {"{勇气 - 5}", "0"},
        {"{57.25}", "57.3"},
        {"没有占位", "没有占位"},
    };
    for (const Case& c : cases) {
        choice.dynamicTextPattern = c.pattern;
        EXPECT_EQ(choice.GetDynamicChoiceText(store), c.label) << c.pattern;
    }
    // The plain text is used when the flag is off, even though a pattern is still set, and also
    // when the flag is on but the pattern is empty.
    choice.hasDynamicText = false;
    EXPECT_EQ(choice.GetDynamicChoiceText(store), "plain");
    choice.hasDynamicText = true;
    choice.dynamicTextPattern = "";
    EXPECT_EQ(choice.GetDynamicChoiceText(store), "plain");
}

TEST(ChoiceLabelValues, AreHeldToZeroToAHundredWithOneDecimal) {
    struct Case {
        const char* result;
        const char* shown;
    };
    // 99.96 rounds up to 100.0 and loses its zero decimal, and 0.04 likewise becomes 0. Text that
    // is not a number passes through unchanged, so the method can be given an expression's raw
    // result.
    const Case cases[] = {
        {"57.25", "57.3"}, {"120", "100"}, {"-3", "0"},    {"42", "42"}, {"100.04", "100"},
        {"99.96", "100"},  {"0.04", "0"},  {"abc", "abc"}, {"", ""},     {"7.5", "7.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoiceNode::ApplyRangeLimitToExpressionResult(c.result), c.shown) << c.result;
}

TEST_F(NodeBehaviourTest, PlaceholderValuesAreWholeOrOneDecimal) {
    EXPECT_EQ(ChoiceNode::CalculateExpression("3 + 4", store), "7");
    // A half in the second decimal rounds away from zero on both sides, so 7.25 gives 7.3 and
    // -7.25 gives -7.3.
    EXPECT_EQ(ChoiceNode::CalculateExpression("7.25", store), "7.3");
    EXPECT_EQ(ChoiceNode::CalculateExpression("-7.25", store), "-7.3");
    // The 0 to 100 range does not apply here: 1 / 0.0001 stays 10000. The limit is a separate
    // step, made by ApplyRangeLimitToExpressionResult.
    EXPECT_EQ(ChoiceNode::CalculateExpression("1 / 0.0001", store), "10000");
}

TEST_F(NodeBehaviourTest, ATaskCompletesOnlyWithConditionsThatHold) {
    Task task;
    // A task without conditions is not complete, the opposite of a node, which passes when it has
    // none. Sharing one check between the two would complete such tasks at once.
    EXPECT_FALSE(task.CheckConditions(store));
    task.conditions = {Condition("勇气", Op::GreaterOrEqual, "2")};
    EXPECT_TRUE(task.CheckConditions(store));
    task.conditions.push_back(Condition("钥匙", Op::Equals, "1"));
    EXPECT_FALSE(task.CheckConditions(store));

    EXPECT_FALSE(task.CheckConditions(nullptr));
    EXPECT_TRUE(EngineLogHas("【任务系统】VariableManager为空，无法检查任务条件"));
}

TEST_F(NodeBehaviourTest, ATasksRewardIsClaimedOnce) {
    Task task;
    task.taskName = "找钥匙";
    task.rewards = {Effect("钥匙", VariableEffectOperation::Add, "1"),
                    Effect("勇气", VariableEffectOperation::Add, "1")};
    // A claim without a store must leave isClaimed false, or the reward would be lost to the
    // later, valid claim.
    task.ClaimRewards(nullptr);
    EXPECT_FALSE(task.isClaimed);
    EXPECT_TRUE(EngineLogHas("【任务系统】VariableManager为空，无法领取奖励"));

    task.ClaimRewards(store);
    // The second call only logs. If it applied the rewards again, 钥匙 would be 2 and 勇气 would be 4.
    task.ClaimRewards(store);
    EXPECT_TRUE(task.isClaimed);
    EXPECT_EQ(Read("钥匙"), "1");
    EXPECT_EQ(Read("勇气"), "3");
    EXPECT_TRUE(EngineLogHas("【任务系统】任务 找钥匙 已经领取过奖励"));

    // Having no rewards does not block the claim; the task is still marked as claimed.
    Task empty;
    empty.ClaimRewards(store);
    EXPECT_TRUE(empty.isClaimed);
}

TEST_F(NodeBehaviourTest, TasksDescribeTheirFirstConditionAndReward) {
    Task task;
    EXPECT_EQ(task.GetProgressText(store), "无条件");
    EXPECT_EQ(task.GetRewardText(), "无奖励");

    // The second condition is left out of the text, so what is shown can look fulfilled while the
    // task is still open.
    task.conditions = {Condition("勇气", Op::GreaterOrEqual, "5"), Condition("钥匙", Op::Equals, "1")};
    task.rewards = {Effect("勇气", VariableEffectOperation::Subtract, "1")};
    EXPECT_EQ(task.GetProgressText(store), "勇气: 2 >= 5");
    EXPECT_EQ(task.GetRewardText(), "勇气 -= 1");

    // A variable the store does not know is shown with the value 0, not as an error.
    task.conditions = {Condition("无此变量", Op::LessThan, "3")};
    EXPECT_EQ(task.GetProgressText(store), "无此变量: 0 < 3");

    // For an expression the formula itself stands on the left, without its current result of 2 + 0
    // = 2.
    VariableCondition expression;
    expression.useExpression = true;
    expression.expression = "勇气 + 钥匙";
    expression.operation = Op::NotEquals;
    expression.value = "4";
    task.conditions = {expression};
    EXPECT_EQ(task.GetProgressText(store), "勇气 + 钥匙 != 4");
}

TEST(TaskSymbols, NameEachOperation) {
    EXPECT_EQ(Task::GetOperationSymbol(Op::Equals), "==");
    EXPECT_EQ(Task::GetOperationSymbol(Op::LessOrEqual), "<=");
    // A value without a symbol of its own gives "?" for a comparison but "=" for an effect.
    EXPECT_EQ(Task::GetOperationSymbol(static_cast<Op>(9)), "?");
    EXPECT_EQ(Task::GetEffectOperationSymbol(VariableEffectOperation::Add), "+=");
    EXPECT_EQ(Task::GetEffectOperationSymbol(VariableEffectOperation::Divide), "/=");
    EXPECT_EQ(Task::GetEffectOperationSymbol(static_cast<VariableEffectOperation>(9)), "=");
}

}  // namespace
}  // namespace Reelplot::Testing
