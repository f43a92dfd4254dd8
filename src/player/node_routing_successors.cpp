// The successor draw, the linked effect nodes, the reachable-node walk and the condition traces of routing.

#include "engine/text/number_parse.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/handlers/effect_runtime_manager.h"
#include "player/node_routing_handler.h"
#include "player/random_node_manager.h"
#include "story/variable_condition.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

namespace {

// Joins the node ids with ", " for the log. With weights, each id carries its expression, so a
// node "a" weighing 30 and a node "b" with no expression give "a:30, b:<empty>".
std::string Ids(const std::vector<NodeRef<VideoNode>>& nodes, bool withWeights) {
    std::vector<std::string> parts;
    for (const NodeRef<VideoNode>& node : nodes) {
        if (!withWeights)
            parts.push_back(node->nodeId);
        else
            parts.push_back(node->nodeId + ":" +
                            (node->probabilityExpression.empty() ? "<empty>" : node->probabilityExpression));
    }
    return Engine::Join(parts, ", ");
}

}  // namespace

// Picks one of the eligible nodes and returns that very node, not a copy. The caller must pass at
// least one, since both the early return and the fallback read the front of the list.
NodeRef<VideoNode> NodeRoutingHandler::DrawSuccessorVideo(const std::vector<NodeRef<VideoNode>>& eligible,
                                                          const VideoNode& source, bool withLog) {
    std::vector<NodeRef<VideoNode>> random;
    std::vector<NodeRef<VideoNode>> others;
    for (const NodeRef<VideoNode>& node : eligible)
        (node->isRandom ? random : others).push_back(node);

    // Only a lone plain candidate leaves here. A lone random one goes on to be logged with its
    // weight, then is returned before any draw takes place.
    if (random.empty() && eligible.size() == 1) {
        if (withLog)
            LogManager::Log("[流程追踪] VideoCandidates.Single 选中 nodeId=" + eligible.front()->nodeId +
                                ", nodeName=" + eligible.front()->nodeName.value_or(""),
                            LogTag::StoryPlayer);
        return eligible.front();
    }
    if (withLog)
        LogManager::Log(
            [&] {
                return "[流程追踪] VideoCandidates.RandomOrWeighted 触发 sourceNode=" + source.nodeId + ", eligible=[" +
                       Ids(eligible, false) + "], random=[" + Ids(random, true) + "], nonRandom=[" +
                       Ids(others, false) + "]";
            },
            LogTag::StoryPlayer);

    // Random candidates come first, then the plain ones. The pool below is filled in the same
    // order, so a position in one list is valid in the other.
    std::vector<NodeRef<VideoNode>> originals = random;
    originals.insert(originals.end(), others.begin(), others.end());
    if (originals.size() == 1)
        return originals.front();

    // The draw runs on copies, so that the story's own nodes keep their authored weights; a plain candidate
    // without a weight weighs 100.
    std::vector<NodeRef<VideoNode>> pool;
    for (const NodeRef<VideoNode>& node : originals) {
        auto copy = std::make_shared<VideoNode>(*node);
        if (!copy->isRandom && copy->probabilityExpression.empty())
            copy->probabilityExpression = "100";
        // Plain candidates compete in the same draw as random ones, so every copy is marked
        // random. A random candidate without an expression keeps it empty.
        copy->isRandom = true;
        pool.push_back(std::move(copy));
    }
    RandomNodeManager* manager = RandomNodeManager::Instance();
    // The group is registered under the source's id just before the draw, and the draw has to ask
    // for that same id.
    manager->RegisterRandomNodeGroup(source.nodeId, pool);
    const NodeRef<VideoNode> drawn = manager->SelectRandomNode(source.nodeId);
    // The drawn node is a copy, so its position leads back to the story's node. With a plain A and
    // a random R, originals is [R, A]; drawing the second copy returns A. A result that is not in
    // the pool falls back to the first original.
    const auto at = std::find(pool.begin(), pool.end(), drawn);
    const NodeRef<VideoNode> chosen =
        at == pool.end() ? originals.front() : originals[static_cast<std::size_t>(at - pool.begin())];
    if (withLog)
        LogManager::Log("[流程追踪] VideoCandidates.RandomOrWeighted 选中 nodeId=" + chosen->nodeId +
                            ", nodeName=" + chosen->nodeName.value_or(""),
                        LogTag::StoryPlayer);
    return chosen;
}

// Applies the effect nodes that directly follow the source: variable changes first, then the
// visible effect. Effects are taken in the order of nextNodeIds, so a condition on a later one can
// see what an earlier one changed.
void NodeRoutingHandler::TriggerLinkedEffects(const BaseNode* sourceNode,
                                              const std::shared_ptr<StoryData>& currentStoryData) {
    if (!sourceNode || !currentStoryData || sourceNode->nextNodeIds.empty() || currentStoryData->effectNodes.empty())
        return;
    // A node waiting on its choices stays current, so its end may be reported again; its effects count once.
    if (linkedEffectsVisitNodeId == sourceNode->nodeId)
        return;
    // Noted before the loop, so the visit counts even if no effect qualifies. Only the latest id
    // is kept: once another node has come this far, a return to this one applies its effects
    // again.
    linkedEffectsVisitNodeId = sourceNode->nodeId;

    VariableManager* vm = VariableManager::Instance();
    EffectRuntimeManager* effectRuntime = EffectRuntimeManager::Ensure(&Object());
    const bool fromVideo = dynamic_cast<const VideoNode*>(sourceNode) != nullptr;
    for (const std::string& id : sourceNode->nextNodeIds) {
        // Successor ids of other node kinds yield no effect node and are passed over.
        NodeRef<EffectNode> effect = FindNodeRef<EffectNode>(currentStoryData, id);
        if (!effect || (fromVideo && effect->showEarly))
            continue;  // Early effects were shown while the clip played.
        if (!effect->conditions.empty() && !effect->CheckConditions(vm))
            continue;
        // Without a variable manager, or with an empty effect list, the variable step is skipped
        // but the effect is still played below.
        if (!effect->effects.empty() && vm) {
            if (effect->effects.size() > 1)
                vm->ApplyEffectsBatch(effect->effects);
            else
                vm->ApplyEffect(effect->effects.front());
        }
        if (effectRuntime)
            effectRuntime->Play(effect, view);
    }
}

// Collects the ids that can be reached in at most maxDepth steps. For A to B to C, a depth of 2
// gives {B, C} and a depth of 1 gives {B}. The start is left out unless a loop leads back to it: A
// to B to A gives {A, B}.
std::set<std::string> NodeRoutingHandler::GetNextNodesRecursively(const std::string& nodeId, int maxDepth,
                                                                  int currentDepth,
                                                                  std::set<std::string>* visitedNodes) {
    std::set<std::string> ownVisited;
    std::set<std::string>& visited = visitedNodes ? *visitedNodes : ownVisited;
    if (visited.contains(nodeId) || currentDepth >= maxDepth)
        return {};
    visited.insert(nodeId);

    std::set<std::string> result;
    const std::shared_ptr<StoryData> story = CurrentStory();
    const VideoNode* node = story ? story->FindNode<VideoNode>(nodeId) : nullptr;
    if (!node)
        return result;
    const std::vector<std::string> successors = node->nextNodeIds;
    for (const std::string& next : successors) {
        // The id is added before it is looked up, so successors that are not video nodes are in
        // the result too; the walk just ends at them.
        result.insert(next);
        // Each branch gets its own copy, so the set holds only the path walked so far and stops
        // loops. A shared set would let a node first met at the depth limit block a shorter route
        // to it, losing what lies behind. The price is that a node on several paths is walked once
        // for each.
        std::set<std::string> branch = visited;
        result.merge(GetNextNodesRecursively(next, maxDepth, currentDepth + 1, &branch));
    }
    return result;
}

std::string NodeRoutingHandler::BuildVideoNodeConditionTrace(const VideoNode* node, VariableManager* vm) {
    if (!node)
        return "node=null";
    if (node->conditions.empty())
        return "conditions=[]";
    std::vector<std::string> parts;
    for (const VariableCondition& condition : node->conditions)
        parts.push_back(FormatConditionWithCurrentValueForLog(&condition, vm));
    return "conditions=[" + Engine::Join(parts, "; ") + "]";
}

// Writes a condition followed by the value its variable has now, without evaluating it. A variable
// "gold" at 5 compared with 10 ends in "gold=5".
std::string NodeRoutingHandler::FormatConditionWithCurrentValueForLog(const VariableCondition* c, VariableManager* vm) {
    if (!c)
        return {};
    const std::string left = !c->variableName.empty() ? c->variableName : c->expression;
    const std::string base = left + " " + OperatorSymbolOrNumber(c->operation) + " " + c->value;
    if (!vm)
        return base + " (当前值: VariableManager=null)";
    if (c->variableName.empty())
        return base + " (当前值: 变量名为空)";
    try {
        const std::string current = vm->GetVariable(c->variableName).TextOrNull();
        // A right-hand side that is no number may name another variable. "10" parses and is not
        // looked up, while "limit" is, and its value is added if there is one.
        if (!c->value.empty() && !Engine::ParseFloat(c->value)) {
            const VariableValue other = vm->GetVariable(c->value);
            if (!other.IsNothing())
                return base + " (当前值: " + c->variableName + "=" + current + ", " + c->value + "=" + other.Text() +
                       ")";
        }
        // Reached for a numeric or empty right-hand side, and for text that names no variable with
        // a value.
        return base + " (当前值: " + c->variableName + "=" + current + ")";
    } catch (const std::exception& failure) {
        // A failed lookup becomes part of the trace text, so logging a condition does not
        // interrupt the routing.
        return base + " (读值异常: " + failure.what() + ")";
    }
}

}  // namespace Reelplot
