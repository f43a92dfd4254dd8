#pragma once

#include "engine/scene/component.h"
#include "story/variable_types.h"

#include <string>

namespace Reelplot {
class VideoNode;
}  // namespace Reelplot

namespace Reelplot::Test {

/// What one run of a condition test found.
struct ConditionTestResults {
    float 表达式计算结果 = 0;
    bool 条件检查结果 = false;
    bool 视频节点应该播放 = false;
};

/// Checks that an expression condition on a video node decides as the expression's own value does, and, as the
/// story player would, whether the node plays.
class StoryPlayer条件测试 : public Component {
public:
    bool 自动运行测试 = true;
    std::string 测试变量名 = "魔力";
    float 测试变量值 = 0;
    std::string 测试表达式 = "100-(魔力-5)/0.15";
    float 测试比较值 = 0;
    VariableOperation 测试操作 = VariableOperation::GreaterThan;
    float 表达式计算结果 = 0;
    bool 条件检查结果 = false;
    bool 视频节点应该播放 = false;
    bool 模拟StoryPlayer结果 = false;

    void Awake() override;
    void Start() override;

    void RunStoryPlayerTest();
    void TestSpecificScenario();
    void TestSpecificScenario2();
    void TestAllScenarios();
    void TestShowWhenUnavailable();
    void TestShowWhenUnavailableFalse();
    /// Plays when the node has no conditions, its conditions hold, or it shows while unavailable.
    static bool SimulateStoryPlayerLogic(const VideoNode& node);
    void RegisterCommands();

private:
    void RunScenario(float value);
};

/// The same condition test for the probability nodes, without the play decision.
class 概率视频测试 : public Component {
public:
    bool 自动运行测试 = true;
    std::string 测试变量名 = "魔力";
    float 测试变量值 = 0;
    std::string 测试表达式 = "100-(魔力-5)/0.15";
    float 测试比较值 = 0;
    VariableOperation 测试操作 = VariableOperation::GreaterThan;
    float 表达式计算结果 = 0;
    bool 条件检查结果 = false;
    bool 视频节点应该播放 = false;

    void Awake() override;
    void Start() override;

    void RunTest();
    void TestSpecificScenario();
    void TestSpecificScenario2();
    void TestAllScenarios();
    void ValidateExpressionEvaluator();
    void RegisterCommands();

private:
    void RunScenario(float value);
};

/// One-click checks of the probability expression at several values of 魔力.
class 快速概率测试 : public Component {
public:
    void Awake() override;

    void QuickTest();
    void TestExpressionEvaluator();
    void TestConditionCheck();
    void TestDifferentMagicValues();
    void RegisterCommands();
};

}  // namespace Reelplot::Test
