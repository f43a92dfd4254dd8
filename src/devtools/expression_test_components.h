#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Reelplot::Test {

/// Applies effects whose expressions carry their operation as a first character ("+(变量A+变量B)*3") to "测试变量".
class ComplexExpressionEffectTest : public Component {
public:
    void Awake() override;

    void TestComplexExpressionEffects();
    void TestExpressionEffect(const std::string& variableName, const std::string& expression,
                              const std::string& testName);
    void ResetTestVariables();
    void ShowAllVariables();
    void RegisterCommands();
};

/// The same trial with the short effect forms ("=基础值*加成", "/除数").
class SimpleExpressionTest : public Component {
public:
    void Awake() override;

    void TestSimpleExpressionFormats();
    void TestExpression(const std::string& variableName, const std::string& expression, const std::string& testName);
    void ResetTestVariables();
    void ShowAllVariables();
    void RegisterCommands();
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
