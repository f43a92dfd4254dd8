#pragma once

#include "engine/scene/component.h"
#include "story/story_data.h"

#include <map>
#include <string>
#include <vector>

namespace Reelplot {

/// Draws one video node out of the qualifying successors of a node, each weighted by its `probabilityExpression`:
/// a number, or a small arithmetic expression over story variables.
class RandomNodeManager : public Component {
public:
    struct RandomNodeGroup {
        /// Only informational: nothing looks a group up by it.
        std::string groupId;
        std::vector<NodeRef<VideoNode>> randomNodes;
        std::string sourceNodeId;
    };

    /// The registered manager, else the first in the scene, else a new one that outlives scene loads.
    static RandomNodeManager* Instance();

    /// Registers the pool of `sourceNodeId`, replacing an earlier one; an empty pool keeps the earlier one.
    void RegisterRandomNodeGroup(const std::string& sourceNodeId, const std::vector<NodeRef<VideoNode>>& randomNodes);
    /// One node of the pool of `sourceNodeId`, drawn by weight; null when there is none.
    NodeRef<VideoNode> SelectRandomNode(const std::string& sourceNodeId);

    /// The weight that one `probabilityExpression` stands for; 100 for an empty one.
    float CalculateProbability(const std::string& expression);
    /// The expression with every variable name replaced by the variable's value (0 for an unknown name).
    std::string ProcessVariableExpression(const std::string& expression);
    /// The value of an arithmetic text of + - * / and parentheses; 0 when it cannot be worked out.
    float EvaluateExpression(const std::string& expression);
    std::string ProcessParentheses(const std::string& expression);
    std::string ProcessMultiplicationAndDivision(const std::string& expression);
    std::string ProcessAdditionAndSubtraction(const std::string& expression);
    static bool IsMathFunctionOrConstant(const std::string& name);

    void ClearRandomNodeGroups() { randomNodeGroups.clear(); }
    /// A summary of the registered pools, for diagnostics.
    std::string GetRandomNodeGroupInfo() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, RandomNodeGroup> randomNodeGroups;
};

}  // namespace Reelplot
