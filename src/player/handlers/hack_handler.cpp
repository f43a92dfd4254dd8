/*
 * Runs hack games on the hack screen and sends the story on to the success or fail node. A game is
 * either started as a node of its own through RunHackNode, or early, over a clip that is still
 * playing, through RunEarlyHackNodes. `earlyHackNodeId` and `earlyHackVideoNodeId` track an early
 * game and its clip; story events close the game when the story leaves that clip. Result listeners
 * are attached from StartHack's callback and are detached before a result is acted on or an
 * unfinished game is closed here, so one run moves the story at most once.
 */
#include "player/handlers/hack_handler.h"

#include "foundation/log_manager.h"
#include "player/hack/hack_ui_manager.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/view/story_player_view.h"
#include "story/variable_manager.h"

#include <utility>

namespace Reelplot {

void HackHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> viewRef,
                             Handle<StoryPlayer> playerRef, Handle<HackUIManager> hackUIManagerRef) {
    // The node-end notice is the player's own: the old player's listener goes before the new player is taken.
    UnsubscribeEvents();
    // SubscribeEvents and UnsubscribeEvents read `storyPlayer`, so the new player must be in place
    // before anything subscribes again.
    storyPlayer = std::move(playerRef);
    hackUIManager = std::move(hackUIManagerRef);
    BaseNodeHandler::Initialize(std::move(data), std::move(viewRef));
}

// ---- Leaving the node of an early game ----

void HackHandler::SubscribeEvents() {
    // These are the ways a story can leave a clip. The player and the view may be missing, in
    // which case their events are left out.
    StoryPlayerEventBus::OnVideoNodePlayed().Add(this, &HackHandler::OnVideoNodePlayed);
    StoryPlayerEventBus::OnDeadpointTriggered().Add(this, &HackHandler::OnStoryLeftNode);
    if (StoryPlayer* player = storyPlayer.Get())
        player->NodeEnded().Add(this, &HackHandler::OnStoryNodeEnded);
    if (StoryPlayerView* screen = view.Get()) {
        screen->OnChoiceSelected.Add(this, &HackHandler::OnChoiceSelected);
        screen->OnCardSelected.Add(this, &HackHandler::OnCardSelected);
    }
}

// Mirrors SubscribeEvents, and must run while `storyPlayer` and `view` still point at the objects
// that were subscribed to; afterwards the old listeners could no longer be reached.
void HackHandler::UnsubscribeEvents() {
    StoryPlayerEventBus::OnVideoNodePlayed().Remove(this, &HackHandler::OnVideoNodePlayed);
    StoryPlayerEventBus::OnDeadpointTriggered().Remove(this, &HackHandler::OnStoryLeftNode);
    if (StoryPlayer* player = storyPlayer.Get())
        player->NodeEnded().Remove(this, &HackHandler::OnStoryNodeEnded);
    if (StoryPlayerView* screen = view.Get()) {
        screen->OnChoiceSelected.Remove(this, &HackHandler::OnChoiceSelected);
        screen->OnCardSelected.Remove(this, &HackHandler::OnCardSelected);
    }
}

/// A clip of its own node starting again (a loop) keeps the game; any other node takes the story away from it.
void HackHandler::OnVideoNodePlayed(NodeRef<VideoNode> node) {
    // With no early game tracked, the stored id is empty and the call goes through, but
    // CloseEarlyGameSilently then returns at once.
    if (node && node->nodeId != earlyHackVideoNodeId)
        CloseEarlyGameSilently("节点切换 nodeId=" + node->nodeId);
}

void HackHandler::OnStoryNodeEnded(std::string nodeId) {
    // Only the end of the game's own clip counts; the end of another node leaves the game open.
    if (nodeId == earlyHackVideoNodeId)
        CloseEarlyGameSilently("视频节点结束 nodeId=" + nodeId);
}

void HackHandler::OnStoryLeftNode(std::string nodeId) {
    CloseEarlyGameSilently("离开节点 nodeId=" + nodeId);
}

// A choice closes the game whatever its target; a null choice merely leaves the id in the log
// empty.
void HackHandler::OnChoiceSelected(NodeRef<ChoiceNode> choice, std::string /*targetNodeId*/) {
    CloseEarlyGameSilently("选择选项 choiceNodeId=" + (choice ? choice->nodeId : std::string()));
}

void HackHandler::OnCardSelected(NodeRef<CardNode> card, std::string /*nextNodeId*/) {
    CloseEarlyGameSilently("选择卡牌 cardNodeId=" + (card ? card->nodeId : std::string()));
}

// Leaving a clip can raise several events, such as a choice and then the next clip. The first one
// empties `earlyHackNodeId`, so later ones stop at the test.
void HackHandler::CloseEarlyGameSilently(const std::string& reason) {
    if (earlyHackNodeId.empty())
        return;
    const std::string hackNodeId = std::exchange(earlyHackNodeId, {});
    earlyHackVideoNodeId.clear();
    // Must precede CloseHack: with the listeners gone, closing the screen cannot count as a win or
    // a loss and send the story to a second place.
    DetachResultListeners();
    HackUIManager* screen = hackUIManager.Get();
    if (!screen || !screen->IsHackOpen())
        return;
    LogManager::Info(LogTag::StoryPlayer, "[HackHandler] 故事离开视频节点，关闭未完成的 Hack hackNodeId={}, {}",
                     hackNodeId, reason);
    screen->CloseHack();
}

// ---- Running a game ----

std::shared_ptr<StoryData> HackHandler::CurrentStory() const {
    // The player's story has precedence over the one given to Initialize, which serves when the
    // player has none.
    if (const StoryPlayer* player = storyPlayer.Get(); player && player->storyData)
        return player->storyData;
    return storyData;
}

void HackHandler::DetachResultListeners() {
    if (HackUIManager* screen = hackUIManager.Get()) {
        screen->RemoveOnHackSuccessEvent(successListener);
        screen->RemoveOnHackFailEvent(failListener);
    }
    // The ids are reset even when the screen is gone, so a later detach does not use stale ones.
    successListener = 0;
    failListener = 0;
}

// Needs a node, a screen, a player and at least one next node, or the game is not started. With
// only one of the two set, the other result ends the game without moving the story.
void HackHandler::RunHackNode(NodeRef<HackNode> node) {
    HackUIManager* screen = hackUIManager.Get();
    if (!node || !screen) {
        LogManager::Info(LogTag::StoryPlayer, "[HackHandler] RunHackNode 跳过：node 或 hackUIManager 为空");
        return;
    }
    if (!storyPlayer) {
        LogManager::Info(LogTag::StoryPlayer, "[HackHandler] RunHackNode 跳过：storyPlayer 为空");
        return;
    }
    const std::string successNodeId = node->SuccessNodeId().value_or("");
    const std::string failNodeId = node->FailNodeId().value_or("");
    if (successNodeId.empty() && failNodeId.empty()) {
        LogManager::Info(LogTag::StoryPlayer,
                         "[HackHandler] RunHackNode 跳过：Hack 节点未配置成功/失败下一节点 nodeId={}", node->nodeId);
        return;
    }
    screen->SetHackData(node->ToHackUIConfigData());
    LogManager::Info(LogTag::StoryPlayer, "[HackHandler] RunHackNode 开始 nodeId={}, successNodeId={}, failNodeId={}",
                     node->nodeId, successNodeId, failNodeId);
    // A late game is no early one: whatever early game was tracked, this run replaces it on the screen.
    if (node->nodeId != pendingEarlyHackNodeId) {
        earlyHackNodeId.clear();
        earlyHackVideoNodeId.clear();
    }
    // The callback holds a handle and copies of the node and ids, since it may run after this call
    // has returned or the handler has gone.
    screen->StartHack([self = Handle<HackHandler>(this), node, successNodeId, failNodeId] {
        if (self)
            self->AttachResultListeners(node, successNodeId, failNodeId);
    });
}

void HackHandler::AttachResultListeners(const NodeRef<HackNode>& node, const std::string& successNodeId,
                                        const std::string& failNodeId) {
    HackUIManager* screen = hackUIManager.Get();
    if (!screen)
        return;
    const Handle<HackHandler> self(this);
    // The returned ids are kept because DetachResultListeners removes by id. The fail listener
    // needs no node: losing applies no effects.
    successListener = screen->SetOnHackSuccessEvent([self, node, successNodeId] {
        if (self)
            self->OnHackWon(node, successNodeId);
    });
    failListener = screen->SetOnHackFailEvent([self, failNodeId] {
        if (self)
            self->OnHackLost(failNodeId);
    });
}

void HackHandler::OnHackWon(const NodeRef<HackNode>& node, const std::string& successNodeId) {
    DetachResultListeners();
    // The game is over: the story moving on to the result is no leaving of an open game.
    earlyHackNodeId.clear();
    earlyHackVideoNodeId.clear();
    // Effects are applied before ProcessNode, so the next node's conditions see the changed
    // variables. They are applied even when there is no success node to go to.
    if (node)
        node->ApplyEffects(VariableManager::Instance());
    if (successNodeId.empty())
        return;
    LogManager::Info(LogTag::StoryPlayer, "[HackHandler] 破解成功，跳转节点 {}", successNodeId);
    if (StoryPlayer* player = storyPlayer.Get())
        player->ProcessNode(successNodeId, true, "HackHandler.OnHackSuccess");
}

// A loss changes no variables; with an empty fail node the tracking is still cleared, but the
// story stays where it is.
void HackHandler::OnHackLost(const std::string& failNodeId) {
    DetachResultListeners();
    earlyHackNodeId.clear();
    earlyHackVideoNodeId.clear();
    if (failNodeId.empty())
        return;
    LogManager::Info(LogTag::StoryPlayer, "[HackHandler] 破解失败，跳转节点 {}", failNodeId);
    if (StoryPlayer* player = storyPlayer.Get())
        player->ProcessNode(failNodeId, true, "HackHandler.OnHackFail");
}

// Only the first node is considered: if its conditions fail, the rest are not tried.
void HackHandler::RunEarlyHackNodes(const std::vector<NodeRef<HackNode>>& nodes) {
    if (nodes.empty())
        return;
    const NodeRef<HackNode>& node = nodes.front();
    if (!node || !node->CheckConditions(VariableManager::Instance()))
        return;
    // TryCloseHackIfOpenForVideoNode later closes only games noted here.
    displayedHackNodes.insert(node->nodeId);
    // The game belongs to the clip now playing: leaving that clip's node closes it.
    pendingEarlyHackNodeId = node->nodeId;
    RunHackNode(node);
    pendingEarlyHackNodeId.clear();
    const HackUIManager* screen = hackUIManager.Get();
    // RunHackNode can decline without saying so, therefore the game is tracked only if the screen
    // reports it open. The player's current node is the clip it belongs to.
    if (screen && screen->IsHackOpen() && storyPlayer) {
        earlyHackNodeId = node->nodeId;
        earlyHackVideoNodeId = storyPlayer->currentNodeId;
    }
}

// Deals with a clip that has played out while its game is still unsolved. The game is closed only
// if one of the clip's next nodes is a hack node already shown early: with next nodes "v2" (a
// clip) and "h1" (a shown hack), "v2" is passed over and "h1" closes the screen.
void HackHandler::TryCloseHackIfOpenForVideoNode(NodeRef<VideoNode> videoNode) {
    HackUIManager* screen = hackUIManager.Get();
    if (!screen || !videoNode || !screen->IsHackOpen())
        return;
    const std::shared_ptr<StoryData> story = CurrentStory();
    if (videoNode->nextNodeIds.empty() || !story || story->hackNodes.empty())
        return;
    for (const std::string& id : videoNode->nextNodeIds) {
        const HackNode* hack = story->FindNode<HackNode>(id);
        if (!hack || !displayedHackNodes.contains(id))
            continue;
        LogManager::Info(LogTag::StoryPlayer,
                         "[HackHandler] 视频播完未破解，关闭 Hack 并走视频节点后继 hackNodeId={}, videoNodeId={}",
                         hack->nodeId, videoNode->nodeId);
        // Tracking and listeners go before the screen closes, so closing neither reports a result
        // nor leaves an early game for later events to find.
        earlyHackNodeId.clear();
        earlyHackVideoNodeId.clear();
        DetachResultListeners();
        screen->CloseHack();
        return;
    }
}

}  // namespace Reelplot
