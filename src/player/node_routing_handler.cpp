/*
 * Takes a video node that has ended and finds what follows it. The story document and the filtered
 * successor list are fetched once and handed down through the steps, so they all read the same
 * data. Playing a successor video, entering a non-video successor and falling back to a default
 * video are tried in that order, and the first step that returns true ends the routing. The first
 * of them also sorts out the non-video ids that the second one works on. When none hands the story
 * on, or when they are bypassed, the options stage takes over.
 */
#include "player/node_routing_handler.h"

#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "player/handlers/bgm_handler.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/hack_handler.h"
#include "player/handlers/jump_handler.h"
#include "player/jump_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "story/variable_manager.h"

namespace Reelplot {

namespace {

constexpr std::string_view Source = "HandleNonEndpointNode";

std::string JoinIds(const std::vector<std::string>& ids) {
    return Engine::Join(ids, ", ");
}

template <class Node>
const Node* Find(const StoryData& story, const std::string& id) {
    return story.FindNode<Node>(id);
}

// The three small tests below answer false for an id of another kind or one the story does not
// hold, so they can be asked of any successor.
bool IsMusic(const StoryData& story, const std::string& id) {
    return Find<BGMNode>(story, id) != nullptr;
}

bool IsEarlyChoice(const StoryData& story, const std::string& id) {
    const ChoiceNode* choice = Find<ChoiceNode>(story, id);
    return choice && choice->showEarly;
}

bool IsEarlyCard(const StoryData& story, const std::string& id) {
    const CardNode* card = Find<CardNode>(story, id);
    return card && card->showEarly;
}

/// A choice, card or hack successor that may not be entered now: entering it would grant an unchosen choice or
/// count a card or hack as missing, so routing passes over it.
bool IsBlockedInteractive(const StoryData& story, const std::string& id, VariableManager* vm) {
    // Choices and cards are judged by their conditions alone, while a hack must be active as well.
    // An id of none of these kinds, such as a jump, is not blocked.
    if (const ChoiceNode* choice = Find<ChoiceNode>(story, id))
        return !choice->CheckConditions(vm);
    if (const CardNode* card = Find<CardNode>(story, id))
        return !card->CheckConditions(vm);
    if (const HackNode* hack = Find<HackNode>(story, id))
        return !hack->isActive || !hack->CheckConditions(vm);
    return false;
}

}  // namespace

// The handles may be null: the routing steps test each one before use and pass over the work that
// needs it.
void NodeRoutingHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                                    Handle<StoryPlayer> playerRef, Handle<ChoiceHandler> choiceHdlr,
                                    Handle<CardHandler> cardHdlr, Handle<HackHandler> hackHdlr,
                                    Handle<BGMHandler> bgmHdlr, Handle<JumpHandler> jumpHdlr,
                                    Handle<JumpManager> jumpMgr) {
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
    storyPlayer = std::move(playerRef);
    choiceHandler = std::move(choiceHdlr);
    cardHandler = std::move(cardHdlr);
    hackHandler = std::move(hackHdlr);
    bgmHandler = std::move(bgmHdlr);
    jumpHandler = std::move(jumpHdlr);
    jumpManager = std::move(jumpMgr);
}

void NodeRoutingHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &NodeRoutingHandler::EndLinkedEffectsVisit);
}

void NodeRoutingHandler::UnsubscribeEvents() {
    // Must name the same object and method as the Add in SubscribeEvents, or the subscription
    // would stay in place.
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &NodeRoutingHandler::EndLinkedEffectsVisit);
}

void NodeRoutingHandler::EndLinkedEffectsVisit(NodeRef<VideoNode>) {
    linkedEffectsVisitNodeId.reset();
}

std::shared_ptr<StoryData> NodeRoutingHandler::CurrentStory() const {
    // Returned as a shared pointer, so a routing run keeps its document alive even if the player
    // switches to another one meanwhile.
    if (storyPlayer && storyPlayer->storyData)
        return storyPlayer->storyData;
    return storyData;
}

void NodeRoutingHandler::ProcessThroughPlayer(const std::string& nodeId) {
    if (storyPlayer)
        storyPlayer->ProcessNode(nodeId, true, std::string(Source));
}

// The checkpoint request takes the place of ProcessNode, it does not come before it. The source
// goes along so that the receiver knows which node was left. `chosen` must not be null.
void NodeRoutingHandler::PlayChosenVideo(const NodeRef<VideoNode>& chosen, const NodeRef<VideoNode>& source) {
    if (chosen->IsCheckpoint()) {
        StoryPlayerEventBus::PublishCheckpointNodeRequested(chosen, source);
        return;
    }
    ProcessThroughPlayer(chosen->nodeId);
}

void NodeRoutingHandler::ShowTaskNode(NodeRef<TaskNode> node) {
    if (storyPlayer)
        storyPlayer->ShowTaskNode(std::move(node));
}

void NodeRoutingHandler::HandleNonEndpointNode(NodeRef<VideoNode> node) {
    if (!node) {
        LogManager::LogError("[NodeRoutingHandler] node为null，无法处理", LogTag::StoryPlayer);
        return;
    }
    // A lock-cracking game opened early closes with the clip that opened it.
    if (hackHandler)
        hackHandler->TryCloseHackIfOpenForVideoNode(node);
    // Fetched once, before the effects run. The linked effects are triggered even with a null
    // story; everything after them needs a document.
    const std::shared_ptr<StoryData> story = CurrentStory();
    TriggerLinkedEffects(node.get(), story);
    if (!story)
        return;

    const Successors successors = FilterSuccessors(*node, *story);
    // A node whose successors are all effect nodes ends here, without reaching the options stage.
    if (successors.empty())
        return;
    PlaySuccessorMusic(successors, story);

    // A node that was reached by a jump skips the automatic steps and goes straight to the options
    // stage. RunButtonWalk clears the mark at its end.
    const bool reachedByJump = jumpHandler && jumpManager && jumpManager->IsJumpedToNode(node->nodeId);
    if (!reachedByJump && !HasInteractiveSuccessor(successors, story)) {
        // Filled by RouteToSuccessorVideo and read by the next step, so the two must stay in this
        // order.
        Successors nonVideo;
        if (RouteToSuccessorVideo(node, successors, story, nonVideo))
            return;
        if (!nonVideo.empty() && RouteToNonVideoSuccessor(nonVideo, story))
            return;
        if (RouteToDefaultFallback(node, successors, story))
            return;
    }
    // Reached by a jump, with an interactive successor waiting, or after all three steps above
    // have declined.
    RunOptionsStage(node, successors, story);
}

// Drops the effect nodes, which TriggerLinkedEffects deals with, and keeps the rest in order,
// since later steps take the first fitting id. With e1 an effect, [e1, v1, c1] becomes [v1, c1].
// Ids the story does not know stay in the list.
NodeRoutingHandler::Successors NodeRoutingHandler::FilterSuccessors(const VideoNode& node,
                                                                    const StoryData& story) const {
    Successors filtered;
    for (const std::string& id : node.nextNodeIds)
        if (!Find<EffectNode>(story, id))
            filtered.push_back(id);
    LogManager::Log(
        [&] {
            return "[流程追踪] 路由候选初始化 父节点(刚结束推进的节点)=" + node.nodeId + ", rawNext=[" +
                   JoinIds(node.nextNodeIds) + "], filteredNext=[" + JoinIds(filtered) + "]";
        },
        LogTag::StoryPlayer);
    return filtered;
}

// The music id is not removed from the list after it has been played, which is why the later loops
// skip music ids themselves.
void NodeRoutingHandler::PlaySuccessorMusic(const Successors& successors, const std::shared_ptr<StoryData>& story) {
    // Only the first music successor counts.
    for (const std::string& id : successors) {
        if (NodeRef<BGMNode> music = FindNodeRef<BGMNode>(story, id)) {
            if (bgmHandler)
                bgmHandler->PlayBGMNode(std::move(music));
            break;
        }
    }
}

// Tells whether a choice or card should hold back the automatic steps. It must be active, not
// early, and either meet its conditions or be marked to show when unavailable: an active choice
// with failing conditions and showWhenUnavailable still gives true. Hacks and tasks do not count.
// A true result shows nothing by itself, as the options stage still tries the successor videos
// first.
bool NodeRoutingHandler::HasInteractiveSuccessor(const Successors& successors,
                                                 const std::shared_ptr<StoryData>& story) const {
    VariableManager* vm = VariableManager::Instance();
    for (const std::string& id : successors) {
        if (IsMusic(*story, id) || Find<VideoNode>(*story, id))
            continue;
        if (const ChoiceNode* choice = Find<ChoiceNode>(*story, id)) {
            if (choice->isActive && !choice->showEarly && (choice->CheckConditions(vm) || choice->showWhenUnavailable))
                return true;
        }
        if (const CardNode* card = Find<CardNode>(*story, id))
            if (card->isActive && !card->showEarly && (card->CheckConditions(vm) || card->showWhenUnavailable))
                return true;
    }
    return false;
}

// Sorts each successor into one of three outcomes: skipped, kept in `nonVideo`, or judged as a
// video. For ended node a with [a, m1, v1, t1], where m1 is music, v1 fails its conditions and t1
// is a task, a and m1 are skipped, v1 is dropped, `nonVideo` becomes [t1] and the result is false.
bool NodeRoutingHandler::RouteToSuccessorVideo(const NodeRef<VideoNode>& node, const Successors& successors,
                                               const std::shared_ptr<StoryData>& story, Successors& nonVideo) {
    VariableManager* vm = VariableManager::Instance();
    std::vector<NodeRef<VideoNode>> eligible;
    for (const std::string& id : successors) {
        std::string_view reason;
        // The node's own id is tested first, so that a self-loop is logged as a warning whatever
        // else applies to it. An empty reason means that the id remains a candidate.
        if (id == node->nodeId)
            reason = ", reason=selfLoop后继与父节点同id";
        else if (IsMusic(*story, id))
            reason = ", reason=BGM";
        else if (IsEarlyChoice(*story, id))
            reason = ", reason=showEarlyChoice";
        else if (IsEarlyCard(*story, id))
            reason = ", reason=showEarlyCard";
        if (!reason.empty()) {
            const std::string line = "[流程追踪] 视频候选跳过 nodeId=" + id + std::string(reason);
            if (id == node->nodeId)
                LogManager::LogWarning(line, LogTag::StoryPlayer);
            else
                LogManager::Log(line, LogTag::StoryPlayer);
            continue;
        }
        NodeRef<VideoNode> video = FindNodeRef<VideoNode>(story, id);
        if (!video) {
            LogManager::Log("[流程追踪] 非视频候选保留 nodeId=" + id, LogTag::StoryPlayer);
            // Ids unknown to the story land here too, since the test is only that no video was
            // found.
            nonVideo.push_back(id);
            continue;
        }
        const bool met = video->CheckConditions(vm);
        LogManager::Info(LogTag::StoryPlayer,
                         "[流程追踪] 视频候选判定 父={} → 后继候选={}, nodeName={}, conditionsMet={}, details={}",
                         node->nodeId, id, video->nodeName.value_or(""), FormatBool(met),
                         BuildVideoNodeConditionTrace(video.get(), vm));
        if (met)
            eligible.push_back(std::move(video));
    }
    if (eligible.empty())
        return false;
    // At least one video is eligible at this point, so there is something to draw from.
    PlayChosenVideo(DrawSuccessorVideo(eligible, *node, true), node);
    return true;
}

// Shows every task, then lets the first other successor that is not blocked decide. With [t1, h1,
// j1] and h1 inactive, t1 is shown, h1 is passed over and j1 is followed as a jump. Tasks alone
// never stop the routing: the result is then false.
bool NodeRoutingHandler::RouteToNonVideoSuccessor(const Successors& nonVideo, const std::shared_ptr<StoryData>& story) {
    VariableManager* vm = VariableManager::Instance();
    for (const std::string& id : nonVideo)
        if (NodeRef<TaskNode> task = FindNodeRef<TaskNode>(story, id))
            ShowTaskNode(std::move(task));

    const std::string* first = nullptr;
    for (const std::string& id : nonVideo) {
        if (Find<TaskNode>(*story, id))
            continue;
        if (IsBlockedInteractive(*story, id, vm)) {
            LogManager::Log("[流程追踪] 非视频候选跳过 nodeId=" + id + ", reason=conditionsFailed",
                            LogTag::StoryPlayer);
            continue;
        }
        first = &id;
        break;
    }
    if (!first)
        return false;

    const JumpNode* jump = Find<JumpNode>(*story, *first);
    if (!jump) {
        // A hack whose conditions hold is the lock-cracking handler's; without it the hack is entered as a node.
        if (NodeRef<HackNode> hack = FindNodeRef<HackNode>(story, *first);
            hack && hackHandler && hack->isActive && hack->CheckConditions(VariableManager::Instance())) {
            hackHandler->RunHackNode(std::move(hack));
            return true;
        }
        // Whatever is neither a jump nor a runnable hack is entered by id, a choice or card
        // included.
        if (storyPlayer)
            storyPlayer->PlayNode(*first, true);
        return true;
    }
    // A jump that names its chapter goes there directly, without asking the jump handler to
    // resolve it in this one.
    if (!jump->targetChapterId.empty()) {
        TryJumpToJumpPointCrossChapter(jump->jumpPointId, true, jump->targetChapterId);
        return true;
    }
    return RouteToSameChapterJump(*first, *jump, story);
}

// RouteToNonVideoSuccessor comes here only for a jump without a target chapter. The jump handler
// is asked first, and the cross-chapter search follows when its answer is no video of this story.
bool NodeRoutingHandler::RouteToSameChapterJump(const std::string& nextId, const JumpNode& jump,
                                                const std::shared_ptr<StoryData>& story) {
    if (!jumpHandler)
        return false;
    // Copies: the cross-chapter path may replace the document that holds the jump node.
    const std::string jumpPointId = jump.jumpPointId;
    const std::string targetChapterId = jump.targetChapterId;
    const std::string jumpId = JumpNode::CreateJumpNodeId(jumpPointId);
    const std::string resolved = jumpHandler->ProcessJumpLogic(jumpId);
    // An empty answer, or the same id handed back, means that the jump was not resolved in this
    // chapter.
    if (!resolved.empty() && resolved != jumpId) {
        if (Find<VideoNode>(*story, resolved)) {
            ProcessThroughPlayer(resolved);
            return true;
        }
        if (TryJumpToJumpPointCrossChapter(jumpPointId, true, targetChapterId))
            return true;
        LogManager::LogError("[CrossChapter] 跨章节失败 nextId=" + nextId + " jumpPointId=" + jumpPointId,
                             LogTag::StoryPlayer);
        return false;
    }
    return TryJumpToJumpPointCrossChapter(jumpPointId, true, targetChapterId);
}

// Looks at one id only, the first that is neither music nor an early choice or card, and gives up
// if that is not a video whose conditions hold. With [m1, v2, v3] and v2 failing, v3 is not tried.
// Unlike RouteToSuccessorVideo it does not leave out the node's own id, so a node a with
// successors [m1, a] is processed again here when its conditions hold.
bool NodeRoutingHandler::RouteToDefaultFallback(const NodeRef<VideoNode>& node, const Successors& successors,
                                                const std::shared_ptr<StoryData>& story) {
    const std::string* fallback = nullptr;
    for (const std::string& id : successors)
        if (!IsMusic(*story, id) && !IsEarlyChoice(*story, id) && !IsEarlyCard(*story, id)) {
            fallback = &id;
            break;
        }
    if (!fallback || fallback->empty())
        return false;
    NodeRef<VideoNode> video = FindNodeRef<VideoNode>(story, *fallback);
    if (!video)
        return false;

    VariableManager* vm = VariableManager::Instance();
    const bool met = video->CheckConditions(vm);
    LogManager::Info(LogTag::StoryPlayer,
                     "[流程追踪] 默认后备节点判定 父={} → 后备候选={}, nodeName={}, conditionsMet={}, details={}",
                     node->nodeId, *fallback, video->nodeName.value_or(""), FormatBool(met),
                     BuildVideoNodeConditionTrace(video.get(), vm));
    if (!met)
        return false;
    // The same split as in PlayChosenVideo: a checkpoint is requested over the event bus and is
    // not processed directly.
    if (video->IsCheckpoint()) {
        StoryPlayerEventBus::PublishCheckpointNodeRequested(video, node);
        return true;
    }
    LogManager::Log("[NodeRoutingHandler] ⚠ 使用默认后备节点，调用 ProcessNode，节点ID: " + *fallback +
                        " (原节点: " + node->nodeId + ")",
                    LogTag::StoryPlayer);
    ProcessThroughPlayer(*fallback);
    LogManager::Log("[NodeRoutingHandler] ========== HandleNonEndpointNode 结束（默认后备节点） ==========",
                    LogTag::StoryPlayer);
    return true;
}

}  // namespace Reelplot
