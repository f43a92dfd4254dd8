/*
 * Moves the story from one node to the next. ProcessNextNode handles the end of a node: it passes
 * a series of guards (video still playing, stale request, node already in process, variables not
 * ready, dialogue still typing) before ProcessEndedNode sorts the node into dead point, endpoint
 * or ordinary routing. ProcessNode handles entry: it clears what the last node left, then
 * DispatchNode picks the branch for the node's kind. Both halves set isProcessingNode, but only
 * ProcessNextNode refuses to run while it is set. Initialize must supply the handlers before
 * either half can do its full work.
 */
#include "player/node_processing_handler.h"

#include "engine/base/stack_trace.h"
#include "engine/json/json_record.h"
#include "engine/platform/clock.h"
#include "engine/text/number_format.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/log_manager.h"
#include "player/analytics_timestamp.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/effect_runtime_manager.h"
#include "player/handlers/jump_handler.h"
#include "player/handlers/random_time_handler.h"
#include "player/node_routing_handler.h"
#include "player/story_data_handler.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/dialog_popup.h"
#include "player/view/story_player_view.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/memory_manager.h"
#include "story/jump_node.h"
#include "story/variable_manager.h"

#include <chrono>
#include <exception>

namespace Reelplot {

namespace {

constexpr const char* Prefix = "[NodeProcessingHandler] ";

/// Clears a flag however the scope ends.
class ClearOnExit {
public:
    // Holds a reference, so the flag must outlive this object.
    explicit ClearOnExit(bool& flag) : flag(flag) {}
    ~ClearOnExit() { flag = false; }
    // A copy would clear the flag when it died, perhaps while the original scope was still
    // running.
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    bool& flag;
};

// There is no default label, so a compiler can warn when an enumerator is added without a name
// here. A value outside the enumerators falls through to "Unknown".
const char* EffectOperationName(VariableEffectOperation operation) {
    switch (operation) {
    case VariableEffectOperation::Set: return "Set";
    case VariableEffectOperation::Add: return "Add";
    case VariableEffectOperation::Subtract: return "Subtract";
    case VariableEffectOperation::Multiply: return "Multiply";
    case VariableEffectOperation::Divide: return "Divide";
    }
    return "Unknown";
}

// An expression is shown only when it is both switched on and non-empty; otherwise the plain value
// is. An Add on "hp" with value "5" gives "hp Add 5", and with the expression "a+1" in use it
// gives "hp Add a+1".
std::string EffectForLog(const VariableEffect& effect) {
    const std::string& term = effect.useExpression && !effect.expression.empty() ? effect.expression : effect.value;
    return effect.variableName + " " + EffectOperationName(effect.operation) + " " + term;
}

template <class Item, class Format>
std::string JoinForLog(const std::vector<Item>& items, Format format) {
    std::string joined;
    for (const Item& item : items) {
        // The separator depends on the text so far, not on the position: "a" and "b" give "a; b",
        // while an empty first item leaves no leading separator.
        if (!joined.empty())
            joined += "; ";
        joined += format(item);
    }
    return joined;
}

}  // namespace

// The handles are stored without being checked. The methods below test each handler where they use
// it, so a missing one costs its own feature and not the whole flow.
void NodeProcessingHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                                       Handle<StoryPlayer> player, Handle<VariableEffectHandler> variableEffect,
                                       Handle<DialogHandler> dialog, Handle<ChoiceHandler> choice,
                                       Handle<CardHandler> card, Handle<BGMHandler> bgm, Handle<DeathHandler> death,
                                       Handle<CheckpointHandler> checkpoint, Handle<JumpHandler> jump,
                                       Handle<RandomTimeHandler> randomTime, Handle<ImageNodeHandler> imageNode,
                                       Handle<ProductShowcaseHandler> productShowcase,
                                       Handle<NodeRoutingHandler> nodeRouting) {
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
    storyPlayer = std::move(player);
    variableEffectHandler = std::move(variableEffect);
    dialogHandler = std::move(dialog);
    choiceHandler = std::move(choice);
    cardHandler = std::move(card);
    bgmHandler = std::move(bgm);
    deathHandler = std::move(death);
    checkpointHandler = std::move(checkpoint);
    jumpHandler = std::move(jump);
    randomTimeHandler = std::move(randomTime);
    imageNodeHandler = std::move(imageNode);
    productShowcaseHandler = std::move(productShowcase);
    nodeRoutingHandler = std::move(nodeRouting);
}

void NodeProcessingHandler::SubscribeEvents() {
    StoryPlayerEventBus::OnProcessNextNodeRequested().Add(this, &NodeProcessingHandler::OnProcessNextNodeRequested);
}

// Must name the same object and method as SubscribeEvents, since that pair is what identifies the
// subscription.
void NodeProcessingHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnProcessNextNodeRequested().Remove(this, &NodeProcessingHandler::OnProcessNextNodeRequested);
}

void NodeProcessingHandler::OnProcessNextNodeRequested(NodeRef<VideoNode> node) {
    // Requests from the bus never force an advance, so a video that is still playing and does not
    // loop will hold them back.
    ProcessNextNode(std::move(node), false, "EventBus.OnProcessNextNodeRequested");
}

// The player's document comes before the one given to Initialize, so the lookups follow the player
// when it changes documents. The shared pointer returned keeps the document alive while a caller
// uses raw node pointers into it.
std::shared_ptr<StoryData> NodeProcessingHandler::CurrentDocument() const {
    if (storyPlayer && storyPlayer->storyData)
        return storyPlayer->storyData;
    return storyData;
}

std::string NodeProcessingHandler::BuildProcessNodeCallerTrace() {
    // Callers label themselves; a request without a label has no known caller.
    return "unknown";
}

void NodeProcessingHandler::EnsureVariableListInitialized() {
    VariableManager* variables = VariableManager::Instance();
    const std::shared_ptr<StoryData> document = CurrentDocument();
    // A list that already has entries is left alone, which makes repeated calls cheap and keeps
    // them from resetting values the story has changed.
    if (!variables || !variables->GetVariableDataList().empty() || !document)
        return;
    // Works on a copy, so the document's own definitions are not what is handed to the variable
    // manager.
    std::vector<VariableData> definitions = document->variables;
    if (definitions.empty())
        LogManager::Log("当前没有变量！", LogTag::StoryPlayer);
    variables->InitializeVariables(definitions);
}

void NodeProcessingHandler::HandleDeadpoint() {
    if (DeathHandler* death = deathHandler.Get())
        death->HandleDeadpoint();
    else
        LogManager::LogError("【NodeProcessingHandler】DeathHandler未初始化，无法处理死亡点", LogTag::StoryPlayer);
}

void NodeProcessingHandler::HandleEndpointNode(NodeRef<VideoNode> node) {
    LogManager::Log(std::string("【NodeProcessingHandler】开始处理终点节点: ") + (node ? node->nodeId : "null"),
                    LogTag::StoryPlayer);
    if (!node) {
        LogManager::LogError("【NodeProcessingHandler】节点为null，无法处理终点节点", LogTag::StoryPlayer);
        return;
    }
    if (storyPlayer)
        storyPlayer->HandleEndpointNode(std::move(node));
    else
        LogManager::LogError("【NodeProcessingHandler】StoryPlayer未初始化，无法处理终点节点", LogTag::StoryPlayer);
}

// ---- The end of a node ----

void NodeProcessingHandler::ProcessNextNode(NodeRef<VideoNode> currentNode, bool forceAdvance,
                                            const std::string& source) {
    // The guards run from the outside in, and one that holds the request ends the call. The first
    // three tests leave isProcessingNode untouched, so a rejected request cannot disturb a node
    // that is being handled.
    if (PlayingGuardHolds(currentNode, forceAdvance, source))
        return;
    if (IsStaleRequest(currentNode) || isProcessingNode)
        return;
    EnsureVariableListInitialized();
    if (VariableGateHolds(currentNode, forceAdvance, source))
        return;

    // The bypass is good for one pass through the gate; the next request is tested again.
    bypassVariableReadyGateOnce = false;
    isProcessingNode = true;
    EnsureVariableListInitialized();
    // The flag is reset by hand here because the scope guard is created only further down. Left
    // set, it would make the later request for the same node bounce off the busy test.
    if (HoldForDialogue(currentNode)) {
        isProcessingNode = false;
        return;
    }
    // Comes after the dialogue hold, so a node that is waiting for its dialogue keeps its timer
    // running.
    if (RandomTimeHandler* randomTime = randomTimeHandler.Get())
        randomTime->StopRandomTimeTimer();
    ClearOnExit clear(isProcessingNode);
    // The id is passed as a separate string. A null node gives an empty one, which
    // ProcessEndedNode ignores.
    ProcessEndedNode(currentNode ? currentNode->nodeId : std::string());
}

bool NodeProcessingHandler::PlayingGuardHolds(const NodeRef<VideoNode>& currentNode, bool forceAdvance,
                                              const std::string& source) {
    if (!view || !view->IsPlaying())
        return false;
    const std::shared_ptr<StoryData> document = CurrentDocument();
    const std::string playerNodeId = storyPlayer ? storyPlayer->currentNodeId : std::string();
    const VideoNode* playerNode =
        document && !playerNodeId.empty() ? document->FindNode<VideoNode>(playerNodeId) : nullptr;
    // The node in the request decides. Without one, the node the player is on stands in for it,
    // both for the image test and for the loop test.
    const VideoNode* guardNode = currentNode ? currentNode.get() : playerNode;
    const bool isImage = guardNode && guardNode->GetActualDisplayType() == VideoNodeDisplayType::Image;
    const bool isLooping = currentNode ? currentNode->loop : (playerNode && playerNode->loop);

    const auto orNull = [](const std::string& text) { return text.empty() ? std::string("null") : text; };
    LogManager::Info(LogTag::StoryPlayer,
                     "{0} IsPlaying=true, source={1}, storyPlayer.currentNodeId={2}, currentNode={3}, guardNode={4}, "
                     "actualDisplayType={5}, isImage={6}, isLoop={7}, forceAdvance={8}, view.currentDisplayType={9}",
                     ProcessNextPlayingGuardLogPrefix, orNull(source), orNull(playerNodeId),
                     currentNode ? orNull(currentNode->nodeId) : "null", guardNode ? orNull(guardNode->nodeId) : "null",
                     guardNode ? static_cast<int>(guardNode->GetActualDisplayType()) : -1, isImage, isLooping,
                     forceAdvance, static_cast<int>(view->CurrentDisplayType()));
    // A playing view blocks the request unless the node is an image, loops, or the caller forces
    // it. An image has no end of its own to wait for, nor does a looping video. For example, a
    // plain video with forceAdvance false is held, and the same video with loop set goes through.
    if (!isImage && !isLooping && !forceAdvance) {
        LogManager::Log(std::string(ProcessNextPlayingGuardLogPrefix) +
                            " 拦截 return：非循环视频且仍在播放、非纯图放行、未 forceAdvance",
                        LogTag::StoryPlayer);
        return true;
    }
    // Names the first rule that applies, so a looping image is logged as an image.
    const char* rule = isImage ? " 放行：纯图节点" : isLooping ? " 放行：循环视频" : " 放行：forceAdvance";
    LogManager::Log(std::string(ProcessNextPlayingGuardLogPrefix) + rule, LogTag::StoryPlayer);
    return false;
}

// A request is stale when it names a node other than the one the player is on, as when a late
// callback arrives after the story has moved. With no player or no current node, any named node
// other than "null" counts as stale. A null node or an empty id is not judged here.
bool NodeProcessingHandler::IsStaleRequest(const NodeRef<VideoNode>& currentNode) const {
    std::string current = storyPlayer ? storyPlayer->currentNodeId : std::string();
    if (!storyPlayer || current.empty())
        current = "null";
    return currentNode && !currentNode->nodeId.empty() && currentNode->nodeId != current;
}

// Holds the request while the variable system cannot yet support routing, and starts a routine
// that retries it. Returning true means the request was taken over, not lost.
bool NodeProcessingHandler::VariableGateHolds(const NodeRef<VideoNode>& currentNode, bool forceAdvance,
                                              const std::string& source) {
    if (bypassVariableReadyGateOnce)
        return false;
    VariableManager* variables = VariableManager::Instance();
    if (!variables || !variables->ShouldBlockNodeRouting())
        return false;
    // One wait runs at a time. A second request during the wait is dropped, and the retry uses the
    // arguments of the first.
    if (!waitVariableReadyRoutine)
        waitVariableReadyRoutine = StartRoutine(WaitVariableReadyThenRetry(currentNode, forceAdvance, source));
    return true;
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's arguments could dangle after the first co_await.
Routine NodeProcessingHandler::WaitVariableReadyThenRetry(NodeRef<VideoNode> currentNode, bool forceAdvance,
                                                          std::string source) {
    const auto gateOpen = [] {
        VariableManager* variables = VariableManager::Instance();
        return !variables || !variables->ShouldBlockNodeRouting();
    };
    // The gate is tested before each wait, so variables that are ready at once cost no frame. With
    // a limit of 3, it would be tested up to three times in the loop with a frame after each, then
    // once more below.
    for (int checks = 1;; ++checks) {
        EnsureVariableListInitialized();
        if (gateOpen())
            break;
        co_await NextFrame();
        if (checks >= MaxVariableReadyWaitFrames)
            break;
    }
    // Reset before the retry, so that VariableGateHolds can start a new wait if the gate has
    // closed again by then.
    waitVariableReadyRoutine = {};
    if (gateOpen()) {
        // The retry goes through all guards again, so it is dropped if the player has moved to
        // another node in the meantime.
        ProcessNextNode(currentNode, forceAdvance, source);
        co_return;
    }
    LogManager::LogWarning(std::string(Prefix) + "等待变量系统就绪超时，节点可能仍无法正确路由 nodeId=" +
                               (currentNode ? currentNode->nodeId : std::string()),
                           LogTag::StoryPlayer);
    // After the time limit the story goes on rather than standing still: the bypass opens the
    // variable gate for this pass, and forceAdvance opens the playing guard. The suffix on the
    // source marks such a pass in the log.
    bypassVariableReadyGateOnce = true;
    ProcessNextNode(currentNode, true, source + "|VarReadyTimeoutFallback");
}

// Decides what follows a finished node. The order of the tests matters: a dead point returns
// before the checkpoint is recorded, while an endpoint that is also a checkpoint is recorded first
// and then handled as the end.
void NodeProcessingHandler::ProcessEndedNode(const std::string& nodeId) {
    if (nodeId.empty())
        return;
    // The local pointer keeps the document alive through the event and the handlers below, even if
    // one of them makes the player load another.
    const std::shared_ptr<StoryData> document = CurrentDocument();
    if (!document) {
        LogManager::LogError(std::string(Prefix) + "storyData为null，无法查找节点，节点ID: " + nodeId,
                             LogTag::StoryPlayer);
        return;
    }
    if (document->videoNodes.empty())
        return;
    NodeRef<VideoNode> node = FindNodeRef<VideoNode>(document, nodeId);
    if (!node) {
        HandleNodeNotFound(nodeId, true, "ProcessNextNode");
        return;
    }
    if (storyPlayer) {
        // A memory replay takes the story on to the memory's next node itself.
        storyPlayer->NodeEnded().Raise(nodeId);
        if (MemoryManager* memories = MemoryManager::Instance(); memories && memories->IsPlayingMemory())
            return;
    }
    if (node->isDeadpoint) {
        // A second dead point during the handling of the first (its ad, its jump) is passed over.
        if (const DeathHandler* death = deathHandler.Get(); !death || !death->IsHandlingDeadpoint())
            HandleDeadpoint();
        return;
    }
    if (node->IsCheckpoint())
        RecordCheckpointReached(nodeId);
    if (node->isEndpoint) {
        HandleEndpointNode(node);
        return;
    }
    // Without a routing handler an ordinary node has no way on, so the story stays on it after the
    // error is logged.
    if (!nodeRoutingHandler) {
        LogManager::LogError("[CrossChapter] NodeRoutingHandler 未初始化，无法处理节点路由", LogTag::StoryPlayer);
        return;
    }
    // A standard exception from routing is logged and stops here, so it does not reach whoever
    // reported the end of the node. The trace shows the stack at this catch, not at the throw.
    try {
        nodeRoutingHandler->HandleNonEndpointNode(node);
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string(Prefix) + "HandleNonEndpointNode调用异常：" + failure.what() + "\n" +
                                 CurrentStackTrace(),
                             LogTag::StoryPlayer);
    }
}

void NodeProcessingHandler::RecordCheckpointReached(const std::string& nodeId) {
    std::string chapterId = storyPlayer ? storyPlayer->currentChapterId : std::string();
    // The player's chapter id is preferred. If it is empty, the chapter manager's current chapter
    // is used instead and is also passed to the checkpoint handler. If neither has one, the event
    // goes out with an empty chapter id.
    if (chapterId.empty()) {
        ChapterManager* chapters = ChapterManager::Instance();
        const ChapterData* chapter = chapters ? chapters->GetCurrentChapter() : nullptr;
        chapterId = chapter ? chapter->chapterId : std::string();
        if (checkpointHandler)
            checkpointHandler->SetCurrentChapterId(chapterId);
    }
    const SerializableEventData body{.node_id = nodeId, .chapter_id = chapterId, .timestamp = AnalyticsTimestamp()};
    DataAnalyticsManager::RecordEvent("checkpoint_reached", ToJson(body).dump());
}

// Returns true when the request was handed to the dialogue handler, which then holds the node as
// pending. If the handler, the view or the popup is missing, there is nothing to wait for and the
// request goes on.
bool NodeProcessingHandler::HoldForDialogue(const NodeRef<VideoNode>& currentNode) {
    // The node's dialogue is still typing: its end goes on once the box has shown every segment.
    if (!dialogHandler || !dialogHandler->isShowingDialog || !view || !view->currentDialogPopup ||
        view->currentDialogPopup->isAllSegmentsComplete)
        return false;
    dialogHandler->SetPendingProcessNode(currentNode);
    return true;
}

// ---- Entering a node ----

void NodeProcessingHandler::ProcessNode(const std::string& nodeId, bool applyEffects, const std::string& source) {
    // Runtime effects and the open dialogue belong to the node being left, so both are ended
    // before the new node can start its own.
    if (EffectRuntimeManager* effectRuntime = EffectRuntimeManager::Ensure(&Object()))
        effectRuntime->ClearOnNodeChanged();
    const std::string label = source.empty() ? BuildProcessNodeCallerTrace() : source;
    LogProcessNodeStart(nodeId, applyEffects, label);
    if (view && view->currentDialogPopup)
        view->currentDialogPopup->ForceClose();
    isProcessingNode = true;
    // Its destructor resets the flag and writes the closing log line on every way out, including
    // the early return for an empty id.
    struct EndOfProcessing {
        bool& flag;
        ~EndOfProcessing() {
            flag = false;
            LogManager::Log("[NodeProcessingHandler] ========== ProcessNode 结束 ==========", LogTag::StoryPlayer);
        }
    } end{isProcessingNode};

    if (nodeId.empty()) {
        LogManager::LogWarning(std::string(Prefix) + "⚠ 节点ID为空，无法处理", LogTag::StoryPlayer);
        return;
    }
    // Runs before the dispatch, so the variable values in the trace are those from before this
    // node's own effects.
    TraceFlow(nodeId);
    DispatchNode(nodeId, applyEffects, label);
}

void NodeProcessingHandler::LogProcessNodeStart(const std::string& nodeId, bool applyEffects,
                                                const std::string& source) {
    LogManager::Log("[NodeProcessingHandler] ========== ProcessNode 开始 ==========", LogTag::StoryPlayer);
    // The saved node id is logged beside the player's, so that a difference between the two shows
    // in one line. "null" stands for a missing manager, player, chapter or saved id.
    std::string saved = "null";
    if (CheckpointManager* checkpoints = CheckpointManager::Instance();
        checkpoints && storyPlayer && !storyPlayer->currentChapterId.empty())
        saved = checkpoints->GetCurrentNodeId(storyPlayer->currentChapterId).value_or("null");
    LogManager::Info(LogTag::StoryPlayer,
                     "{0}nodeId={1}, applyEffects={2}, source={3}, storyPlayer.currentNodeId={4}, "
                     "CheckpointManager.currentNodeId={5}",
                     Prefix, nodeId, FormatBool(applyEffects), source,
                     storyPlayer ? storyPlayer->currentNodeId : "null", saved);
}

void NodeProcessingHandler::TraceFlow(const std::string& nodeId) {
    // Leaves before the lookups and string building below when their output would not be logged.
    if (!LogManager::Instance() || !LogManager::Instance()->IsTagEnabled(LogTag::StoryPlayer))
        return;
    const std::shared_ptr<StoryData> document = CurrentDocument();
    std::string chapterName;
    const std::string chapterId = storyPlayer ? storyPlayer->currentChapterId : std::string();
    if (ChapterManager* chapters = ChapterManager::Instance(); chapters && !chapterId.empty()) {
        const ChapterData* chapter = chapters->GetChapter(chapterId);
        // An unknown chapter is shown by its id in place of a name.
        chapterName = chapter ? chapter->chapterName : chapterId;
    }
    std::string nodeName;
    // The first kind that contains the id supplies the name. Kinds not looked up here, such as
    // effect nodes, are shown by their id, as are nodes without a name.
    if (document) {
        if (const BaseNode* named = document->FindNode<VideoNode>(nodeId))
            nodeName = named->nodeName.value_or("");
        else if (const BaseNode* choice = document->FindNode<ChoiceNode>(nodeId))
            nodeName = choice->nodeName.value_or("");
        else if (const BaseNode* card = document->FindNode<CardNode>(nodeId))
            nodeName = card->nodeName.value_or("");
        else if (const BaseNode* jump = document->FindNode<JumpNode>(nodeId))
            nodeName = jump->nodeName.value_or("");
    }
    LogManager::Log("[流程追踪] 当前节点 章节名=" + chapterName + " 章节id=" + chapterId +
                        " 节点名=" + (nodeName.empty() ? nodeId : nodeName) + " 节点id=" + nodeId,
                    LogTag::StoryPlayer);
    if (!document)
        return;
    const auto conditionsText = [](const std::vector<VariableCondition>& conditions) {
        return JoinForLog(conditions,
                          [](const VariableCondition& c) { return FormatConditionWithCurrentValueForLog(&c); });
    };
    if (const VideoNode* video = document->FindNode<VideoNode>(nodeId)) {
        if (!video->effects.empty())
            LogManager::Info(LogTag::StoryPlayer, "[流程追踪] 本节点(视频) 变量效果({0}个): [{1}]",
                             video->effects.size(), JoinForLog(video->effects, EffectForLog));
        if (!video->conditions.empty())
            LogManager::Info(LogTag::StoryPlayer, "[流程追踪] 本节点(视频) 变量条件({0}个): [{1}]",
                             video->conditions.size(), conditionsText(video->conditions));
    }
    if (const ChoiceNode* choice = document->FindNode<ChoiceNode>(nodeId)) {
        if (!choice->effects.empty())
            LogManager::Info(LogTag::StoryPlayer, "[流程追踪] 本节点(选项) 变量效果({0}个): [{1}]",
                             choice->effects.size(), JoinForLog(choice->effects, EffectForLog));
        if (!choice->conditions.empty())
            LogManager::Info(LogTag::StoryPlayer, "[流程追踪] 本节点(选项) 变量条件({0}个): [{1}]",
                             choice->conditions.size(), conditionsText(choice->conditions));
    }
}

// Tries the kinds in a fixed order and stops at the first match, so an id shared by a choice and a
// card is treated as the choice. The special kinds come first because EnterOtherNode takes
// whatever is left for a playable node or one in another chapter.
void NodeProcessingHandler::DispatchNode(const std::string& nodeId, bool applyEffects, const std::string& source) {
    const std::shared_ptr<StoryData> document = CurrentDocument();
    if (NodeRef<ChoiceNode> choice = FindNodeRef<ChoiceNode>(document, nodeId)) {
        if (choiceHandler)
            choiceHandler->ShowChoiceNode(choice);
        return;
    }
    if (NodeRef<CardNode> card = FindNodeRef<CardNode>(document, nodeId)) {
        EnterCardNode(card);
        return;
    }
    if (NodeRef<EffectNode> effectNode = FindNodeRef<EffectNode>(document, nodeId)) {
        EnterEffectNode(effectNode, applyEffects);
        return;
    }
    // This form is recognised from the id alone and needs no entry in the document, unlike the
    // jump node looked up next.
    if (JumpNode::IsJumpNode(nodeId)) {
        EnterLegacyJump(nodeId, applyEffects);
        return;
    }
    if (NodeRef<JumpNode> jumpNode = FindNodeRef<JumpNode>(document, nodeId)) {
        EnterJumpNode(jumpNode, applyEffects);
        return;
    }
    EnterOtherNode(nodeId, applyEffects, source);
}

void NodeProcessingHandler::EnterCardNode(const NodeRef<CardNode>& card) {
    // A dead-point card is handled as the current node; any other is offered alone.
    if (card->isDeadpoint) {
        if (storyPlayer)
            storyPlayer->currentNodeId = card->nodeId;
        HandleDeadpoint();
        return;
    }
    if (StoryPlayerView* screen = view.Get()) {
        screen->ClearCardOptions();
        screen->ShowCardNode(card);
    }
}

// Applies an effect node and passes straight on to its successor through ProcessNode, so a run of
// effect nodes is worked through in nested calls.
void NodeProcessingHandler::EnterEffectNode(const NodeRef<EffectNode>& effectNode, bool applyEffects) {
    // A chain of effect routes that comes back to a node already in it stops there.
    if (!effectRouteChain.insert(effectNode->nodeId).second) {
        LogManager::LogWarning(std::string(Prefix) + "效果节点形成循环，停止路由: " + effectNode->nodeId,
                               LogTag::StoryPlayer);
        return;
    }
    // Only the first node of a chain finds the set empty before its insert. For A -> B -> A, A
    // makes the size 1 and is outermost, B makes it 2, and the second A fails to insert and stops.
    const bool outermost = effectRouteChain.size() == 1;
    struct ChainEnd {
        std::set<std::string>& chain;
        bool outermost;
        // Only the outermost call empties the set. If an inner one did, a loop through it would no
        // longer be noticed; if none did, the node could not be entered again later.
        ~ChainEnd() {
            if (outermost)
                chain.clear();
        }
    } chainEnd{effectRouteChain, outermost};

    VariableManager* variables = VariableManager::Instance();
    // A node without conditions counts as fulfilled. Unmet conditions skip the variable changes
    // and the visual effect, but the route below is still followed.
    const bool conditionsHold = effectNode->conditions.empty() || effectNode->CheckConditions(variables);
    if (conditionsHold && !effectNode->effects.empty() && variables) {
        if (effectNode->effects.size() == 1)
            variables->ApplyEffect(effectNode->effects.front());
        else
            variables->ApplyEffectsBatch(effectNode->effects);
    }
    if (conditionsHold)
        if (EffectRuntimeManager* effectRuntime = EffectRuntimeManager::Ensure(&Object()))
            effectRuntime->Play(effectNode, view);
    // Takes the first successor that is neither empty nor the node itself and ignores the rest.
    // With successors "", "e1" and "v2" on node e1, the story goes to v2. If none qualifies, the
    // chain ends here.
    for (const std::string& next : effectNode->nextNodeIds) {
        if (next.empty() || next == effectNode->nodeId)
            continue;
        ProcessNode(next, applyEffects, "NodeProcessingHandler.ProcessNode.EffectNodeRoute");
        return;
    }
}

void NodeProcessingHandler::EnterLegacyJump(const std::string& nodeId, bool applyEffects) {
    const std::string actualId = jumpHandler ? jumpHandler->ProcessJumpLogic(nodeId) : nodeId;
    // An unchanged id is the sign of a failed jump, so the comparison is what tells success from
    // failure.
    if (actualId != nodeId) {
        // The target is handed directly to the player, so the condition check in EnterOtherNode
        // does not apply to it.
        if (storyPlayer)
            storyPlayer->PlayNode(actualId, applyEffects);
        return;
    }
    LogManager::LogError(std::string(Prefix) + "⚠ 跳转失败：未找到跳转点 '" +
                             JumpNode::ExtractJumpPointId(nodeId).value_or(std::string()) +
                             "' 对应的视频节点。请检查当前章节中是否存在该跳转点。",
                         LogTag::StoryPlayer);
}

void NodeProcessingHandler::EnterJumpNode(const NodeRef<JumpNode>& jumpNode, bool applyEffects) {
    const std::string& target = jumpNode->targetChapterId;
    // No target chapter means a jump within this one. The same path serves a node with a target
    // chapter when there is no routing handler.
    if (target.empty() || !nodeRoutingHandler) {
        // Builds the prefixed id from the jump point, so both forms of jump are resolved by the
        // same handler call. As with the other form, getting the same id back means that no target
        // was found.
        const std::string jumpNodeId = JumpNode::CreateJumpNodeId(jumpNode->jumpPointId);
        const std::string actualId = jumpHandler ? jumpHandler->ProcessJumpLogic(jumpNodeId) : jumpNodeId;
        if (actualId != jumpNodeId) {
            if (storyPlayer)
                storyPlayer->PlayNode(actualId, applyEffects);
            return;
        }
        LogManager::LogError(std::string(Prefix) + "⚠ 同章节跳转失败：未找到跳转点 '" + jumpNode->jumpPointId +
                                 "' 对应的视频节点。请检查当前章节中是否存在该跳转点。",
                             LogTag::StoryPlayer);
        return;
    }
    // The chapter id names a document file: one that could lead outside the chapters' folder is refused.
    if (!StoryDataHandler::IsSafeChapterId(target)) {
        LogManager::LogWarning("[流程追踪] 目标章节ID含有非法路径字符，放弃跳转: " + target, LogTag::StoryPlayer);
        return;
    }
    // A refusal ends the jump; the node's successors are not tried as a substitute.
    if (nodeRoutingHandler->TryJumpToJumpPointWithTargetChapter(jumpNode->jumpPointId, target, applyEffects))
        LogManager::Log("[流程追踪] TryJumpToJumpPointWithTargetChapter 返回 true，跳转已启动", LogTag::StoryPlayer);
    else
        LogManager::LogWarning("[流程追踪] TryJumpToJumpPointWithTargetChapter 返回 false，放弃跳转（不遍历）",
                               LogTag::StoryPlayer);
}

void NodeProcessingHandler::EnterOtherNode(const std::string& nodeId, bool applyEffects, const std::string& source) {
    // An id unknown here may belong to another chapter, so that is tried before the node is
    // reported as missing.
    if (!ValidateNodeExists(nodeId)) {
        if (!TryJumpToNodeCrossChapter(nodeId, applyEffects)) {
            LogManager::LogError(std::string(Prefix) + "⚠ 节点不存在且跨章节跳转失败: " + nodeId + "，将回退到检查点",
                                 LogTag::StoryPlayer);
            HandleNodeNotFound(nodeId, applyEffects, "ProcessNode");
        }
        return;
    }
    const std::shared_ptr<StoryData> document = CurrentDocument();
    // The last check before playback, whichever route led here. On unmet conditions nothing is
    // played and the player's current node is not changed here. A node without conditions passes,
    // as does one that is not a video.
    if (const VideoNode* video = document ? document->FindNode<VideoNode>(nodeId) : nullptr;
        video && !video->conditions.empty() && !video->CheckConditions(VariableManager::Instance())) {
        LogManager::LogWarning(
            "[流程追踪] 最终门禁拦截：目标视频节点条件不满足，取消进入 nodeId=" + nodeId +
                ", nodeName=" + video->nodeName.value_or("") + ", conditions=[" +
                JoinForLog(video->conditions,
                           [](const VariableCondition& c) { return FormatConditionWithCurrentValueForLog(&c); }) +
                "], source=" + source,
            LogTag::StoryPlayer);
        return;
    }
    if (storyPlayer)
        storyPlayer->PlayNode(nodeId, applyEffects);
    else
        LogManager::LogError(std::string(Prefix) + "⚠ StoryPlayer为null，无法调用PlayNode", LogTag::StoryPlayer);
}

}  // namespace Reelplot
