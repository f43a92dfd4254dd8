#pragma once

#include "devtools/by_hand_operations.h"
#include "engine/scene/component.h"
#include "story/variable_types.h"

#include <string>
#include <utility>
#include <vector>

namespace Reelplot {
class VideoNode;
}  // namespace Reelplot

namespace Reelplot::Test {

/// The settings and results that the two condition tests share, and the scenarios both run: the test sets a
/// variable, evaluates an expression, and checks that the condition over it and the video node holding that condition
/// decide as the expression's own value does.
class ConditionTestComponent : public Component {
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

    void TestSpecificScenario();
    void TestSpecificScenario2();
    void TestAllScenarios();
    void RegisterCommands();

protected:
    /// `name` is the component's name in the console, `logPrefix` the start of its error logs.
    ConditionTestComponent(std::string name, std::string logPrefix)
        : name(std::move(name)), logPrefix(std::move(logPrefix)) {}

    /// The component's own test, run when it starts and by each scenario.
    virtual void RunOwnTest() = 0;
    /// Its by-hand operations beside the scenarios.
    virtual std::vector<ByHandOperation> OwnOperations() = 0;

    /// The test video node holding the condition of the current settings.
    VideoNode TestNode() const;
    /// Runs the test on `node` and keeps its results; true when it found the condition check or the node's check
    /// wrong, which it then logs.
    bool RunAndReport(const VideoNode& node);

private:
    void RunScenario(float value);

    std::string name;
    std::string logPrefix;
};

/// Checks the condition test and, as the story player would, whether the node plays.
class StoryPlayer条件测试 : public ConditionTestComponent {
public:
    bool 模拟StoryPlayer结果 = false;

    StoryPlayer条件测试() : ConditionTestComponent("StoryPlayer条件测试", "【StoryPlayer条件测试】") {}

    void RunStoryPlayerTest();
    void TestShowWhenUnavailable();
    void TestShowWhenUnavailableFalse();
    /// Plays when the node has no conditions, its conditions hold, or it shows while unavailable.
    static bool SimulateStoryPlayerLogic(const VideoNode& node);

private:
    void RunOwnTest() override { RunStoryPlayerTest(); }
    std::vector<ByHandOperation> OwnOperations() override;
};

/// The same condition test for the probability nodes, without the play decision.
class 概率视频测试 : public ConditionTestComponent {
public:
    概率视频测试() : ConditionTestComponent("概率视频测试", "【概率视频测试】") {}

    void RunTest();
    void ValidateExpressionEvaluator();

private:
    void RunOwnTest() override { RunTest(); }
    std::vector<ByHandOperation> OwnOperations() override;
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
