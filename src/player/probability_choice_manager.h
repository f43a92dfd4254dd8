#pragma once

#include "engine/scene/component.h"
#include "story/story_data.h"

#include <vector>

namespace Reelplot {

/// Decides which probability choices are offered this time: an ungrouped one by its own percent chance, a group by
/// drawing a fixed number of its members by weight. Choices that are not probability choices always pass.
class ProbabilityChoiceManager : public Component {
public:
    using Choices = std::vector<NodeRef<ChoiceNode>>;

    struct ProbabilityGroup {
        int groupId = 0;
        int maxCount = 0;
        Choices choices;
    };

    /// The registered manager, else the first in the scene, else a new one that outlives scene loads.
    static ProbabilityChoiceManager* Instance();

    /// Grouped probability choices with the same `maxCount` form one group: their `groupId` becomes that count, on
    /// the story's own nodes.
    static void AssignGroupIds(const Choices& choices);
    /// Plain choices, then the independent ones that passed their draw, then the members drawn group by group.
    Choices ProcessProbabilityChoices(const Choices& allChoices);
    /// The percent chance, 0 to 100, of an ungrouped probability choice.
    float ResolveProbabilityPercent(const ChoiceNode& choice);
    Choices SelectFromProbabilityGroup(const ProbabilityGroup& group);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Reelplot
