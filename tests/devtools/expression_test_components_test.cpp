/*
 * Runs the developers' expression and condition test components inside the test suite. Each test
 * defines the variables a component works on, adds the component to a shared host object and
 * starts it by running frames or by a debug command. Results are read from three places: the
 * variable store, the component's own fields and the log, where the components write down any
 * mismatch they find themselves. A command that runs to its end is therefore no proof on its own
 * that the expressions were right.
 */
#include "devtools/condition_test_components.h"
#include "devtools/expression_test_components.h"
#include "foundation/debug_commands.h"
#include "story/variable_fixture.h"

#include <gmock/gmock.h>

namespace Reelplot::Testing {
namespace {

using Layer = VariablePersistenceType;
using Type = VariableType;
namespace Tools = Reelplot::Test;

class ExpressionTestComponents : public VariableFixture {
protected:
    // Every variable starts at 0. This overload hides the fixture's function of the same name, so
    // the call inside has to be qualified.
    void Define(std::initializer_list<const char*> names, Type type = Type::Float) {
        std::vector<VariableData> definitions;
        for (const char* name : names)
            definitions.push_back(VariableFixture::Define(name, type, Layer::Accumulative, "0"));
        store->InitializeVariables(definitions);
    }

    void Run(std::string_view line) {
        const DebugCommandResult result = DebugCommands::Current().RunLine(line);
        EXPECT_TRUE(result.ok) << line << ": " << result.message;
    }

    // The log lines in which a component reports that a result differs from what it expected. The
    // match is on the text, so rewording those messages in a component would leave this list empty
    // and the checks on it without effect.
    std::vector<std::string> Mismatches() const {
        std::vector<std::string> found;
        for (const std::string& line : engineLog)
            if (line.find("❌") != std::string::npos || line.find("期望播放") != std::string::npos)
                found.push_back(line);
        return found;
    }

    GameObject& host = GameObject::Create("Tests");
};

TEST_F(ExpressionTestComponents, AnEffectTextTakesItsOperationFromItsFirstCharacter) {
    Define({"基础值", "加成", "除数", "结果"});
    store->SetVariable("基础值", 100.0f);
    store->SetVariable("加成", 2.0f);
    store->SetVariable("除数", 4.0f);
    Tools::SimpleExpressionTest& test = host.AddComponent<Tools::SimpleExpressionTest>();
    struct Case {
        const char* effect;
        float after;
    };
    // The cases build on each other, because the result variable is not reset between them: 200,
    // plus 100 is 300, minus 2 is 298, times 2 is 596, divided by 4 is 149. Adding or moving a
    // case changes the numbers after it.
    const Case cases[] = {
        {"=基础值*加成", 200}, {"+基础值", 300},   {"- 加成", 298},          {"*加成", 596},
        {"/除数", 149},        {"= 基础值 ", 100}, {"(基础值+加成)*2", 204},  // No prefix: the whole text is set.
    };
    for (const Case& c : cases) {
        test.TestExpression("结果", c.effect, "");
        // The expected number goes through the same conversion to text as a stored value, so the
        // comparison does not depend on how floats are written.
        EXPECT_EQ(Read("结果"), VariableValue(c.after).TextOrNull()) << c.effect;
    }

    // An effect on a name the story does not define creates it; the reset then reaches it.
    Run("SimpleExpressionTest.TestSimpleExpressionFormats");
    // Shows that the effects left something to reset; otherwise the 0 below would prove nothing.
    EXPECT_NE(Read("测试变量"), "0");
    Run("SimpleExpressionTest.ResetTestVariables");
    EXPECT_EQ(Read("测试变量"), "0");
    Run("SimpleExpressionTest.ShowAllVariables");
}

TEST_F(ExpressionTestComponents, TheComplexEffectsAndTheDynamicTextsComputeOverTheirOwnVariables) {
    Define({"变量A", "变量B", "好感度", "金币", "测试变量"});
    host.AddComponent<Tools::ComplexExpressionEffectTest>();
    host.AddComponent<Tools::DynamicTextTest>();
    Run("ComplexExpressionEffectTest.TestComplexExpressionEffects");
    EXPECT_EQ(Read("变量B"), "20");
    // The last effect sets 好感度*0.6+金币*0.4 whatever came before.
    EXPECT_EQ(Read("测试变量"), "430");
    for (const char* operation : {"TestDynamicTextCalculation", "TestVariableReplacement", "TestExpressionEvaluator"})
        Run(std::string("DynamicTextTest.") + operation);
    // Covers both components, and is the one check on what the dynamic text operations computed.
    EXPECT_TRUE(Mismatches().empty());
}

TEST_F(ExpressionTestComponents, ExpressionTestSetsItsVariablesWhenItStartsUnlessToldNot) {
    Define({"测试变量A", "测试变量B", "好感度", "金币", "等级"});
    Tools::ExpressionTest& test = host.AddComponent<Tools::ExpressionTest>();
    run->Frames(1);
    EXPECT_EQ(Read("好感度"), "80");
    EXPECT_EQ(Read("等级"), "15");

    // A value the component does not set itself, so that a second run on start, by either
    // component, would show.
    store->SetVariable("好感度", 1.0f);
    GameObject& other = GameObject::Create("Other");
    // Switched off after the component is added but before the next frame, which is when it would
    // start.
    other.AddComponent<Tools::ExpressionTest>().runTestOnStart = false;
    run->Frames(1);
    EXPECT_EQ(Read("好感度"), "1");
    for (const char* operation : {"RunAllTests", "TestConditionChecks", "TestSpecificExpression", "ValidateExpression"})
        Run(std::string("ExpressionTest.") + operation);
    EXPECT_EQ(Read("好感度"), "80");
    EXPECT_TRUE(test.runTestOnStart);
}

TEST_F(ExpressionTestComponents, TheProbabilityConditionHoldsAtEveryScenarioAndNothingIsReported) {
    Define({"魔力"});
    Tools::StoryPlayer条件测试& storyPlayerTest = host.AddComponent<Tools::StoryPlayer条件测试>();
    Tools::概率视频测试& probabilityTest = host.AddComponent<Tools::概率视频测试>();
    host.AddComponent<Tools::快速概率测试>();
    run->Frames(1);  // Both run once as they start.
    EXPECT_NEAR(storyPlayerTest.表达式计算结果, 133.333f, 0.01f);
    EXPECT_TRUE(storyPlayerTest.条件检查结果);
    EXPECT_TRUE(storyPlayerTest.视频节点应该播放);
    EXPECT_TRUE(storyPlayerTest.模拟StoryPlayer结果);
    EXPECT_TRUE(probabilityTest.条件检查结果);

    for (const char* line : {"StoryPlayer条件测试.TestAllScenarios", "概率视频测试.TestAllScenarios",
                             "StoryPlayer条件测试.TestShowWhenUnavailable", "概率视频测试.ValidateExpressionEvaluator",
                             "快速概率测试.QuickTest", "快速概率测试.TestExpressionEvaluator",
                             "快速概率测试.TestConditionCheck", "快速概率测试.TestDifferentMagicValues"})
        Run(line);
    EXPECT_NEAR(storyPlayerTest.表达式计算结果, 33.333f, 0.01f);  // The last scenario: 魔力 = 15.
    EXPECT_TRUE(storyPlayerTest.条件检查结果);
    // The components share this variable, while the result above is a field of one of them: the
    // field still holds the outcome for 15 although the variable has since been set to 20.
    EXPECT_EQ(Read("魔力"), "20");
    EXPECT_THAT(Mismatches(), testing::IsEmpty());
}

TEST_F(ExpressionTestComponents, AConditionThatFailsAgreesWithTheNodeAndThePlayDecision) {
    Define({"魔力"});
    Tools::StoryPlayer条件测试& test = host.AddComponent<Tools::StoryPlayer条件测试>();
    test.自动运行测试 = false;
    run->Frames(1);
    // Still 0 after a frame, so the switch kept the test from running by itself.
    EXPECT_EQ(test.表达式计算结果, 0);
    // The expression came to about 133.333 in the test above, where the condition held; compared
    // with 200 it fails.
    Run("set StoryPlayer条件测试.测试比较值 200");
    Run("StoryPlayer条件测试.RunStoryPlayerTest");
    EXPECT_FALSE(test.条件检查结果);
    EXPECT_FALSE(test.视频节点应该播放);
    EXPECT_FALSE(test.模拟StoryPlayer结果);
    EXPECT_THAT(Mismatches(), testing::IsEmpty());
}

}  // namespace
}  // namespace Reelplot::Testing
