// The options stage of routing: successor videos first, then the due choices or cards, then single buttons for
// what remains. The buttons' clicks enter the clicked node.

#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/hack_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/jump_manager.h"
#include "player/node_routing_handler.h"
#include "player/probability_choice_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"

namespace Reelplot {

/// The successors sorted by what the options stage does with them.
struct RoutingOptions {
    // Admitted by AdmitChoice, but not yet drawn or checked for being due, so early and timed
    // choices are still among them.
    std::vector<NodeRef<ChoiceNode>> directChoices;
    std::vector<NodeRef<CardNode>> cards;
    // Kept whether or not their conditions hold; PlayEligibleSuccessorVideo checks those.
    std::vector<NodeRef<VideoNode>> directVideos;
    // Already checked: active, not early and with their conditions met, so the first one can be
    // run as it is.
    std::vector<NodeRef<HackNode>> hacks;
};

namespace {

constexpr std::string_view Source = "HandleNonEndpointNode";

// The exception covers only a choice with an empty condition list. An overlay picture that has
// conditions must meet them like any other choice.
bool ChoiceConditionsMet(const ChoiceNode& choice, VariableManager* vm) {
    // An overlay picture without conditions is always on offer.
    return choice.CheckConditions(vm) || (choice.isOverlayImageChoice && choice.conditions.empty());
}

// Decides whether a choice enters the stage at all. Being early or timed does not keep it out
// here; ChoicesDueNow removes those later. `choice` must not be null.
void AdmitChoice(const NodeRef<ChoiceNode>& choice, VariableManager* vm, RoutingOptions& options) {
    const std::string& id = choice->nodeId;
    LogManager::Info(LogTag::StoryPlayer,
                     "[NodeRoutingHandler] ProcessNode 找到选项节点 choiceNodeId={}, showEarly={}, appearTime={}, "
                     "isActive={}",
                     id, FormatBool(choice->showEarly), Engine::FormatFloat(choice->appearTime),
                     FormatBool(choice->isActive));
    if (!choice->isActive) {
        LogManager::Log("[NodeRoutingHandler] ProcessNode 跳过选项（isActive=false） choiceNodeId=" + id,
                        LogTag::StoryPlayer);
        return;
    }
    const bool met = ChoiceConditionsMet(*choice, vm);
    LogManager::Info(
        LogTag::StoryPlayer,
        "[NodeRoutingHandler] ProcessNode 选项条件检测 choiceNodeId={}, conditionsMet={}, hasConditions={}", id,
        FormatBool(met), FormatBool(!choice->conditions.empty()));
    // Tested before showWhenUnavailable, which therefore has no effect on a probability choice:
    // one with failing conditions stays out of the draw, where it could otherwise take the place
    // of an available one.
    if (choice->isProbabilityChoice) {
        if (met) {
            LogManager::Log("[NodeRoutingHandler] ProcessNode 添加概率选项 choiceNodeId=" + id, LogTag::StoryPlayer);
            options.directChoices.push_back(choice);
        }
        return;
    }
    // With failing conditions, a choice marked showWhenUnavailable is admitted and one without the
    // mark is skipped. The conditions matter only for the unmarked ones.
    if (choice->showWhenUnavailable) {
        LogManager::Log("[NodeRoutingHandler] ProcessNode 添加选项（showWhenUnavailable=true） choiceNodeId=" + id,
                        LogTag::StoryPlayer);
        options.directChoices.push_back(choice);
    } else if (met) {
        LogManager::Log("[NodeRoutingHandler] ProcessNode 添加选项（条件满足） choiceNodeId=" + id,
                        LogTag::StoryPlayer);
        options.directChoices.push_back(choice);
    } else {
        LogManager::Log("[NodeRoutingHandler] ProcessNode 跳过选项（条件不满足） choiceNodeId=" + id,
                        LogTag::StoryPlayer);
    }
}

// Splits off the probability choices, has the manager draw among them and appends the drawn ones
// after the plain choices. The order can thus differ from that of the successors: [c1, p1, c2, p2]
// with p2 drawn gives [c1, c2, p2].
std::vector<NodeRef<ChoiceNode>> DrawProbabilityChoices(const std::vector<NodeRef<ChoiceNode>>& direct) {
    std::vector<NodeRef<ChoiceNode>> result;
    std::vector<NodeRef<ChoiceNode>> probability;
    for (const NodeRef<ChoiceNode>& choice : direct)
        (choice->isProbabilityChoice ? probability : result).push_back(choice);
    // Without probability choices the manager is not involved at all.
    if (probability.empty())
        return result;
    ProbabilityChoiceManager* manager = ProbabilityChoiceManager::Instance();
    // The group ids are assigned before the draw and only to the probability choices, so plain
    // choices stay untouched.
    ProbabilityChoiceManager::AssignGroupIds(probability);
    const std::vector<NodeRef<ChoiceNode>> drawn = manager->ProcessProbabilityChoices(probability);
    result.insert(result.end(), drawn.begin(), drawn.end());
    return result;
}

std::string JoinIds(const std::vector<NodeRef<VideoNode>>& nodes) {
    std::vector<std::string> ids;
    for (const NodeRef<VideoNode>& node : nodes)
        ids.push_back(node->nodeId);
    return Engine::Join(ids, ",");
}

/// The drawn choices but those that come early, on a timer, or at the loop point of a loop still playing.
std::vector<NodeRef<ChoiceNode>> ChoicesDueNow(const std::vector<NodeRef<ChoiceNode>>& drawn,
                                               const std::string& currentNodeId, bool loopPlaying) {
    std::vector<NodeRef<ChoiceNode>> due;
    for (const NodeRef<ChoiceNode>& choice : drawn) {
        // The tests run in order and the first that applies keeps the choice back. A choice with
        // appearTime 3.5 is left out even when no loop is playing; one that is not early and has
        // appearTime 0 is due as soon as `loopPlaying` is false.
        if (choice->showEarly) {
            LogManager::Info(LogTag::StoryPlayer,
                             "[NodeRoutingHandler] ProcessNode 跳过提前选项 choiceNodeId={}, showEarly={}",
                             choice->nodeId, FormatBool(choice->showEarly));
        } else if (choice->appearTime > 0) {
            LogManager::Info(LogTag::StoryPlayer,
                             "[NodeRoutingHandler] ProcessNode 跳过计时选项 choiceNodeId={}, appearTime={}",
                             choice->nodeId, Engine::FormatFloat(choice->appearTime));
        } else if (loopPlaying) {
            // A looping node keeps its choices for its loop point.
            LogManager::Info(LogTag::StoryPlayer,
                             "[NodeRoutingHandler] ProcessNode 跳过选项（循环视频还在播放） choiceNodeId={}, "
                             "currentNodeId={}, loop={}",
                             choice->nodeId, currentNodeId, FormatBool(true));
        } else {
            due.push_back(choice);
        }
    }
    return due;
}

}  // namespace

// Goes through the offers in a fixed order of precedence: a successor video, a hack, the due
// choices, the cards, and last the button walk. Each one that applies ends the stage, so at most
// one of them acts. The successors are gathered and drawn beforehand, which means that tasks are
// shown and the draw is made even when a video then plays.
void NodeRoutingHandler::RunOptionsStage(const NodeRef<VideoNode>& node, const Successors& successors,
                                         const std::shared_ptr<StoryData>& story) {
    // The steps below use the view without testing it again, so its absence has to stop the stage
    // here. The exception passes through HandleNonEndpointNode to its caller.
    if (!view)
        throw std::runtime_error("[NodeRoutingHandler] StoryPlayerView为null，无法显示选项");
    view->EnsureChoicesContainerVisible();

    VariableManager* vm = VariableManager::Instance();
    const RoutingOptions options = GatherOptions(successors, story, vm);
    // Looked up anew because the loop flag is to come from the story being routed, not from the
    // reference passed in. If the story does not hold the node, it counts as not looping.
    const VideoNode* ownNode = story->FindNode<VideoNode>(node->nodeId);
    const std::vector<NodeRef<ChoiceNode>> drawn = DrawProbabilityChoices(options.directChoices);
    // A loop holds choices back only while the view is still playing. Once playback has stopped, a
    // looping node offers them like any other.
    const std::vector<NodeRef<ChoiceNode>> choicesToShow =
        ChoicesDueNow(drawn, node->nodeId, view->IsPlaying() && ownNode && ownNode->loop);
    LogManager::Info(LogTag::StoryPlayer,
                     "[NodeRoutingHandler] ProcessNode 检查后续节点类型 currentNodeId={}, directVideoNodes.Count={}, "
                     "directVideoNodeIds=[{}], directChoiceNodes.Count={}, choicesToShow.Count={}",
                     node->nodeId, options.directVideos.size(), JoinIds(options.directVideos),
                     options.directChoices.size(), choicesToShow.size());

    // False means that no video met its conditions, and the stage goes on with the other offers.
    if (!options.directVideos.empty() && PlayEligibleSuccessorVideo(node, options.directVideos, vm))
        return;

    // Only the first hack is run, in successor order; the others are not queued.
    if (!options.hacks.empty() && hackHandler) {
        LogManager::Log("[NodeRoutingHandler] ProcessNode 执行 Hack 节点 hackNodeId=" + options.hacks.front()->nodeId +
                            ", currentNodeId=" + node->nodeId,
                        LogTag::StoryPlayer);
        hackHandler->RunHackNode(options.hacks.front());
        return;
    }

    // Choices that were kept back do not count. If the only successor is a choice with appearTime
    // 5, there is nothing due and the button walk follows.
    const bool optionsDue = !choicesToShow.empty() || !options.cards.empty();
    LogManager::Info(LogTag::StoryPlayer,
                     "[NodeRoutingHandler] ProcessNode 准备显示选项 currentNodeId={}, hasVideoNodesToPlay={}, "
                     "hasNewOptionsToShow={}, choicesToShow.Count={}",
                     node->nodeId, FormatBool(!options.directVideos.empty()), FormatBool(optionsDue),
                     choicesToShow.size());
    if (!optionsDue) {
        RunButtonWalk(node, successors, story);
        return;
    }
    // Cards are shown only when no choice is due: with two due choices and one card, just the
    // choices appear.
    if (choicesToShow.empty()) {
        view->ShowMultipleCardNodes(options.cards);
        return;
    }
    ShowDueChoices(node->nodeId, choicesToShow);
}

/// The successors sorted into videos, admitted choices, cards and hacks; a task node among them shows at once.
RoutingOptions NodeRoutingHandler::GatherOptions(const Successors& successors, const std::shared_ptr<StoryData>& story,
                                                 VariableManager* vm) {
    // Sorts by the kind under which the story holds an id. Ids of no kind tested here, such as
    // jumps, are left out of the result; RunButtonWalk meets them again because it reads the
    // successor list itself.
    RoutingOptions options;
    for (const std::string& id : successors) {
        if (story->FindNode<BGMNode>(id))
            continue;
        if (NodeRef<TaskNode> task = FindNodeRef<TaskNode>(story, id)) {
            ShowTaskNode(std::move(task));
        } else if (NodeRef<VideoNode> video = FindNodeRef<VideoNode>(story, id)) {
            options.directVideos.push_back(std::move(video));
        } else if (NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(story, id)) {
            AdmitChoice(choice, vm, options);
        } else if (NodeRef<CardNode> card = FindNodeRef<CardNode>(story, id)) {
            if (!card->showEarly && card->isActive)
                options.cards.push_back(std::move(card));
        }
        // The conditions are checked here because RunOptionsStage hands the first gathered hack to
        // the handler without a further test.
        if (NodeRef<HackNode> hack = FindNodeRef<HackNode>(story, id);
            hack && !hack->showEarly && hack->isActive && hack->CheckConditions(vm))
            options.hacks.push_back(std::move(hack));
    }
    return options;
}

/// Plays one of the successor videos whose conditions hold, drawn by weight; false when none holds.
bool NodeRoutingHandler::PlayEligibleSuccessorVideo(const NodeRef<VideoNode>& node,
                                                    const std::vector<NodeRef<VideoNode>>& videos,
                                                    VariableManager* vm) {
    // After a jump, or with an interactive successor waiting, RouteToSuccessorVideo was bypassed,
    // and this is the first time that the videos are judged. Otherwise they have already failed
    // there and are judged once more.
    std::vector<NodeRef<VideoNode>> eligible;
    for (const NodeRef<VideoNode>& video : videos) {
        const bool met = video->CheckConditions(vm);
        LogManager::Info(LogTag::StoryPlayer,
                         "[NodeRoutingHandler] ProcessNode 检查视频节点条件 videoNodeId={}, conditionsMet={}, "
                         "conditionsCount={}",
                         video->nodeId, FormatBool(met), video->conditions.size());
        if (met)
            eligible.push_back(video);
    }
    LogManager::Info(LogTag::StoryPlayer,
                     "[NodeRoutingHandler] ProcessNode 符合条件的视频节点 eligibleVideoNodes.Count={}, "
                     "eligibleVideoNodeIds=[{}]",
                     eligible.size(), JoinIds(eligible));
    if (eligible.empty()) {
        LogManager::Warning(LogTag::StoryPlayer,
                            "[NodeRoutingHandler] ProcessNode 没有找到符合条件的视频节点，directVideoNodes.Count={}, "
                            "eligibleVideoNodes.Count={}",
                            videos.size(), eligible.size());
        return false;
    }
    // Drawn without the helper's own logging, as the lines around this call report the candidates
    // and the result. `eligible` is not empty here.
    const NodeRef<VideoNode> chosen = DrawSuccessorVideo(eligible, *node, false);
    LogManager::Log("[NodeRoutingHandler] ProcessNode 优先播放后续视频节点 videoNodeId=" + chosen->nodeId +
                        ", currentNodeId=" + node->nodeId,
                    LogTag::StoryPlayer);
    // A checkpoint needs no player here, since its request goes over the event bus.
    if (chosen->IsCheckpoint()) {
        StoryPlayerEventBus::PublishCheckpointNodeRequested(chosen, node);
    } else if (storyPlayer) {
        LogManager::Log("[NodeRoutingHandler] ProcessNode 调用storyPlayer.ProcessNode(" + chosen->nodeId + ")",
                        LogTag::StoryPlayer);
        storyPlayer->ProcessNode(chosen->nodeId, true, std::string(Source));
    } else {
        LogManager::LogError("[NodeRoutingHandler] ProcessNode storyPlayer为null，无法播放视频节点 " + chosen->nodeId,
                             LogTag::StoryPlayer);
    }
    return true;
}

// Needs a view, which RunOptionsStage has made sure of, and is called with at least one choice.
void NodeRoutingHandler::ShowDueChoices(const std::string& currentNodeId,
                                        const std::vector<NodeRef<ChoiceNode>>& choicesToShow) {
    LogManager::Log(
        [&] {
            std::vector<std::string> parts;
            for (const NodeRef<ChoiceNode>& choice : choicesToShow)
                parts.push_back(choice->nodeId + "(showEarly=" + FormatBool(choice->showEarly) +
                                ",appearTime=" + Engine::FormatFloat(choice->appearTime) + ")");
            return "[NodeRoutingHandler] ProcessNode 显示选项 choiceIds=" + Engine::Join(parts, ",") +
                   ", currentNodeId=" + currentNodeId;
        },
        LogTag::StoryPlayer);
    view->ShowChoices(choicesToShow, currentNodeId);
    // Each shown choice is also noted in the choice handler's set of displayed choices.
    // RunButtonWalk does the same for the choices it shows, so both paths must keep that set in
    // step with the screen.
    if (choiceHandler)
        for (const NodeRef<ChoiceNode>& choice : choicesToShow)
            choiceHandler->displayedChoiceNodes.insert(choice->nodeId);
}

// Goes through all successors in order and may put up several buttons, unless a jump starts on the
// way, which ends the walk at once. With [v1, j1, v2], v1 can get its button, and if j1 then
// starts its jump, v2 gets none.
void NodeRoutingHandler::RunButtonWalk(const NodeRef<VideoNode>& node, const Successors& successors,
                                       const std::shared_ptr<StoryData>& story) {
    VariableManager* vm = VariableManager::Instance();
    // The clicks keep this call's ended node and story.
    Handle<NodeRoutingHandler> self(this);
    // The click may come long after this call, when the handler may be gone, hence the test of
    // `self`. The captured copies of `node` and `story` keep the ended node and its document
    // usable until then.
    auto onVideoClick = [self, node, story](const std::string& id) {
        if (!self)
            return;
        // Looked up at the time of the click, because a checkpoint has to go through the request
        // with the ended node as its source. The conditions are not checked again.
        NodeRef<VideoNode> video = FindNodeRef<VideoNode>(story, id);
        if (video && video->IsCheckpoint())
            StoryPlayerEventBus::PublishCheckpointNodeRequested(video, node);
        else if (self->storyPlayer)
            self->storyPlayer->ProcessNode(id, true, std::string(Source));
    };
    // Has no checkpoint case: videos get the other handler, and only ids that match no kind tested
    // in the walk come here.
    auto onContinueClick = [self](const std::string& id) {
        if (self && self->storyPlayer)
            self->storyPlayer->ProcessNode(id, true, std::string(Source));
    };

    for (const std::string& id : successors) {
        if (story->FindNode<BGMNode>(id))
            continue;
        // Decided from the form of the id alone, before the lookup by node, so the story need not
        // hold a jump node under this id.
        if (JumpNode::IsJumpNode(id)) {
            if (FollowLegacyJumpButton(id, story))
                return;
            continue;
        }
        if (const JumpNode* jump = story->FindNode<JumpNode>(id)) {
            // A copy is passed, so the jump's strings stay valid even if following it replaces the
            // contents of the document.
            if (FollowJumpNodeButton(id, JumpNode(*jump), story))
                return;
            continue;
        }
        if (NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(story, id)) {
            const bool offered = choice->isActive && (ChoiceConditionsMet(*choice, vm) || choice->showWhenUnavailable);
            if (offered && view) {
                // The choice is shown under the player's current node id, not the id of the ended
                // node. Without a player the owner is an empty string.
                const std::string owner = storyPlayer ? storyPlayer->currentNodeId : std::string();
                view->ShowChoices(std::vector<NodeRef<ChoiceNode>>{choice}, owner);
                if (choiceHandler)
                    choiceHandler->displayedChoiceNodes.insert(choice->nodeId);
            }
            continue;
        }
        // GatherOptions has already shown the tasks. Any cards met here are early or inactive
        // ones, as a gathered card would have kept the stage from reaching this walk.
        if (story->FindNode<TaskNode>(id) || story->FindNode<CardNode>(id))
            continue;
        if (NodeRef<VideoNode> video = FindNodeRef<VideoNode>(story, id)) {
            // RunOptionsStage has just found no successor video whose conditions hold, so as a
            // rule only videos marked showWhenUnavailable get a button here, with `met` passed as
            // false. The others get none.
            const bool met = video->CheckConditions(vm);
            if (met || video->showWhenUnavailable)
                view->ShowVideoButton(*video, id, met, onVideoClick);
            continue;
        }
        // What remains is of no kind handled above, a hack that was not run for instance, and gets
        // a plain button that enters it by id.
        view->ShowContinueButton(id, onContinueClick);
    }
    // Clearing the mark lets the node take the automatic steps again the next time it ends. This
    // comes last and is not reached when a jump has ended the walk.
    if (jumpHandler && jumpManager && jumpManager->IsJumpedToNode(node->nodeId))
        jumpManager->ClearJumpedToNode(node->nodeId);
}

// Follows a jump known only by its id. True ends the button walk; false lets it go on to the next
// successor, so a failed jump does not keep the remaining buttons away.
bool NodeRoutingHandler::FollowLegacyJumpButton(const std::string& id, const std::shared_ptr<StoryData>& story) {
    if (!jumpHandler) {
        LogManager::LogError("[CrossChapter] JumpHandler为null 无法处理跳转节点 nextNodeId=" + id, LogTag::StoryPlayer);
        return false;
    }
    // An id from which no jump point can be taken yields an empty string, and the search below
    // goes on with that.
    const std::string jumpPointId = JumpNode::ExtractJumpPointId(id).value_or("");
    const std::string resolved = jumpHandler->ProcessJumpLogic(id);
    std::string targetChapterId;
    // The id itself carries no chapter, so it is taken from the first jump node whose generated id
    // equals this one. Without such a node the chapter stays empty.
    for (const JumpNode& jump : story->jumpNodes)
        if (JumpNode::CreateJumpNodeId(jump.jumpPointId) == id) {
            targetChapterId = jump.targetChapterId;
            break;
        }
    // The handler returned nothing or the id it was given, so the jump point is not resolved in
    // this chapter and is looked for in others.
    if (resolved.empty() || resolved == id) {
        if (TryJumpToJumpPointCrossChapter(jumpPointId, true, targetChapterId))
            return true;
        LogManager::LogError("[CrossChapter] 传统跳转 跨章节失败 nextNodeId=" + id + " jumpPointId=" + jumpPointId,
                             LogTag::StoryPlayer);
        return false;
    }
    // Only a video of this story is played directly. An id that resolved to anything else falls
    // through to the cross-chapter attempt below.
    if (story->FindNode<VideoNode>(resolved)) {
        LogManager::Log("[NodeRoutingHandler] 跳转点 " + jumpPointId + " 在当前章节找到，目标节点: " + resolved,
                        LogTag::StoryPlayer);
        ProcessThroughPlayer(resolved);
        return true;
    }
    if (TryJumpToJumpPointCrossChapter(jumpPointId, true, targetChapterId))
        return true;
    LogManager::LogError("[NodeRoutingHandler] 跳转节点 " + id + " 的跳转点 " + jumpPointId + " 跨章节跳转失败",
                         LogTag::StoryPlayer);
    return false;
}

// The counterpart of FollowLegacyJumpButton for an id that the story holds as a jump node, with
// the same meaning of true and false. The jump brings its own jump point and chapter, so neither
// has to be derived from the id.
bool NodeRoutingHandler::FollowJumpNodeButton(const std::string& id, const JumpNode& jump,
                                              const std::shared_ptr<StoryData>& story) {
    // A named chapter takes precedence over any match in this one, and this path works without a
    // jump handler.
    if (!jump.targetChapterId.empty())
        return TryJumpToJumpPointCrossChapter(jump.jumpPointId, true, jump.targetChapterId);
    if (!jumpHandler) {
        LogManager::LogError("[CrossChapter] JumpHandler为null nextNodeId=" + id, LogTag::StoryPlayer);
        return false;
    }
    // The handler works on generated jump ids, which can differ from the node's own id in the
    // successor list. The comparison below must therefore use `jumpId`, not `id`.
    const std::string jumpId = JumpNode::CreateJumpNodeId(jump.jumpPointId);
    const std::string resolved = jumpHandler->ProcessJumpLogic(jumpId);
    if (resolved.empty() || resolved == jumpId) {
        if (TryJumpToJumpPointCrossChapter(jump.jumpPointId, true, jump.targetChapterId))
            return true;
        LogManager::LogError("[CrossChapter] 跨章节失败 nextNodeId=" + id, LogTag::StoryPlayer);
        return false;
    }
    if (story->FindNode<VideoNode>(resolved)) {
        ProcessThroughPlayer(resolved);
        return true;
    }
    if (TryJumpToJumpPointCrossChapter(jump.jumpPointId, true, jump.targetChapterId))
        return true;
    LogManager::LogError("[CrossChapter] 跨章节失败 nextNodeId=" + id + " jumpPointId=" + jump.jumpPointId,
                         LogTag::StoryPlayer);
    return false;
}

}  // namespace Reelplot
