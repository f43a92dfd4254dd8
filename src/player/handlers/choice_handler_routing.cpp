/*
 * Routes a selected choice to what follows it: variable effects and linked effect nodes are
 * applied first, so the conditions tested afterwards see the new values, and then one way on is
 * picked. Children are tried in a fixed order: active cards, sub-choices, a draw among eligible
 * videos, then other kinds of node. The clicked target decides only when the choice has no
 * children besides effect nodes. Checkpoint videos are published as an event, tasks and hack nodes
 * go to their own display or handler, and the rest goes to the player's ProcessNode.
 */
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/handlers/achievement_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/effect_runtime_manager.h"
#include "player/handlers/hack_handler.h"
#include "player/handlers/system_activation_handler.h"
#include "player/handlers/ui_panel_open_handler.h"
#include "player/probability_choice_manager.h"
#include "player/random_node_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"

#include <fmt/format.h>

namespace Reelplot {

namespace {

// A node without conditions is enterable without consulting the variables, so this case does not
// depend on the variable manager.
bool IsEnterable(const VideoNode& node, VariableManager* variables) {
    return node.conditions.empty() || node.CheckConditions(variables);
}

void ApplyEffects(const std::vector<VariableEffect>& effects) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables || effects.empty())
        return;
    if (effects.size() == 1)
        variables->ApplyEffect(effects.front());
    else
        variables->ApplyEffectsBatch(effects);
}

}  // namespace

// Prefers the player's story data and falls back to the handler's own when the player is gone or
// has none. The result can still be null, so callers must test it.
std::shared_ptr<StoryData> ChoiceHandler::ActiveStoryData() const {
    return storyPlayer && storyPlayer->storyData ? storyPlayer->storyData : storyData;
}

// The order matters: effects change the variables, linked effect nodes are judged on the result,
// and the children are judged last.
void ChoiceHandler::HandleNormalChoice(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId) {
    const std::shared_ptr<StoryData> story = ActiveStoryData();
    if (!story) {
        LogManager::LogError("[ChoiceHandler] HandleNormalChoice: activeStoryData 为 null，无法路由后继节点",
                             LogTag::StoryPlayer);
        return;
    }
    if (!node)
        return;
    ApplyEffects(node->effects);
    TriggerLinkedEffects(node, story);
    // An effect node as the clicked target ends the routing here. The achievement, system and
    // panel steps below are not reached, nor are the children.
    if (!targetNodeId.empty() && story->FindNode<EffectNode>(targetNodeId)) {
        if (storyPlayer) {
            LogManager::Info(LogTag::StoryPlayer, "{}点击目标为特效节点，直接处理: {}", LOG_PREFIX, targetNodeId);
            storyPlayer->ProcessNode(targetNodeId, true, "ChoiceEffectTarget");
        }
        return;
    }
    if (storyPlayer) {
        if (storyPlayer->achievementHandler)
            storyPlayer->achievementHandler->TryUnlockAchievement(node);
        if (storyPlayer->systemActivationHandler)
            storyPlayer->systemActivationHandler->TryActivateDeactivateSystems(node);
        if (storyPlayer->uiPanelOpenHandler)
            storyPlayer->uiPanelOpenHandler->TryOpenPanels(node);
    }
    // Effect children were dealt with by TriggerLinkedEffects and must not count as ways on.
    // Successors [effect, video] leave [video], while [effect] alone leaves nothing and hands the
    // decision to the clicked target.
    std::vector<std::string> children;
    for (const std::string& id : node->nextNodeIds)
        if (!story->FindNode<EffectNode>(id))
            children.push_back(id);
    if (children.empty())
        RouteClickedTarget(node, targetNodeId, story);
    else
        RouteChildren(node, children, story);
}

// Expects at least one child, since it reads children.front(). Each step either ends the routing
// or leaves it to the next, so moving a step changes which child wins.
void ChoiceHandler::RouteChildren(const NodeRef<ChoiceNode>& node, const std::vector<std::string>& children,
                                  const std::shared_ptr<StoryData>& story) {
    if (TryShowCardChildren(children, story) || TryShowSubChoices(children, story))
        return;
    VariableManager* variables = VariableManager::Instance();
    bool anyEligible = false;
    // A null result has two meanings, told apart by anyEligible: no video child may be entered, or
    // some may but no draw came about.
    if (NodeRef<VideoNode> drawn = DrawEligibleVideoChild(node, children, story, anyEligible)) {
        EnterVideoNode(drawn, node, "ChoiceVideoChild");
        return;
    }
    // Without a drawn node the first enterable video in child order is taken, so a missing random
    // manager does not block the story.
    if (anyEligible)
        for (const std::string& id : children)
            if (NodeRef<VideoNode> video = FindNodeRef<VideoNode>(story, id); video && IsEnterable(*video, variables)) {
                EnterVideoNode(video, node, "ChoiceFirstEligible");
                return;
            }
    // The position of a video matters. Children [video with failing conditions, jump] lead
    // nowhere, because the video in first place stops the search, while [jump, the same video]
    // enters the jump.
    if (NodeRef<VideoNode> first = FindNodeRef<VideoNode>(story, children.front())) {
        if (IsEnterable(*first, variables))
            EnterVideoNode(first, node, "ChoiceFirstChild");
        return;  // A first child whose conditions fail ends the routing.
    }
    // A choice or card can still arrive here when the earlier steps showed nothing for it, for
    // example because its conditions failed, its draw was lost or the card is not active. The
    // first match in child order is entered.
    for (const std::string& id : children)
        if (story->FindNode<JumpNode>(id) || story->FindNode<ChoiceNode>(id) || story->FindNode<CardNode>(id) ||
            story->FindNode<TaskNode>(id)) {
            EnterOtherNode(id, story, "ChoiceNonVideoChild");
            return;
        }
    // Catches a lone child of a kind not listed above, such as a hack node, which EnterOtherNode
    // knows how to run.
    if (children.size() == 1 && !children.front().empty()) {
        LogManager::LogWarning("[ChoiceHandler] HandleNormalChoice 单后继兜底直进: choiceNodeId=" + node->nodeId +
                                   ", nextNodeId=" + children.front(),
                               LogTag::StoryPlayer);
        EnterOtherNode(children.front(), story, "ChoiceSingleChild");
        return;
    }
    LogManager::LogWarning("[ChoiceHandler] HandleNormalChoice 未找到可进入分支，取消进入。choiceNodeId=" +
                               node->nodeId + ", childNodeIds=[" + fmt::format("{}", fmt::join(children, ", ")) + "]",
                           LogTag::StoryPlayer);
}

// One active card is enough to take over the routing, and siblings of other kinds are then
// ignored. The result is true even without a view, so no other branch is entered in place of the
// cards.
bool ChoiceHandler::TryShowCardChildren(const std::vector<std::string>& children,
                                        const std::shared_ptr<StoryData>& story) {
    std::vector<NodeRef<CardNode>> cards;
    for (const std::string& id : children)
        if (NodeRef<CardNode> card = FindNodeRef<CardNode>(story, id); card && card->isActive)
            cards.push_back(std::move(card));
    if (cards.empty())
        return false;
    if (StoryPlayerView* screen = view.Get()) {
        screen->ClearChoices();
        screen->ShowMultipleCardNodes(cards);
    }
    return true;
}

// Returns true only when buttons were really handed to the view. A false result lets RouteChildren
// go on to the video children.
bool ChoiceHandler::TryShowSubChoices(const std::vector<std::string>& children,
                                      const std::shared_ptr<StoryData>& story) {
    bool anyChoice = false;
    for (const std::string& id : children)
        anyChoice = anyChoice || story->FindNode<ChoiceNode>(id) != nullptr;
    if (!anyChoice)
        return false;
    StoryPlayerView* screen = view.Get();
    if (screen)
        screen->ClearChoices();
    VariableManager* variables = VariableManager::Instance();
    ProbabilityChoiceManager::Choices display;
    ProbabilityChoiceManager::Choices probable;
    for (const std::string& id : children) {
        const NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(story, id);
        if (!choice)
            continue;
        // Probability choices need their conditions to hold before they may join the draw, and
        // showWhenUnavailable does not help them. Plain choices are shown when either is true.
        const bool holds = choice->CheckConditions(variables);
        if (choice->isProbabilityChoice) {
            if (holds)
                probable.push_back(choice);
        } else if (holds || choice->showWhenUnavailable) {
            display.push_back(choice);
        }
    }
    // The probability choices go into the draw in one call, after their group ids are assigned.
    // Winners are appended behind the plain choices: children [P, A] with P drawn are passed to
    // the view as [A, P].
    if (!probable.empty())
        if (ProbabilityChoiceManager* probabilities = ProbabilityChoiceManager::Instance()) {
            ProbabilityChoiceManager::AssignGroupIds(probable);
            for (NodeRef<ChoiceNode>& drawn : probabilities->ProcessProbabilityChoices(probable))
                display.push_back(std::move(drawn));
        }
    if (display.empty() || !screen)
        return false;  // The old buttons stay cleared; the video children decide.
    const std::string videoNodeId = storyPlayer ? storyPlayer->currentNodeId : std::string();
    screen->ShowChoices(display, videoNodeId, "HandleNormalChoice");
    for (const NodeRef<ChoiceNode>& shown : display)
        displayedChoiceNodes.insert(shown->nodeId);
    return true;
}

// Sets anyEligible in each case, including those that return null. Marked nodes are those with
// isRandom set; the others are remembered separately because they have to be changed for the draw.
NodeRef<VideoNode> ChoiceHandler::DrawEligibleVideoChild(const NodeRef<ChoiceNode>& node,
                                                         const std::vector<std::string>& children,
                                                         const std::shared_ptr<StoryData>& story, bool& anyEligible) {
    VariableManager* variables = VariableManager::Instance();
    std::vector<NodeRef<VideoNode>> marked;
    std::vector<NodeRef<VideoNode>> others;
    // Walking the story's videos puts the candidates in story order rather than child order, and a
    // child id listed twice still yields one candidate.
    for (VideoNode& video : story->videoNodes) {
        if (std::find(children.begin(), children.end(), video.nodeId) == children.end() ||
            !IsEnterable(video, variables))
            continue;
        NodeRef<VideoNode> eligible(story, &video);
        (video.isRandom ? marked : others).push_back(std::move(eligible));
    }
    anyEligible = !marked.empty() || !others.empty();
    // A single candidate wins without a draw, so neither its probability expression nor the random
    // manager plays a part.
    if (marked.size() + others.size() == 1)
        return marked.empty() ? others.front() : marked.front();
    if (!anyEligible)
        return nullptr;
    RandomNodeManager* random = RandomNodeManager::Instance();
    if (!random)
        return nullptr;
    // The unmarked take part as candidates of weight 100 when they give none; the draw reads that off the node, so
    // each is marked for the draw alone and restored after it.
    struct Saved {
        NodeRef<VideoNode> node;
        std::string expression;
    };
    std::vector<Saved> saved;
    // The marked nodes keep their own expressions. With marked A at "30" and unmarked B empty and
    // C at "50", the pool holds A, B, C with "30", "100" and "50".
    std::vector<NodeRef<VideoNode>> pool = marked;
    for (const NodeRef<VideoNode>& other : others) {
        // The old expression is saved before the default is written. Trimming makes an expression
        // of blanks count as none.
        saved.push_back({other, other->probabilityExpression});
        other->isRandom = true;
        if (Trim(other->probabilityExpression).empty())
            other->probabilityExpression = "100";
        pool.push_back(other);
    }
    // The pool refers to the story's own nodes, so the temporary marks are visible everywhere
    // until they are undone. Registration and selection use the choice's id as the group key and
    // must both happen before the restore.
    random->RegisterRandomNodeGroup(node->nodeId, pool);
    NodeRef<VideoNode> drawn = random->SelectRandomNode(node->nodeId);
    // Resetting isRandom to false is exact, because just nodes that had it false were saved.
    for (Saved& entry : saved) {
        entry.node->isRandom = false;
        entry.node->probabilityExpression = std::move(entry.expression);
    }
    return drawn;
}

// Used when the choice has no child other than effect nodes, so the target passed along with the
// tap is the one way on.
void ChoiceHandler::RouteClickedTarget(const NodeRef<ChoiceNode>& node, const std::string& targetNodeId,
                                       const std::shared_ptr<StoryData>& story) {
    if (targetNodeId.empty()) {
        LogManager::LogError("没有找到下一个节点", LogTag::StoryPlayer);
        return;
    }
    VariableManager* variables = VariableManager::Instance();
    const NodeRef<VideoNode> video = FindNodeRef<VideoNode>(story, targetNodeId);
    // A video must also pass its conditions, while for the other listed kinds it is enough that
    // the node exists in the story.
    const bool selected =
        video ? IsEnterable(*video, variables)
              : story->FindNode<JumpNode>(targetNodeId) || story->FindNode<ChoiceNode>(targetNodeId) ||
                    story->FindNode<CardNode>(targetNodeId) || story->FindNode<EffectNode>(targetNodeId) ||
                    story->FindNode<TaskNode>(targetNodeId);
    if (!selected) {
        LogManager::LogWarning("[ChoiceHandler] 点击后未找到可进入分支，取消进入: targetNodeId=" + targetNodeId +
                                   ", candidateIds=[" + targetNodeId + "]",
                               LogTag::StoryPlayer);
        return;
    }
    // Checkpoints go through EnterVideoNode, which publishes them with the choice that led there,
    // and so never reach the direct ProcessNode call below.
    if (video && video->IsCheckpoint()) {
        EnterVideoNode(video, node, "ChoiceTarget");
        return;
    }
    if (!storyPlayer) {
        LogManager::LogError("[ChoiceHandler] storyPlayer为null，无法调用ProcessNode", LogTag::StoryPlayer);
        return;
    }
    if (video)
        storyPlayer->ProcessNode(targetNodeId, true, "ChoiceTarget");
    else
        EnterOtherNode(targetNodeId, story, "ChoiceTarget");
}

// For a checkpoint the next step belongs to the listeners of the event: nothing is processed here,
// and the choice is sent along so they know where the request came from.
void ChoiceHandler::EnterVideoNode(const NodeRef<VideoNode>& next, const NodeRef<ChoiceNode>& choice,
                                   const std::string& source) {
    if (!storyPlayer)
        return;
    if (next->IsCheckpoint()) {
        StoryPlayerEventBus::PublishCheckpointNodeRequested(next, choice);
        return;
    }
    storyPlayer->ProcessNode(next->nodeId, true, source);
}

void ChoiceHandler::EnterOtherNode(const std::string& nodeId, const std::shared_ptr<StoryData>& story,
                                   const std::string& source) {
    if (!storyPlayer)
        return;
    // Node processing plays none of these two kinds: a task shows its list, a hack node runs its game.
    if (const NodeRef<TaskNode> task = FindNodeRef<TaskNode>(story, nodeId)) {
        storyPlayer->ShowTaskNode(task);
        return;
    }
    // A lone lock-cracking child runs its game.
    if (NodeRef<HackNode> hack = FindNodeRef<HackNode>(story, nodeId)) {
        // Without a hack handler the routing stops after the warning and does not fall through to
        // ProcessNode.
        if (HackHandler* hacks = storyPlayer->hackHandler.Get())
            hacks->RunHackNode(std::move(hack));
        else
            LogManager::Warning(LogTag::StoryPlayer, "{}HackHandler未初始化，无法运行破解节点: {}", LOG_PREFIX, nodeId);
        return;
    }
    storyPlayer->ProcessNode(nodeId, true, source);
}

// Plays effect nodes linked directly behind the source, in successor order; it does not follow the
// successors of those effects.
void ChoiceHandler::TriggerLinkedEffects(const NodeRef<BaseNode>& sourceNode,
                                         const std::shared_ptr<StoryData>& currentStoryData) {
    if (!sourceNode || !currentStoryData || sourceNode->nextNodeIds.empty() || currentStoryData->effectNodes.empty())
        return;
    VariableManager* variables = VariableManager::Instance();
    EffectRuntimeManager* effectRuntime = EffectRuntimeManager::Ensure(&Object());
    for (const std::string& id : sourceNode->nextNodeIds) {
        NodeRef<EffectNode> effect = FindNodeRef<EffectNode>(currentStoryData, id);
        // Conditions are tested as each effect's turn comes, after the earlier ones changed the
        // variables. If the first effect raises a variable from 0 to 1, a second one requiring 1
        // passes in the same run.
        if (!effect || !effect->CheckConditions(variables))
            continue;
        if (variables)
            ApplyEffects(effect->effects);
        if (effectRuntime)
            effectRuntime->Play(effect, view);
    }
}

}  // namespace Reelplot
