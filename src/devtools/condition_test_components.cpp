/*
 * Checks that three routes to one decision agree: the expression's value compared here, the
 * variable manager's condition check, and a video node holding that condition. A run sets the
 * variable first, because the evaluator and both checks read it, then logs an error on a mismatch.
 * The shared base supplies the settings, scenarios and console commands, and each derived test
 * supplies its own run. The quick test stands apart, with fixed inputs and no automatic start.
 */
#include "devtools/condition_test_components.h"

#include "devtools/by_hand_operations.h"
#include "engine/base/log.h"
#include "engine/text/number_format.h"
#include "foundation/debug_commands.h"
#include "story/expression_evaluator.h"
#include "story/variable_manager.h"
#include "story/video_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Reelplot::Test {

namespace {

// The comparison value is stored as text, as the condition keeps it, and useExpression marks the
// condition as being over the expression.
VariableCondition ExpressionCondition(const std::string& expression, VariableOperation operation, float value) {
    VariableCondition condition;
    condition.expression = expression;
    condition.operation = operation;
    condition.value = Engine::FormatFloat(value);
    condition.useExpression = true;
    return condition;
}

// The node holds exactly one condition, which RunAndReport relies on when it takes the front of
// the list.
VideoNode TestVideoNode(std::string nodeId, VariableCondition condition, bool showWhenUnavailable = false) {
    VideoNode node;
    node.nodeId = std::move(nodeId);
    node.videoClipPath = "test_video";
    node.showWhenUnavailable = showWhenUnavailable;
    node.conditions = {std::move(condition)};
    return node;
}

void SetNumber(const std::string& name, float value) {
    if (VariableManager* variables = VariableManager::Instance())
        variables->SetVariable(name, VariableValue(value));
}

// Without a variable manager the answer is false, the same as for a condition that does not hold.
bool Check(const VariableCondition& condition) {
    VariableManager* variables = VariableManager::Instance();
    return variables && variables->CheckCondition(condition);
}

bool NodePlays(const VideoNode& node) {
    return node.CheckConditions(VariableManager::Instance());
}

/// Equal within a millionth of the larger magnitude, or within a few of the smallest positive float.
bool Approximately(float a, float b) {
    // For values near 100 the tolerance is about 0.0001. The tiny floor matters when both values
    // are zero: the relative part is then 0, and the strict comparison below would call them
    // different.
    const float tolerance =
        std::max(0.000001f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::abs(b - a) < tolerance;
}

// Repeats the comparison without the variable manager, so its answer can be held against the
// manager's. Only equality and inequality use the tolerance; the ordering operators are exact.
bool Compare(float value, VariableOperation operation, float against) {
    switch (operation) {
    case VariableOperation::Equals: return Approximately(value, against);
    case VariableOperation::NotEquals: return !Approximately(value, against);
    case VariableOperation::GreaterThan: return value > against;
    case VariableOperation::LessThan: return value < against;
    case VariableOperation::GreaterOrEqual: return value >= against;
    case VariableOperation::LessOrEqual: return value <= against;
    }
    return false;
}

// With this variable at 0, 5, 10 and 15 the expression gives about 133.33, 100, 66.67 and 33.33,
// so each of those scenarios is above 0 and should play.
constexpr const char* scenarioVariable = "魔力";
constexpr const char* scenarioExpression = "100-(魔力-5)/0.15";

}  // namespace

// ---- The shared condition test ----

void ConditionTestComponent::Awake() {
    RegisterCommands();
}

void ConditionTestComponent::Start() {
    if (自动运行测试)
        RunOwnTest();
}

VideoNode ConditionTestComponent::TestNode() const {
    return TestVideoNode("test_video_node", ExpressionCondition(测试表达式, 测试操作, 测试比较值));
}

// The expression comes from the current settings but the condition comes from `node`, so the node
// must be built by TestNode from the same settings. Otherwise the comparison below would report a
// false mismatch.
bool ConditionTestComponent::RunAndReport(const VideoNode& node) {
    // Must come before the evaluation and both checks, which would otherwise use the variable's
    // earlier value.
    SetNumber(测试变量名, 测试变量值);
    表达式计算结果 = ExpressionEvaluator::EvaluateExpression(测试表达式);
    条件检查结果 = Check(node.conditions.front());
    视频节点应该播放 = NodePlays(node);
    // The first mismatch ends the run, so a wrong condition check is reported once and not again
    // as a wrong node. The result fields are already filled by then.
    if (条件检查结果 != Compare(表达式计算结果, 测试操作, 测试比较值)) {
        Engine::LogError("{}❌ 条件检查逻辑有误！", logPrefix);
        return true;
    }
    if (条件检查结果 != 视频节点应该播放) {
        Engine::LogError("{}❌ 视频节点播放逻辑有误！", logPrefix);
        return true;
    }
    return false;
}

// Overwrites the public settings, and they stay that way afterwards. After TestAllScenarios the
// variable's value is left at 15 and the results are those of that last run.
void ConditionTestComponent::RunScenario(float value) {
    测试变量名 = scenarioVariable;
    测试表达式 = scenarioExpression;
    测试比较值 = 0;
    测试操作 = VariableOperation::GreaterThan;
    测试变量值 = value;
    RunOwnTest();
}

void ConditionTestComponent::TestSpecificScenario() {
    RunScenario(0);
}

void ConditionTestComponent::TestSpecificScenario2() {
    RunScenario(10);
}

void ConditionTestComponent::TestAllScenarios() {
    for (float value : {0.0f, 5.0f, 10.0f, 15.0f})
        RunScenario(value);
}

// Called from Awake and not from the constructor, because OwnOperations is pure virtual here and
// the derived class must exist before it can answer.
void ConditionTestComponent::RegisterCommands() {
    std::vector<ByHandOperation> operations = OwnOperations();
    operations.push_back({"TestSpecificScenario", "魔力 = 0", [this] { TestSpecificScenario(); }});
    operations.push_back({"TestSpecificScenario2", "魔力 = 10", [this] { TestSpecificScenario2(); }});
    operations.push_back({"TestAllScenarios", "魔力 = 0, 5, 10, 15", [this] { TestAllScenarios(); }});
    RegisterByHandOperations(*this, name, std::move(operations));
    DebugCommands& commands = DebugCommands::Current();
    // These fields are registered without a change callback, so a new value is used when a test
    // next runs.
    commands.RegisterField(this, name + ".测试变量名", "测试的变量", 测试变量名);
    commands.RegisterField(this, name + ".测试变量值", "变量的值", 测试变量值);
    commands.RegisterField(this, name + ".测试表达式", "测试的表达式", 测试表达式);
    commands.RegisterField(this, name + ".测试比较值", "比较的值", 测试比较值);
}

// ---- StoryPlayer条件测试 ----

void StoryPlayer条件测试::RunStoryPlayerTest() {
    const VideoNode node = TestNode();
    const bool mismatched = RunAndReport(node);
    模拟StoryPlayer结果 = SimulateStoryPlayerLogic(node);
    // Skipped when RunAndReport has already logged a mismatch, so one cause gives one report.
    // TestNode leaves showWhenUnavailable false and always adds a condition, so the simulated
    // result here rests on the node's check alone.
    if (!mismatched && 条件检查结果 != 模拟StoryPlayer结果) {
        Engine::LogError("【StoryPlayer条件测试】❌ StoryPlayer逻辑有误！");
        Engine::LogError("期望播放: {}, 实际播放: {}", 条件检查结果, 模拟StoryPlayer结果);
    }
}

bool StoryPlayer条件测试::SimulateStoryPlayerLogic(const VideoNode& node) {
    // The tests run left to right and stop at the first true one, so the node's conditions are not
    // evaluated when it has none.
    return node.conditions.empty() || NodePlays(node) || node.showWhenUnavailable;
}

void StoryPlayer条件测试::TestShowWhenUnavailable() {
    SetNumber(scenarioVariable, 0);
    SimulateStoryPlayerLogic(TestVideoNode(
        "test_video_node", ExpressionCondition(scenarioExpression, VariableOperation::GreaterThan, 0), true));
}

void StoryPlayer条件测试::TestShowWhenUnavailableFalse() {
    SetNumber(scenarioVariable, 0);
    SimulateStoryPlayerLogic(TestVideoNode(
        "test_video_node", ExpressionCondition(scenarioExpression, VariableOperation::GreaterThan, 0), false));
}

std::vector<ByHandOperation> StoryPlayer条件测试::OwnOperations() {
    return {{"RunStoryPlayerTest", "按当前设置运行条件测试", [this] { RunStoryPlayerTest(); }},
            {"TestShowWhenUnavailable", "不可用时仍显示", [this] { TestShowWhenUnavailable(); }},
            {"TestShowWhenUnavailableFalse", "不可用时不显示", [this] { TestShowWhenUnavailableFalse(); }}};
}

// ---- 概率视频测试 ----

void 概率视频测试::RunTest() {
    RunAndReport(TestNode());
}

// The texts reduce one sum step by step: -5 divided by 0.15 is about -33.33, and 100 minus that is
// about 133.33. The first text uses the variable as it stands, since this method does not set it;
// it matches the others when the variable is 0.
void 概率视频测试::ValidateExpressionEvaluator() {
    for (const char* expression :
         {scenarioExpression, "100-(0-5)/0.15", "100-(-5)/0.15", "100+5/0.15", "100+33.333333", "133.333333"})
        ExpressionEvaluator::EvaluateExpression(expression);
}

std::vector<ByHandOperation> 概率视频测试::OwnOperations() {
    return {{"RunTest", "按当前设置运行条件测试", [this] { RunTest(); }},
            {"ValidateExpressionEvaluator", "逐步计算概率表达式", [this] { ValidateExpressionEvaluator(); }}};
}

// ---- 快速概率测试 ----

void 快速概率测试::Awake() {
    RegisterCommands();
}

void 快速概率测试::QuickTest() {
    SetNumber(scenarioVariable, 0);
    const float value = ExpressionEvaluator::EvaluateExpression(scenarioExpression);
    const bool plays = NodePlays(
        TestVideoNode("test_node", ExpressionCondition(scenarioExpression, VariableOperation::GreaterThan, 0)));
    // With the variable at 0 the value is about 133.33, so both sides should be true.
    if ((value > 0) != plays) {
        Engine::LogError("【快速概率测试】❌ 逻辑错误！");
        Engine::LogError("条件结果: {}, 应该播放: {}", value > 0, plays);
    }
}

void 快速概率测试::TestExpressionEvaluator() {
    SetNumber(scenarioVariable, 0);
    // The shorter texts isolate single steps and operator precedence. With the variable at 0, the
    // third gives about -33.33 because division binds first, and the fourth gives 105.
    for (const char* expression : {"魔力", "魔力-5", "魔力-5/0.15", "100-(魔力-5)", scenarioExpression, "100-(-5)/0.15",
                                   "100+5/0.15", "100+33.333333"})
        ExpressionEvaluator::EvaluateExpression(expression);
}

void 快速概率测试::TestConditionCheck() {
    SetNumber(scenarioVariable, 0);
    Check(ExpressionCondition(scenarioExpression, VariableOperation::GreaterThan, 0));
    ExpressionEvaluator::EvaluateExpression(scenarioExpression);
}

void 快速概率测试::TestDifferentMagicValues() {
    // The value falls by about 33.33 for each step of 5, from about 133.33 down to 0 at 20. That
    // last value sits on the edge of the strict greater-than condition.
    for (int value : {0, 5, 10, 15, 20}) {
        SetNumber(scenarioVariable, static_cast<float>(value));
        ExpressionEvaluator::EvaluateExpression(scenarioExpression);
        NodePlays(TestVideoNode(fmt::format("test_node_{}", value),
                                ExpressionCondition(scenarioExpression, VariableOperation::GreaterThan, 0)));
    }
}

// Uses a fixed console name, since this class does not derive from the shared base, and registers
// operations only, with no settable fields.
void 快速概率测试::RegisterCommands() {
    RegisterByHandOperations(*this, "快速概率测试",
                             {{"QuickTest", "魔力 = 0 时的概率判断", [this] { QuickTest(); }},
                              {"TestExpressionEvaluator", "逐步计算概率表达式", [this] { TestExpressionEvaluator(); }},
                              {"TestConditionCheck", "检查概率条件", [this] { TestConditionCheck(); }},
                              {"TestDifferentMagicValues", "魔力 = 0 到 20", [this] { TestDifferentMagicValues(); }}});
}

}  // namespace Reelplot::Test
