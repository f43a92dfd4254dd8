/*
 * Exercises weighted random selection of the next video node: turning a weight's text into a
 * number, then drawing from the pool registered for a source node. Expressions take their
 * variables from the store the fixture fills, and pools live in the shared manager until they are
 * replaced or cleared. The fallbacks are checked along with the log lines that announce them.
 */
#include "player/random_node_manager.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace Reelplot::Testing {
namespace {

class RandomNodeManagerTest : public VariableFixture {
protected:
    RandomNodeManagerTest() {
        store->InitializeVariables(
            {Define("a", VariableType::Integer, VariablePersistenceType::ChapterConstant, "4"),
             Define("hp", VariableType::Integer, VariablePersistenceType::ChapterConstant, "1"),
             Define("hpMax", VariableType::Integer, VariablePersistenceType::ChapterConstant, "10"),
             Define("rate", VariableType::Float, VariablePersistenceType::ChapterConstant, "0.5"),
             Define("neg", VariableType::Integer, VariablePersistenceType::ChapterConstant, "-3")});
        manager = RandomNodeManager::Instance();
    }

    // The weight stays text, so it can be a plain number or an expression such as "a*20".
    static NodeRef<VideoNode> Candidate(std::string id, std::string weight) {
        auto node = std::make_shared<VideoNode>();
        node->nodeId = std::move(id);
        node->probabilityExpression = std::move(weight);
        return node;
    }

    RandomNodeManager* manager = nullptr;
};

TEST_F(RandomNodeManagerTest, WeightsFromNumbersAndExpressions) {
    // With a = 4, （a+1）*2 gives 10, full-width brackets included. "hp+hpMax" guards against
    // replacing hp inside the longer name, and "2-neg" against a broken double minus: 2-(-3) is 5.
    // A percent sign leaves 50 as 50. Malformed text and division by zero give 0, while an empty
    // weight gives 100.
    const std::vector<std::pair<std::string, float>> cases = {
        {"30", 30},       {"12.5", 12.5f},  {"50%", 50},     {"（a+1）*2", 10}, {"2-(1-3)", 4}, {"-(2+3)", -5},
        {"-(1-3)", 2},    {"hp+hpMax", 11}, {"hpMax-hp", 9}, {"rate*4", 2},     {"2-neg", 5},   {"neg*neg", 9},
        {"1+2*3-4/2", 5}, {"x/0", 0},       {"(1+2", 0},     {"pi", 0},         {"5-", 0},      {"", 100},
    };
    for (const auto& [expression, weight] : cases)
        EXPECT_FLOAT_EQ(manager->CalculateProbability(expression), weight) << expression;
}

TEST_F(RandomNodeManagerTest, UnknownNamesCountAsZeroWithAWarningEach) {
    // Both occurrences become 0, leaving 3, and the warning is logged per occurrence, not per
    // name.
    EXPECT_FLOAT_EQ(manager->CalculateProbability("missing+missing+3"), 3);
    int warnings = 0;
    for (const std::string& line : logged)
        warnings += line.find("【随机节点】未找到变量: missing，使用0") != std::string::npos;
    EXPECT_EQ(warnings, 2);
    // Substitution replaces the variable a but leaves the function name and the constant E
    // untouched.
    EXPECT_EQ(manager->ProcessVariableExpression("sin(a)+E"), "sin(4)+E");
}

TEST_F(RandomNodeManagerTest, PoolsAndTheirFallbacks) {
    EXPECT_EQ(manager->SelectRandomNode("none"), nullptr);
    EXPECT_TRUE(Logged("【随机节点】未找到源节点 none 的随机节点组"));

    // One candidate is taken as it is, whatever its weight says.
    manager->RegisterRandomNodeGroup("one", {Candidate("only", "(((")});
    EXPECT_EQ(manager->SelectRandomNode("one")->nodeId, "only");

    // An empty registration keeps the earlier pool.
    manager->RegisterRandomNodeGroup("one", {});
    EXPECT_TRUE(Logged("【随机节点】源节点 one 没有随机节点"));
    EXPECT_EQ(manager->SelectRandomNode("one")->nodeId, "only");

    // With no positive weight the draw still has to return a node; which one is left open.
    manager->RegisterRandomNodeGroup("zero", {Candidate("z1", "0"), Candidate("z2", "-4"), Candidate("z3", "0")});
    for (int i = 0; i < 20; ++i)
        EXPECT_NE(manager->SelectRandomNode("zero"), nullptr);
    EXPECT_TRUE(Logged("【随机节点】所有节点的概率都为0或负数，将随机选择一个节点"));

    // A zero weight is excluded as soon as another candidate has a positive one.
    manager->RegisterRandomNodeGroup("sure", {Candidate("never", "0"), Candidate("always", "100")});
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(manager->SelectRandomNode("sure")->nodeId, "always");

    // The listing shows evaluated weights, and clearing replaces it with the text for no groups.
    EXPECT_NE(manager->GetRandomNodeGroupInfo().find("    - always: 100%"), std::string::npos);
    manager->ClearRandomNodeGroups();
    EXPECT_EQ(manager->GetRandomNodeGroupInfo(), "没有注册的随机节点组");
}

TEST_F(RandomNodeManagerTest, DrawsFollowTheWeights) {
    // a*20 is 80 against 20, so about 800 of 1000 draws are expected. The standard deviation is
    // near 13, which puts the limits 700 and 900 far outside normal scatter.
    manager->RegisterRandomNodeGroup("split", {Candidate("often", "a*20"), Candidate("rarely", "20")});
    std::map<std::string, int> counts;
    for (int i = 0; i < 1000; ++i)
        ++counts[manager->SelectRandomNode("split")->nodeId];
    EXPECT_GT(counts["often"], 700);
    EXPECT_LT(counts["often"], 900);
    EXPECT_EQ(counts["often"] + counts["rarely"], 1000);
}

}  // namespace
}  // namespace Reelplot::Testing
