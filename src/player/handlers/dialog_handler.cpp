/*
 * Runs a dialog node from its start to the request for the next node, while the screen types the
 * text. OnVideoNodePlayed starts a delayed show, ShowDialogPopup opens the box, and the box's
 * progress returns through callbacks and the view's events. The end goes out either from the
 * finished segments, when auto-advance is on, or from OnDialogComplete, and both send it through a
 * routine that waits some frames. isShowingDialog keeps a second box from opening.
 * isProcessNextNodePending and pendingProcessNode belong together and are set and cleared as a
 * pair.
 */
#include "player/handlers/dialog_handler.h"

#include "engine/scene/scene.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "ui/common/common_dialog.h"

#include <utility>

namespace Reelplot {

void DialogHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> newView,
                               Handle<StoryPlayer> player, Handle<SubtitleController> subtitles) {
    BaseNodeHandler::Initialize(std::move(data), std::move(newView));
    storyPlayer = std::move(player);
    subtitleController = std::move(subtitles);
}

// Without a view only the bus event is registered, so the view has to be in place before this runs
// for the box's events to arrive. UnsubscribeEvents needs the same view to undo it.
void DialogHandler::SubscribeEvents() {
    if (StoryPlayerView* screen = view.Get()) {
        screen->OnDialogTypingComplete.Add(this, &DialogHandler::OnDialogTypingComplete);
        screen->OnDialogComplete.Add(this, &DialogHandler::OnDialogComplete);
        screen->OnDialogClick.Add(this, &DialogHandler::OnDialogClick);
        screen->OnDialogAllSegmentsCompletePublic.Add(this, &DialogHandler::OnDialogAllSegmentsCompletePublic);
    }
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &DialogHandler::OnVideoNodePlayed);
}

void DialogHandler::UnsubscribeEvents() {
    if (StoryPlayerView* screen = view.Get()) {
        screen->OnDialogTypingComplete.Remove(this, &DialogHandler::OnDialogTypingComplete);
        screen->OnDialogComplete.Remove(this, &DialogHandler::OnDialogComplete);
        screen->OnDialogClick.Remove(this, &DialogHandler::OnDialogClick);
        screen->OnDialogAllSegmentsCompletePublic.Remove(this, &DialogHandler::OnDialogAllSegmentsCompletePublic);
    }
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &DialogHandler::OnVideoNodePlayed);
}

// The player's document comes first because it changes with a jump into another chapter; the
// handler's own one serves when there is no player or the player holds none.
std::shared_ptr<StoryData> DialogHandler::CurrentStoryData() const {
    if (storyPlayer && storyPlayer->storyData)
        return storyPlayer->storyData;
    return storyData;
}

// The player may stand on another node than the one whose dialogue was last shown, so this id and
// currentNodeId can differ.
std::string DialogHandler::ActualCurrentNodeId() const {
    return storyPlayer ? storyPlayer->currentNodeId : currentNodeId;
}

NodeRef<VideoNode> DialogHandler::FindVideoNode(const std::string& nodeId) const {
    return FindNodeRef<VideoNode>(CurrentStoryData(), nodeId);
}

// Ignored while a box is open, so the running dialogue keeps its node and currentNodeId is not
// overwritten.
void DialogHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    if (!node || !node->isDialogNode || isShowingDialog)
        return;
    if (!node->nodeId.empty())
        SetCurrentNodeId(node->nodeId);
    isDialogNodePlaying = true;
    if (!storyData && storyPlayer) {
        storyData = storyPlayer->storyData;
        if (!storyData)
            LogManager::LogError("[DialogHandler] StoryPlayer的storyData为null，可能无法显示对话框",
                                 LogTag::StoryPlayer);
    }
    StartRoutine(DelayedShowDialogAfterVideoStart());
}

Routine DialogHandler::DelayedShowDialogAfterVideoStart() {
    // Held across the two frames, so the lookup after them uses the story the node started in even
    // if the player has changed documents.
    const std::shared_ptr<StoryData> story = CurrentStoryData();
    if (!story) {
        LogManager::LogError("[DialogHandler] storyData为null，无法显示对话框", LogTag::StoryPlayer);
        co_return;
    }
    isDialogNodePlaying = true;
    co_await NextFrame();
    co_await NextFrame();
    // In the normal case the flag is still up, and the null argument makes ShowDialogPopup look up
    // currentNodeId. If ResetDialogState ran during the wait, the flag is down and the lookup
    // below decides instead.
    if (!isShowingDialog && isDialogNodePlaying) {
        ShowDialogPopup(nullptr);
        co_return;
    }
    // A reset during the two frames does not cancel the dialogue of a node that is still current.
    NodeRef<VideoNode> node = FindNodeRef<VideoNode>(story, currentNodeId);
    if (node && node->isDialogNode && !node->dialogText.empty()) {
        isDialogNodePlaying = true;
        ShowDialogPopup(std::move(node));
    }
}

void DialogHandler::ShowDialogPopup(NodeRef<VideoNode> node) {
    if (isShowingDialog)
        return;
    // A given node with an id names the target, otherwise the current node does. The lookup runs
    // only for a null node; a given one is used as it is.
    const std::string targetNodeId = node && !node->nodeId.empty() ? node->nodeId : currentNodeId;
    if (!node && view && CurrentStoryData() && !targetNodeId.empty())
        node = FindVideoNode(targetNodeId);
    if (!node || !view) {
        if (!view)
            LogManager::LogError("[DialogHandler] view为null，无法显示对话框", LogTag::StoryPlayer);
        if (!node)
            LogManager::LogError("[DialogHandler] 找不到节点数据，targetNodeId=" + targetNodeId, LogTag::StoryPlayer);
        return;
    }
    if (currentNodeId.empty() || currentNodeId != node->nodeId)
        SetCurrentNodeId(node->nodeId);
    // Set before the start is published, so that a listener calling back into ShowDialogPopup is
    // turned away instead of opening the box twice.
    isShowingDialog = true;
    // The box can also be opened for a node that is not a dialog node; then only isShowingDialog
    // is up.
    isDialogNodePlaying = node->isDialogNode;
    StoryPlayerEventBus::PublishDialogStarted(node->nodeId);
    view->ShowDialogPopup(node->dialogText, node->dialogAudioPath, WhileAlive(this, [this] { OnDialogClick(); }),
                          WhileAlive(this, [this] { OnDialogComplete(); }),
                          WhileAlive(this, [this] { OnDialogTypingComplete(); }), node->dialogSpeaker);
}

void DialogHandler::OnDialogTypingComplete() {
    if (!currentNodeId.empty())
        StoryPlayerEventBus::PublishDialogTypingComplete(currentNodeId);
}

void DialogHandler::OnDialogClick() {
    if (!currentNodeId.empty())
        StoryPlayerEventBus::PublishDialogClick(currentNodeId);
}

void DialogHandler::OnDialogAllSegmentsCompletePublic() {
    const std::string actualId = ActualCurrentNodeId();
    NodeRef<VideoNode> current = FindVideoNode(actualId);
    if (!current) {
        LogManager::LogWarning("[对话处理] ⚠️ 对话段落完成时，未找到节点，节点ID: " + actualId,
                               LogTag::StoryPlayer);
        return;
    }
    // Published before the check below, so listeners hear of the finished segments even when the
    // node then stays where it is.
    StoryPlayerEventBus::PublishDialogAllSegmentsComplete(actualId);
    const bool mayGoOn = view && view->AreDialogAndVideoBothComplete() && GameGlobalConfig::IsAutoNextNode();
    if (!mayGoOn)
        return;  // The player's tap, or the clip's end, moves the node on.
    // A pending node takes precedence over the current one. It is taken out together with its
    // flag, so that a later OnDialogComplete does not request the same end again.
    NodeRef<VideoNode> next = std::move(current);
    if (isProcessNextNodePending && pendingProcessNode) {
        next = std::exchange(pendingProcessNode, nullptr);
        isProcessNextNodePending = false;
    }
    RequestProcessNextNode(std::move(next), 2);
}

// The flags drop before anything is published, so listeners find the dialogue already over. A
// pending node ends the method early, and then neither the variable effect nor the node's
// completion is published here.
void DialogHandler::OnDialogComplete() {
    if (view)
        view->HideDialogPopup();
    isShowingDialog = false;
    isDialogNodePlaying = false;
    if (!currentNodeId.empty())
        StoryPlayerEventBus::PublishDialogComplete(currentNodeId);
    if (isProcessNextNodePending && pendingProcessNode) {
        isProcessNextNodePending = false;
        RequestProcessNextNode(std::exchange(pendingProcessNode, nullptr), 1);
        return;
    }
    // For a node shown as video this event is left out; a node that cannot be found is treated
    // like one of another display type.
    const NodeRef<VideoNode> own = FindVideoNode(currentNodeId);
    if (!own || own->GetActualDisplayType() != VideoNodeDisplayType::Video)
        StoryPlayerEventBus::PublishVariableEffectApplied(currentNodeId);
    const std::string actualId = ActualCurrentNodeId();
    NodeRef<VideoNode> actual = FindVideoNode(actualId);
    if (!actual) {
        LogManager::LogWarning("[对话处理] ⚠️ 对话完成时，未找到节点，节点ID: " + actualId,
                               LogTag::StoryPlayer);
        return;
    }
    // From here only a dialog node displayed as video goes on, and only once its subtitles are
    // through. Having no subtitle controller counts as finished.
    const bool subtitlesDone = !subtitleController || subtitleController->IsComplete();
    if (actual->isDialogNode && actual->GetActualDisplayType() == VideoNodeDisplayType::Video && subtitlesDone) {
        LogManager::Log("[对话处理] 对话完成，调用 ProcessNextNode，节点ID: " + actualId, LogTag::StoryPlayer);
        StoryPlayerEventBus::PublishNodeComplete(actualId);
        RequestProcessNextNode(std::move(actual), 1);
    }
}

void DialogHandler::SetPendingProcessNode(NodeRef<VideoNode> node) {
    pendingProcessNode = std::move(node);
    isProcessNextNodePending = true;
}

// Clears the fields only. Routines already started go on, so an end request under way is still
// published; DiscardPendingEnd is the one that stops them.
void DialogHandler::ResetDialogState() {
    pendingProcessNode = nullptr;
    isShowingDialog = false;
    isDialogNodePlaying = false;
    isProcessNextNodePending = false;
}

// Dialogs that are not active in the hierarchy are skipped and stay in the scene.
void DialogHandler::CloseAllDialogs() {
    for (CommonDialog* dialog : FindObjectsOfType<CommonDialog>()) {
        if (!dialog || !dialog->Object().ActiveInHierarchy())
            continue;
        dialog->Object().SetActive(false);
        Destroy(&dialog->Object());
    }
    if (view)
        view->ClearChoices();
    ResetDialogState();
}

// Leaves isShowingDialog and isDialogNodePlaying as they are, so a box that is open still counts
// as showing.
void DialogHandler::DiscardPendingEnd() {
    // The requests already on their way belong to the node left behind; the routines that carry them are the
    // handler's only ones besides the dialogue's delayed show, which the next dialog node starts again.
    StopAllRoutines();
    pendingProcessNode = nullptr;
    isProcessNextNodePending = false;
}

void DialogHandler::RequestProcessNextNode(NodeRef<VideoNode> node, int frames) {
    StartRoutine(DelayedProcessNextNode(std::move(node), frames));
}

// The node is a by-value parameter and so lives in the coroutine until the frames have passed; a
// reference to the caller's parameter would dangle once RequestProcessNextNode returned.
Routine DialogHandler::DelayedProcessNextNode(NodeRef<VideoNode> node, int frames) {
    co_await WaitFrames(frames);
    StoryPlayerEventBus::PublishProcessNextNodeRequested(std::move(node));
}

}  // namespace Reelplot
