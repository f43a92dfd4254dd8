/*
 * Exercises the drawing of probability choices: single chances, groups that draw a fixed count,
 * and the order of the combined result. The tests build choice nodes in memory and hand them to
 * the shared manager, which resolves probability expressions against the variables the fixture has
 * put in the store. Since the draws are random, they are repeated 20 or 30 times and the
 * assertions name properties that must hold whatever is drawn.
 */
#include "player/probability_choice_manager.h"
#include "story/variable_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace Reelplot::Testing {
namespace {

class ProbabilityChoiceManagerTest : public VariableFixture {
protected:
    ProbabilityChoiceManagerTest() {
        store->InitializeVariables(
            {Define("luck", VariableType::Boolean, VariablePersistenceType::ChapterConstant, "true"),
             Define("bad", VariableType::Boolean, VariablePersistenceType::ChapterConstant, "false"),
             Define("chance", VariableType::Integer, VariablePersistenceType::ChapterConstant, "100")});
        manager = ProbabilityChoiceManager::Instance();
    }

    static NodeRef<ChoiceNode> Plain(std::string id) {
        auto choice = std::make_shared<ChoiceNode>();
        choice->nodeId = std::move(id);
        return choice;
    }

    // Probability is in percent. A non-empty expression takes precedence over the number, so
    // Chance("true", 0, "luck") is offered despite its 0.
    static NodeRef<ChoiceNode> Chance(std::string id, float probability, std::string expression = "") {
        NodeRef<ChoiceNode> choice = Plain(std::move(id));
        choice->isProbabilityChoice = true;
        choice->probability = probability;
        choice->probabilityExpression = std::move(expression);
        return choice;
    }

    // A member is a chance with a maxCount; groupId is the authored id, which AssignGroupIds may
    // replace.
    static NodeRef<ChoiceNode> Member(std::string id, float probability, int maxCount, int groupId = 0) {
        NodeRef<ChoiceNode> choice = Chance(std::move(id), probability);
        choice->maxCount = maxCount;
        choice->groupId = groupId;
        return choice;
    }

    static std::vector<std::string> Ids(const ProbabilityChoiceManager::Choices& choices) {
        std::vector<std::string> ids;
        for (const auto& choice : choices)
            ids.push_back(choice->nodeId);
        return ids;
    }

    ProbabilityChoiceManager* manager = nullptr;
};

TEST_F(ProbabilityChoiceManagerTest, IndependentChancesAreClampedAndReadFromVariables) {
    // 150 behaves as 100 and -5 as 0. An expression naming an undefined variable withholds the
    // choice even though its number is 100, and a boolean counts as certain or impossible.
    const std::vector<std::pair<NodeRef<ChoiceNode>, bool>> cases = {
        {Chance("over", 150), true},
        {Chance("negative", -5), false},
        {Chance("undefined", 100, "nothing"), false},
        {Chance("true", 0, "luck"), true},
        {Chance("false", 100, "bad"), false},
        {Chance("number", 0, "chance"), true},
    };
    // Repetition exposes a wrong chance: one of 50% would pass 30 rounds about once in a billion
    // runs.
    for (const auto& [choice, offered] : cases)
        for (int i = 0; i < 30; ++i)
            EXPECT_EQ(manager->ProcessProbabilityChoices({choice}).size(), offered ? 1u : 0u) << choice->nodeId;
}

TEST_F(ProbabilityChoiceManagerTest, GroupsDrawTheirCountWithoutRepeats) {
    for (int i = 0; i < 30; ++i) {
        const auto drawn =
            manager->SelectFromProbabilityGroup({2, 2, {Member("a", 50, 2), Member("b", 30, 2), Member("c", 20, 2)}});
        ASSERT_EQ(drawn.size(), 2u);
        EXPECT_NE(drawn[0], drawn[1]);
        // Weights that are all zero must still fill the count of two with different members.
        const auto zeros =
            manager->SelectFromProbabilityGroup({2, 2, {Member("x", 0, 2), Member("y", 0, 2), Member("z", 0, 2)}});
        ASSERT_EQ(zeros.size(), 2u);
        EXPECT_NE(zeros[0], zeros[1]);
    }
    // When the count equals the group's size, the members come back in listed order, not by their
    // weights 5, 30 and 20.
    const auto all =
        manager->SelectFromProbabilityGroup({3, 3, {Member("a", 5, 3), Member("b", 30, 3), Member("c", 20, 3)}});
    EXPECT_EQ(Ids(all), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ProbabilityChoiceManagerTest, ResultOrderAndGroupingAcrossAuthoredGroups) {
    const ProbabilityChoiceManager::Choices plain = {Plain("p1"), Plain("p2"), Plain("p3")};
    const auto same = manager->ProcessProbabilityChoices(plain);
    EXPECT_EQ(Ids(same), Ids(plain));

    const ProbabilityChoiceManager::Choices mixed = {Plain("first"), Member("m1", 10, 1, 7), Chance("free", 100),
                                                     Member("m2", 10, 1, 9), Plain("last")};
    // The new ids are written into the nodes themselves, so the authored 7 and 9 both read 1
    // through the same list.
    ProbabilityChoiceManager::AssignGroupIds(mixed);
    EXPECT_EQ(mixed[1]->groupId, 1);
    EXPECT_EQ(mixed[3]->groupId, 1);
    for (int i = 0; i < 20; ++i) {
        const std::vector<std::string> ids = Ids(manager->ProcessProbabilityChoices(mixed));
        // Both members sit in one group of one now: exactly one of them comes, after the rest.
        ASSERT_EQ(ids.size(), 4u);
        // Plain choices come first and the independent chance after them, which moves "free"
        // behind "last".
        EXPECT_EQ((std::vector<std::string>{ids[0], ids[1], ids[2]}),
                  (std::vector<std::string>{"first", "last", "free"}));
        EXPECT_TRUE(ids[3] == "m1" || ids[3] == "m2");
    }
}

}  // namespace
}  // namespace Reelplot::Testing
