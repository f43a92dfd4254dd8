#include "devtools/expression_test_components.h"

#include "devtools/by_hand_operations.h"
#include "engine/text/utf8.h"
#include "story/expression_evaluator.h"
#include "story/variable_manager.h"

#include <initializer_list>
#include <utility>

namespace Reelplot::Test {

namespace {

constexpr const char* testVariable = "测试变量";

void SetVariables(std::initializer_list<std::pair<const char*, int>> values) {
    if (VariableManager* variables = VariableManager::Instance())
        for (const auto& [name, value] : values)
            variables->SetVariable(name, VariableValue(static_cast<std::int32_t>(value)));
}

void Evaluate(std::initializer_list<const char*> expressions) {
    for (const char* expression : expressions)
        ExpressionEvaluator::EvaluateExpression(expression);
}

/// The operation of an effect text is its first character; without one of the five, the whole text is set.
VariableEffect PrefixedEffect(const std::string& variableName, const std::string& expression) {
    VariableEffect effect;
    effect.variableName = variableName;
    effect.useExpression = true;
    effect.persistenceType = VariablePersistenceType::Accumulative;
    static constexpr std::pair<char, VariableEffectOperation> prefixes[] = {
        {'=', VariableEffectOperation::Set},      {'+', VariableEffectOperation::Add},
        {'-', VariableEffectOperation::Subtract}, {'*', VariableEffectOperation::Multiply},
        {'/', VariableEffectOperation::Divide},
    };
    effect.operation = VariableEffectOperation::Set;
    effect.expression = expression;
    for (const auto& [prefix, operation] : prefixes) {
        if (!expression.empty() && expression.front() == prefix) {
            effect.operation = operation;
            effect.expression = Engine::Trim(std::string_view(expression).substr(1));
        }
    }
    return effect;
}

void ApplyPrefixedEffect(const std::string& variableName, const std::string& expression) {
    if (VariableManager* variables = VariableManager::Instance())
        variables->ApplyEffect(PrefixedEffect(variableName, expression));
}

void ApplyEachToTestVariable(std::initializer_list<const char*> expressions) {
    for (const char* expression : expressions)
        ApplyPrefixedEffect(testVariable, expression);
}

bool Check(VariableCondition condition) {
    VariableManager* variables = VariableManager::Instance();
    return variables && variables->CheckCondition(condition);
}

VariableCondition SimpleCondition(const char* name, VariableOperation operation, const char* value) {
    VariableCondition condition;
    condition.variableName = name;
    condition.operation = operation;
    condition.value = value;
    return condition;
}

VariableCondition ExpressionCondition(const char* expression, VariableOperation operation, const char* value) {
    VariableCondition condition;
    condition.expression = expression;
    condition.operation = operation;
    condition.value = value;
    condition.useExpression = true;
    return condition;
}

}  // namespace

// ---- The shared effect trial ----

void PrefixedEffectTest::Awake() {
    RegisterCommands();
}

void PrefixedEffectTest::ResetTestVariables() {
    SetVariables({{testVariable, 0}});
}

void PrefixedEffectTest::ShowAllVariables() {
    if (VariableManager* variables = VariableManager::Instance())
        variables->GetAllVariables();
}

void PrefixedEffectTest::RegisterCommands() {
    RegisterByHandOperations(*this, name,
                             {Trial(),
                              {"ResetTestVariables", "测试变量归零", [this] { ResetTestVariables(); }},
                              {"ShowAllVariables", "遍历全部变量", [this] { ShowAllVariables(); }}});
}

// ---- ComplexExpressionEffectTest ----

void ComplexExpressionEffectTest::TestComplexExpressionEffects() {
    SetVariables({{"变量A", 10}, {"变量B", 20}, {"好感度", 50}, {"金币", 1000}});
    ApplyEachToTestVariable({"+(变量A+变量B)", "+(变量A+变量B)*3", "+(好感度+金币/100)", "+max(变量A, 变量B)",
                             "(变量A+变量B)*2", "=(变量A+变量B)*2", "*(变量A+变量B)", "/(变量A+变量B)",
                             "*(好感度*2+金币/100)", "=好感度*0.6+金币*0.4"});
}

void ComplexExpressionEffectTest::TestExpressionEffect(const std::string& variableName, const std::string& expression,
                                                       const std::string& /*testName*/) {
    ApplyPrefixedEffect(variableName, expression);
}

ByHandOperation ComplexExpressionEffectTest::Trial() {
    return {"TestComplexExpressionEffects", "对测试变量应用复杂表达式效果", [this] { TestComplexExpressionEffects(); }};
}

// ---- SimpleExpressionTest ----

void SimpleExpressionTest::TestSimpleExpressionFormats() {
    SetVariables({{"基础值", 100}, {"加成", 2}, {"除数", 4}});
    ApplyEachToTestVariable({"=基础值*加成", "=基础值+加成", "=基础值-加成", "+基础值", "-基础值", "*加成", "/除数",
                             "=(基础值+加成)*2", "+(基础值*加成)", "*(基础值/除数)"});
}

void SimpleExpressionTest::TestExpression(const std::string& variableName, const std::string& expression,
                                          const std::string& /*testName*/) {
    ApplyPrefixedEffect(variableName, expression);
}

ByHandOperation SimpleExpressionTest::Trial() {
    return {"TestSimpleExpressionFormats", "对测试变量应用简单表达式效果", [this] { TestSimpleExpressionFormats(); }};
}

// ---- DynamicTextTest ----

void DynamicTextTest::Awake() {
    RegisterCommands();
}

void DynamicTextTest::TestDynamicTextCalculation() {
    SetVariables({{"力量", 10}, {"削弱", 3}});
    if (VariableManager* variables = VariableManager::Instance()) {
        variables->GetVariable("力量");
        variables->GetVariable("削弱");
    }
    Evaluate({"(力量+削弱-7)/0.05", "力量/0.05"});
}

void DynamicTextTest::TestVariableReplacement() {
    SetVariables({{"力量", 10}, {"削弱", 3}});
    Evaluate({"力量", "削弱", "力量+削弱", "力量+削弱-7", "(力量+削弱-7)", "(力量+削弱-7)/0.05"});
}

void DynamicTextTest::TestExpressionEvaluator() {
    SetVariables({{"力量", 10}, {"削弱", 3}});
    Evaluate({"10+3-7"});
}

void DynamicTextTest::RegisterCommands() {
    RegisterByHandOperations(
        *this, "DynamicTextTest",
        {{"TestDynamicTextCalculation", "计算动态文本表达式", [this] { TestDynamicTextCalculation(); }},
         {"TestVariableReplacement", "逐步替换变量计算", [this] { TestVariableReplacement(); }},
         {"TestExpressionEvaluator", "计算常数表达式", [this] { TestExpressionEvaluator(); }}});
}

// ---- ExpressionTest ----

void ExpressionTest::Awake() {
    RegisterCommands();
}

void ExpressionTest::Start() {
    if (runTestOnStart)
        RunAllTests();
}

void ExpressionTest::RunAllTests() {
    SetupTestVariables();
    TestSimpleExpressions();
    TestComplexExpressions();
    TestSimpleCondition();
    TestComplexCondition();
}

void ExpressionTest::SetupTestVariables() {
    SetVariables({{"测试变量A", 10}, {"测试变量B", 5}, {"好感度", 80}, {"金币", 1000}, {"等级", 15}});
}

void ExpressionTest::TestSimpleExpressions() {
    for (const char* name : {"测试变量A", "测试变量B", "好感度", "金币", "等级"})
        LogResult(std::string("表达式: ") + name, ExpressionEvaluator::EvaluateExpression(name));
}

void ExpressionTest::TestComplexExpressions() {
    for (const char* expression :
         {"测试变量A + 测试变量B", "好感度 * 2", "(金币 / 100) + 等级", "(测试变量A + 测试变量B) * 3",
          "好感度 + 金币 / 1000", "sqrt(好感度)", "max(测试变量A, 测试变量B)", "min(好感度, 金币)", "abs(好感度 - 50)",
          "pow(等级, 2)"})
        LogResult(std::string("表达式: ") + expression, ExpressionEvaluator::EvaluateExpression(expression));
}

void ExpressionTest::TestSimpleCondition() {
    LogResult("条件: 好感度 > 50", Check(SimpleCondition("好感度", VariableOperation::GreaterThan, "50")));
    LogResult("条件: 金币 >= 1000", Check(SimpleCondition("金币", VariableOperation::GreaterOrEqual, "1000")));
}

void ExpressionTest::TestComplexCondition() {
    const VariableCondition conditions[] = {
        ExpressionCondition("(测试变量A + 测试变量B) * 2", VariableOperation::GreaterThan, "25"),
        ExpressionCondition("好感度 + 金币 / 100", VariableOperation::GreaterOrEqual, "100"),
        ExpressionCondition("max(测试变量A, 测试变量B) + 等级", VariableOperation::Equals, "25"),
        ExpressionCondition("sqrt(好感度) + abs(金币 - 1000)", VariableOperation::GreaterThan, "10"),
    };
    for (const VariableCondition& condition : conditions)
        LogResult("条件: " + condition.expression, Check(condition));
}

void ExpressionTest::TestConditionChecks() {
    TestSimpleCondition();
    TestComplexCondition();
}

void ExpressionTest::TestSpecificExpression() {
    const char* expression = "(好感度 + 金币 / 100) * 2";
    LogResult(std::string("表达式: ") + expression, ExpressionEvaluator::EvaluateExpression(expression));
}

void ExpressionTest::ValidateExpression() {
    for (const char* expression :
         {"(变量A+变量B)*4", "好感度 + 金币 / 100", "max(测试变量A, 测试变量B)", "sqrt(好感度)", "abs(好感度 - 50)",
          "pow(等级, 2)", "invalid expression +", "(unclosed bracket"})
        LogResult(std::string("验证: ") + expression, ExpressionEvaluator::ValidateExpression(expression));
}

// The report step: this build reports nothing.
void ExpressionTest::LogResult(const std::string& /*description*/, float /*result*/) {}
void ExpressionTest::LogResult(const std::string& /*description*/, bool /*result*/) {}

void ExpressionTest::RegisterCommands() {
    RegisterByHandOperations(
        *this, "ExpressionTest",
        {{"RunAllTests", "设置测试变量并运行全部表达式和条件测试", [this] { RunAllTests(); }},
         {"TestConditionChecks", "简单条件和表达式条件", [this] { TestConditionChecks(); }},
         {"TestSpecificExpression", "计算 (好感度 + 金币 / 100) * 2", [this] { TestSpecificExpression(); }},
         {"ValidateExpression", "验证一组表达式的格式", [this] { ValidateExpression(); }}});
}

}  // namespace Reelplot::Test
