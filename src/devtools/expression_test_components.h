#pragma once

#include "devtools/by_hand_operations.h"
#include "engine/scene/component.h"

#include <string>
#include <utility>

namespace Reelplot::Test {

/// What the two effect trials share: effects whose expression carries its operation as a first character, applied to
/// "测试变量", which the reset sets back to 0.
class PrefixedEffectTest : public Component {
public:
    void Awake() override;

    void ResetTestVariables();
    void ShowAllVariables();
    void RegisterCommands();

protected:
    /// `name` is the component's name in the console.
    explicit PrefixedEffectTest(std::string name) : name(std::move(name)) {}

    /// The component's own trial, listed beside the reset and the walk.
    virtual ByHandOperation Trial() = 0;

private:
    std::string name;
};

/// Applies effects with compound expressions ("+(变量A+变量B)*3").
class ComplexExpressionEffectTest : public PrefixedEffectTest {
public:
    ComplexExpressionEffectTest() : PrefixedEffectTest("ComplexExpressionEffectTest") {}

    void TestComplexExpressionEffects();
    void TestExpressionEffect(const std::string& variableName, const std::string& expression,
                              const std::string& testName);

private:
    ByHandOperation Trial() override;
};

/// The same trial with the short effect forms ("=基础值*加成", "/除数").
class SimpleExpressionTest : public PrefixedEffectTest {
public:
    SimpleExpressionTest() : PrefixedEffectTest("SimpleExpressionTest") {}

    void TestSimpleExpressionFormats();
    void TestExpression(const std::string& variableName, const std::string& expression, const std::string& testName);

private:
    ByHandOperation Trial() override;
};

/// Computes the expressions that dynamic choice texts are written with.
class DynamicTextTest : public Component {
public:
    void Awake() override;

    void TestDynamicTextCalculation();
    void TestVariableReplacement();
    void TestExpressionEvaluator();
    void RegisterCommands();
};

/// Exercises the expression evaluator and the variable conditions over a fixed set of variables.
class ExpressionTest : public Component {
public:
    bool runTestOnStart = true;
    /// Results are not reported on this build.
    bool logResults = true;

    void Awake() override;
    void Start() override;

    void RunAllTests();
    void SetupTestVariables();
    void TestSimpleExpressions();
    void TestComplexExpressions();
    void TestSimpleCondition();
    void TestComplexCondition();
    void TestConditionChecks();
    void TestSpecificExpression();
    void ValidateExpression();
    void RegisterCommands();

private:
    void LogResult(const std::string& description, float result);
    void LogResult(const std::string& description, bool result);
};

}  // namespace Reelplot::Test
