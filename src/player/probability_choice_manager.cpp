/*
 * Decides which choices are offered when some of them depend on chance. Plain choices pass
 * through, those without a positive maxCount are rolled one by one against their own percentage,
 * and the rest compete by weight within their group. Processing reads groupId but does not set it,
 * so AssignGroupIds must run first where groups are to follow maxCount.
 */
#include "player/probability_choice_manager.h"

#include "engine/base/log.h"
#include "engine/platform/random.h"
#include "engine/text/number_parse.h"
#include "foundation/single_instance.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

namespace {

float ClampPercent(float percent) {
    return std::clamp(percent, 0.0f, 100.0f);
}

// Turns a variable into a percentage: true counts as 100 and false as 0, while text that is no
// number and values of other kinds give 0. The range is left to the caller to limit.
float PercentOf(const VariableValue& value) {
    if (value.IsInt())
        return static_cast<float>(value.AsInt());
    if (value.IsFloat())
        return value.AsFloat();
    if (value.IsText())
        return Engine::ParseFloat(value.AsText()).value_or(0.0f);
    if (value.IsBool())
        return value.AsBool() ? 100.0f : 0.0f;
    return 0;
}

}  // namespace

ProbabilityChoiceManager* ProbabilityChoiceManager::Instance() {
    return SingleInstance<ProbabilityChoiceManager>::FindOrCreate("ProbabilityChoiceManager");
}

// A second instance fails to register and destroys its own object, so the first one stays in use.
void ProbabilityChoiceManager::Awake() {
    if (!SingleInstance<ProbabilityChoiceManager>::Register(*this))
        Destroy(&Object());
}

void ProbabilityChoiceManager::OnDestroy() {
    SingleInstance<ProbabilityChoiceManager>::Unregister(*this);
}

void ProbabilityChoiceManager::AssignGroupIds(const Choices& choices) {
    for (const NodeRef<ChoiceNode>& choice : choices)
        if (choice && choice->isProbabilityChoice && choice->maxCount > 0)
            choice->groupId = choice->maxCount;
}

// The result lists plain choices first, then the independent winners, then the groups' picks, so
// the order of the input is not kept. Null entries travel with the plain ones.
ProbabilityChoiceManager::Choices ProbabilityChoiceManager::ProcessProbabilityChoices(const Choices& allChoices) {
    if (allChoices.empty())
        return allChoices;

    Choices result;
    Choices independent;
    std::vector<ProbabilityGroup> groups;
    for (const NodeRef<ChoiceNode>& choice : allChoices) {
        if (!choice || !choice->isProbabilityChoice) {
            result.push_back(choice);
        } else if (choice->maxCount <= 0) {
            independent.push_back(choice);
        } else {
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const ProbabilityGroup& open) { return open.groupId == choice->groupId; });
            // A group takes its maxCount from the first member met; later members with the same
            // groupId only join it.
            if (group == groups.end())
                group = groups.insert(groups.end(), ProbabilityGroup{choice->groupId, choice->maxCount, {}});
            group->choices.push_back(choice);
        }
    }

    for (const NodeRef<ChoiceNode>& choice : independent) {
        const float drawn = Engine::RandomFloat(0, 100);
        // The comparison is strict, so 0 percent never wins, even on a draw of 0. At 30 percent a
        // draw of 12.5 wins and a draw of 30 does not.
        if (ResolveProbabilityPercent(*choice) > drawn)
            result.push_back(choice);
    }
    for (const ProbabilityGroup& group : groups)
        for (const NodeRef<ChoiceNode>& member : SelectFromProbabilityGroup(group))
            result.push_back(member);
    return result;
}

// An expression takes precedence over the fixed probability. If reading it throws, the fixed value
// is used; without a variable manager the result is 0 and the choice is not offered.
float ProbabilityChoiceManager::ResolveProbabilityPercent(const ChoiceNode& choice) {
    if (choice.probabilityExpression.empty())
        return ClampPercent(choice.probability);
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return 0;
    try {
        return ClampPercent(PercentOf(variables->GetGameVariable(choice.probabilityExpression)));
    } catch (const std::exception& failure) {
        Engine::LogWarning("【概率选项】解析概率表达式失败: {}, 错误: {}", choice.probabilityExpression,
                           failure.what());
        return ClampPercent(choice.probability);
    }
}

// Draws up to maxCount members without putting any back. The weights need not add up to 100, as
// each draw is scaled to the total that remains.
ProbabilityChoiceManager::Choices ProbabilityChoiceManager::SelectFromProbabilityGroup(const ProbabilityGroup& group) {
    Choices remaining = group.choices;
    // When there is a place for every member, or maxCount sets no limit, all are returned in their
    // given order without a draw.
    if (group.maxCount <= 0 || group.maxCount >= static_cast<int>(remaining.size()))
        return remaining;

    std::stable_sort(remaining.begin(), remaining.end(),
                     [](const auto& left, const auto& right) { return left->probability > right->probability; });
    Choices picked;
    for (int draw = 0; draw < group.maxCount && !remaining.empty(); ++draw) {
        float total = 0;
        for (const NodeRef<ChoiceNode>& member : remaining)
            total += member->probability;
        // With no weight left to go by, each remaining member gets the same chance, so the places
        // are still filled.
        if (total <= 0) {
            const auto index = static_cast<std::ptrdiff_t>(Engine::RandomInt(0, static_cast<int>(remaining.size())));
            picked.push_back(remaining[static_cast<std::size_t>(index)]);
            remaining.erase(remaining.begin() + index);
            continue;
        }
        const float drawn = Engine::RandomFloat(0, total);
        float runningSum = 0;
        for (auto member = remaining.begin(); member != remaining.end(); ++member) {
            runningSum += (*member)->probability;
            // With weights 50, 30 and 20, a draw of 65 passes the first sum of 50 and stops at 80,
            // picking the second. The next round then draws from a total of 70.
            if (drawn <= runningSum) {
                picked.push_back(*member);
                remaining.erase(member);
                // The erase has invalidated the iterator, so the walk must end here.
                break;
            }
        }
    }
    return picked;
}

}  // namespace Reelplot
