/*
 * Carries a story node from arrival to departure, whether it shows a clip, an image or only a
 * black screen. `PlayVideoNode` makes the node current, leaves the earlier one, announces the new
 * one and then starts a routine or shows the image; moving on goes through the story player's
 * `ProcessNextNode`. `currentNodeId`, `lastPlayedNodeId` and `lastOverlayClearedNodeId` tell a
 * repeated call from a new node. `Initialize` supplies the handles the other methods rely on, and
 * errors, speed changes and unlock requests arrive through events.
 */
#include "player/video/video_playback_handler.h"

#include "ads/ad_integration_service.h"
#include "ads/ad_manager.h"
#include "engine/base/stack_trace.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "foundation/choice_route_trace.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "online/danmaku_manager.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/random_time_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/video/video_speed_controller.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "progress/memory_manager.h"
#include "story/variable_manager.h"
#include "ui/common/common_dialog.h"
#include "ui/common/ui_manager.h"

#include <exception>
#include <utility>

namespace Reelplot {

// May be called again with other references. On a first call neither story data nor view is set,
// so there is nothing to unsubscribe.
void VideoPlaybackHandler::Initialize(std::shared_ptr<StoryData> data, Handle<StoryPlayerView> playerView,
                                      Handle<StoryPlayer> player, Handle<SubtitleController> subtitles,
                                      std::shared_ptr<IVideoRenderStrategy> strategy,
                                      Handle<VariableEffectHandler> variableEffects,
                                      Handle<RandomTimeHandler> randomTime, Handle<ChoiceHandler> choices,
                                      Handle<CardHandler> cards, Handle<HackHandler> hacks,
                                      Handle<DialogHandler> dialogs, Handle<BGMHandler> bgm, Handle<InputHandler> input,
                                      Handle<PreloadHandler> preload, Handle<VideoSpeedController> speedController,
                                      Handle<AdIntegrationService> ads) {
    // The references change what the subscriptions reach: take them off while the old ones are still held.
    if (storyData || view)
        UnsubscribeEvents();
    storyPlayer = player;
    subtitleController = subtitles;
    renderStrategy = std::move(strategy);
    variableEffectHandler = variableEffects;
    randomTimeHandler = randomTime;
    choiceHandler = choices;
    cardHandler = cards;
    hackHandler = hacks;
    dialogHandler = dialogs;
    bgmHandler = bgm;
    inputHandler = input;
    preloadHandler = preload;
    videoSpeedController = speedController;
    adService = ads;
    // The base gets the data and the view last, when the handles that `SubscribeEvents` reads are
    // already the new ones.
    BaseNodeHandler::Initialize(std::move(data), playerView);
}

// Playback errors arrive by two ways: the view's notice leads to `OnVideoError`, which logs and
// stops the timer, while the engine player's own notice leads to `PlayVideoError`, which moves the
// story on. The second is attached only if the view has a player by now.
void VideoPlaybackHandler::SubscribeEvents() {
    if (StoryPlayerView* screen = view.Get()) {
        screen->OnVideoStarted.Add(this, &VideoPlaybackHandler::OnVideoStarted);
        screen->OnVideoFinished.Add(this, &VideoPlaybackHandler::OnVideoFinished);
        screen->OnVideoPrepared.Add(this, &VideoPlaybackHandler::OnVideoPrepared);
        // The lambda takes the message by value and passes it on. It has no name to give to
        // `Remove`, so `UnsubscribeEvents` takes it off by owner with `RemoveAllOf`.
        screen->OnVideoError.Add(this,
                                 [this](VideoPlayer* source, std::string message) { OnVideoError(source, message); });
        if (VideoPlayer* player = screen->GetVideoPlayer())
            player->errorReceived.Add(this, &VideoPlaybackHandler::PlayVideoError);
    }
    if (SubtitleController* subtitles = subtitleController.Get())
        subtitles->onSubtitlesComplete.Add(this, &VideoPlaybackHandler::OnSubtitlesComplete);
    if (VideoSpeedController* speed = videoSpeedController.Get()) {
        speed->OnSpeedChanged.Add(this, &VideoPlaybackHandler::OnVideoSpeedChanged);
        speed->OnUnlockTriple.Add(this, &VideoPlaybackHandler::OnUnlockTripleSpeedByAd);
    }
}

// Works on the handles as they are at the time of the call, so it has to run before any of them is
// replaced.
void VideoPlaybackHandler::UnsubscribeEvents() {
    if (StoryPlayerView* screen = view.Get()) {
        screen->OnVideoStarted.RemoveAllOf(this);
        screen->OnVideoFinished.RemoveAllOf(this);
        screen->OnVideoPrepared.RemoveAllOf(this);
        screen->OnVideoError.RemoveAllOf(this);
        if (VideoPlayer* player = screen->GetVideoPlayer())
            player->errorReceived.Remove(this, &VideoPlaybackHandler::PlayVideoError);
    }
    if (SubtitleController* subtitles = subtitleController.Get())
        subtitles->onSubtitlesComplete.Remove(this, &VideoPlaybackHandler::OnSubtitlesComplete);
    if (VideoSpeedController* speed = videoSpeedController.Get()) {
        speed->OnSpeedChanged.Remove(this, &VideoPlaybackHandler::OnVideoSpeedChanged);
        speed->OnUnlockTriple.Remove(this, &VideoPlaybackHandler::OnUnlockTripleSpeedByAd);
    }
}

// The story player's document wins over the one given to `Initialize`, so a document changed there
// is used here at once. The own copy serves only when the player or its document is missing.
std::shared_ptr<StoryData> VideoPlaybackHandler::Document() const {
    if (StoryPlayer* player = storyPlayer.Get(); player && player->storyData)
        return player->storyData;
    return storyData;
}

NodeRef<VideoNode> VideoPlaybackHandler::FindVideoNode(const std::string& nodeId) const {
    return FindNodeRef<VideoNode>(Document(), nodeId);
}

// Narrowing to float costs precision as the session grows: near 10,000 seconds the steps are about
// 0.001 seconds.
float VideoPlaybackHandler::RealTime() {
    return static_cast<float>(RealtimeSinceStartup());
}

// With `lastPlayedNodeId` empty, the next `PlayVideoNode` no longer takes its node for one still
// playing, so even the same node goes through the full start.
void VideoPlaybackHandler::ResetStartState() {
    lastPlayedNodeId.clear();
    currentPlayRoutine = {};
    lastVideoStartedNodeId.clear();
    lastVideoStartedTime = 0;
}

// The order matters: the node becomes current first, so that handlers called later agree on it;
// the earlier node's clip and subtitles go next; only then is the new node announced and shown.
void VideoPlaybackHandler::PlayVideoNode(NodeRef<VideoNode> node) {
    if (!node) {
        LogManager::LogError("[VideoPlaybackHandler] PlayVideoNode: node为null", LogTag::StoryPlayer);
        return;
    }
    SetCurrentNodeId(node->nodeId);
    // The request for a fast switch is used up here even when it is refused. If it is pending and
    // a black-screen node arrives, `fastSwitch` is false and the node after it does not inherit
    // the request.
    const bool fastSwitch = std::exchange(pendingFastVideoSwitch, false) && !node->isBlackScreen;
    MakeNodeCurrent(*node);

    StoryPlayerView* screen = view.Get();
    const bool showsVideo = node->GetActualDisplayType() == VideoNodeDisplayType::Video;
    // `MakeNodeCurrent` clears `lastPlayedNodeId` when the node differs, so this matches only a
    // true repeat. A repeated video node is left running, while a repeated image node falls
    // through and is shown again.
    if (node->nodeId == lastPlayedNodeId && screen && screen->IsPlaying()) {
        if (showsVideo) {
            ResumeStillPlayingNode();
            return;
        }
        LogManager::Log("[VideoPlaybackHandler] 图片节点已在显示，重新显示: " + node->nodeId, LogTag::StoryPlayer);
    }
    LeaveEarlierNode(*node, fastSwitch);
    AnnounceNode(node);
    if (showsVideo) {
        if (screen)
            screen->HideImage();
        StartPlayRoutine(node, fastSwitch);
    } else if (screen) {
        screen->HideVideo();
        screen->LoadAndShowImage(node->imagePath);
    }
}

/// Clears the choices shown over the node before, once per node, and tells the player and its handlers the node.
void VideoPlaybackHandler::MakeNodeCurrent(const VideoNode& node) {
    // Worked out before anything below changes the ids. After node A, node B gives true and leads
    // to the reset; A again, or no earlier node at all, gives false.
    const bool isNewVideo = !lastPlayedNodeId.empty() && lastPlayedNodeId != node.nodeId;
    // Kept apart from `isNewVideo`, because `ResetStartState` leaves the overlay id alone. Going
    // A, B, A clears the overlay again on the second A, since B was the last one recorded.
    const bool isNewOverlay = lastOverlayClearedNodeId.empty() || lastOverlayClearedNodeId != node.nodeId;
    if (isNewOverlay)
        ClearPreviousOverlay(node);
    else {
        LogManager::Log("[VideoPlaybackHandler] 选项覆盖层已为该节点清理过，跳过清理: " + node.nodeId,
                        LogTag::StoryPlayer);
        ChoiceRouteTrace::Write("PlayVideoNode overlay cleanup skipped node=" + node.nodeId + " reason=already");
    }
    if (StoryPlayer* player = storyPlayer.Get()) {
        player->currentNodeId = node.nodeId;
        if (dialogHandler)
            dialogHandler->SetCurrentNodeId(node.nodeId);
    }
    if (VariableEffectHandler* variableEffects = variableEffectHandler.Get())
        variableEffects->SetCurrentNodeId(node.nodeId);
    if (isNewVideo)
        ResetStartState();
}

void VideoPlaybackHandler::LeaveEarlierNode(const VideoNode& node, bool fastSwitch) {
    BeginVisit();
    StopNodeRoutines();
    // The lines and voices of the node left behind must not run on over this one.
    if (StoryPlayerView* screen = view.Get())
        screen->StopSubtitles();
    // A fast switch leaves the earlier clip in the player until the new one takes over.
    // `PlayVideoNode` never asks for that with a black-screen node, so such a node empties the
    // player.
    if (!fastSwitch)
        EmptyPlayer();
    StopRandomTime();
    // A black-screen node is only passed through, so the task display of the node before it stays,
    // as the card options do in `AnnounceNode`.
    if (StoryPlayer* player = storyPlayer.Get(); player && !node.isBlackScreen)
        player->ClearTaskUI();
}

/// The node's overrides, its analytics key, its announcement to the screen and the comments, and its memory.
void VideoPlaybackHandler::AnnounceNode(NodeRef<VideoNode> node) {
    StoryPlayerView* screen = view.Get();
    // The overrides come before the publishing below, so that listeners reading variables on that
    // notice find this node's bounds in force.
    ApplyBoundOverrides(*node);
    if (screen && !node->isBlackScreen)
        screen->ClearCardOptions();
    if (!node->analyticsKey.empty())
        DataAnalyticsManager::RecordKeyPoint(node->analyticsKey);
    StoryPlayerEventBus::PublishVideoNodePlayed(node);
    if (screen) {
        screen->EnsureVideoDisplayVisible();
        screen->EnsureVideoContainerVisible();
    }
    if (DanmakuManager* comments = SingleInstance<DanmakuManager>::Registered())
        comments->SetCurrentVideoNode(node->nodeId);
    // The test of `storyPlayer` belongs to the call: `UnlockMemoryOf` uses the handle without
    // checking it.
    if (node->isMemory && storyPlayer)
        UnlockMemoryOf(*node);
}

// Returning early leaves `lastOverlayClearedNodeId` unchanged, so the node does not count as
// cleared and a later call for it tries again.
void VideoPlaybackHandler::ClearPreviousOverlay(const VideoNode& node) {
    StoryPlayerView* screen = view.Get();
    if (!screen || node.isBlackScreen) {
        const char* reason = screen ? "黑屏节点跳过清理" : "view为null";
        LogManager::Log(std::string("[VideoPlaybackHandler] 跳过选项覆盖层清理: ") + reason, LogTag::StoryPlayer);
        ChoiceRouteTrace::Write("PlayVideoNode overlay cleanup skipped node=" + node.nodeId + " reason=" + reason);
        return;
    }
    // Only following nodes that are choices are kept. If the next ids are a and b and only b is a
    // choice node, `keep` holds just b. Without a document the list stays empty.
    std::vector<std::string> keep;
    if (const std::shared_ptr<StoryData> document = Document())
        for (const std::string& id : node.nextNodeIds)
            if (document->FindNode<ChoiceNode>(id))
                keep.push_back(id);
    const bool cleared = screen->ClearChoicesNotBelongingToVideoNode(node.nodeId, keep);
    // Recorded only on success: if the view reports that it did not clear, the next call for this
    // node repeats the attempt.
    if (cleared)
        lastOverlayClearedNodeId = node.nodeId;
    ChoiceRouteTrace::Write("PlayVideoNode overlay cleanup node=" + node.nodeId +
                            " kept=" + std::to_string(keep.size()) + " cleared=" + (cleared ? "true" : "false"));
}

void VideoPlaybackHandler::ResumeStillPlayingNode() {
    // A choice that leads back to the looping node still playing: the picture was blackened and node processing
    // marked busy for a new node that will not come, so both are undone here.
    if (StoryPlayerView* screen = view.Get()) {
        screen->ShowVideo();
        screen->EnsureVideoDisplayVisible();
    }
    if (StoryPlayer* player = storyPlayer.Get())
        player->ResetProcessingNodeState();
    LogManager::Log("[VideoPlaybackHandler] 节点仍在播放，忽略重复播放: " + currentNodeId, LogTag::StoryPlayer);
}

// This state belongs to a single visit. `PlayVideoNode` comes here through `LeaveEarlierNode`,
// which a still-playing video node does not reach, so resuming such a node keeps it.
void VideoPlaybackHandler::BeginVisit() {
    earlyDrawnIds.clear();
    earlyDrawWinners.clear();
    endPendingWhilePausedNodeId.clear();
}

void VideoPlaybackHandler::StopNodeRoutines() {
    if (currentPlayRoutine.IsRunning())
        StopRoutine(currentPlayRoutine);
    currentPlayRoutine = {};
    if (loopingRealtimeRouteRoutine.IsRunning())
        StopRoutine(loopingRealtimeRouteRoutine);
    loopingRealtimeRouteRoutine = {};
}

void VideoPlaybackHandler::EmptyPlayer() {
    StoryPlayerView* screen = view.Get();
    VideoPlayer* player = screen ? screen->GetVideoPlayer() : nullptr;
    if (!player)
        return;
    if (player->IsPlaying())
        player->Stop();
    // Address and clip are both emptied, because either may be the source in use; one left behind
    // would keep the earlier node's video in the player.
    player->SetUrl("");
    player->SetClip({});
}

void VideoPlaybackHandler::ApplyBoundOverrides(const VideoNode& node) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    // Maxima are set before minima within one try block, so an exception from the maxima leaves
    // the minima unset. What was already set stays, and the node goes on playing after the log
    // entry.
    try {
        SetOverriddenMaxima(*variables, node.maxDefaultValueOverrides);
        SetOverriddenMinima(*variables, node.minDefaultValueOverrides);
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("应用节点最大/最小默认值覆盖时出错: ") + error.what(), LogTag::StoryPlayer);
    }
}

// Needs a set `storyPlayer`, which `AnnounceNode` checks.
void VideoPlaybackHandler::UnlockMemoryOf(const VideoNode& node) {
    MemoryManager* memories = storyPlayer->memoryManager.Get();
    if (!memories) {
        LogManager::LogWarning("缺少记忆管理器引用，将不会自动解锁记忆", LogTag::StoryPlayer);
        return;
    }
    // While a memory is being replayed its nodes pass through here too, and they must not unlock
    // anything.
    if (!memories->IsPlayingMemory())
        memories->UnlockMemory(node.memoryId);
}

void VideoPlaybackHandler::StartPlayRoutine(NodeRef<VideoNode> node, bool fastSwitch) {
    StoryPlayerView* screen = view.Get();
    if (!screen || !screen->GetVideoPlayer()) {
        LogManager::LogError("PlayVideoNode: view或VideoPlayer组件为空", LogTag::StoryPlayer);
        return;
    }
    try {
        // A black-screen node leaves the video display alone, since its routine only waits a frame
        // and moves on.
        if (!node->isBlackScreen)
            screen->ShowVideo();
        currentPlayRoutine = node->isBlackScreen ? StartRoutine(PlayBlackScreenNodeRoutine(node))
                                                 : StartRoutine(PlayVideoNodeRoutine(node, fastSwitch));
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("[VideoPlaybackHandler] 播放视频节点时发生异常: ") + error.what() + "\n" +
                                 CurrentStackTrace(),
                             LogTag::StoryPlayer);
        screen->EnsureVideoContainerVisible();
    }
}

Routine VideoPlaybackHandler::PlayBlackScreenNodeRoutine(NodeRef<VideoNode> node) {
    if (!node)
        co_return;
    // The wait lets the `PlayVideoNode` call that started this routine return first, so a row of
    // black-screen nodes advances over successive frames instead of in nested calls.
    co_await NextFrame();
    StoryPlayer* player = storyPlayer.Get();
    // If the story moved from node A to B during the wait, `currentNodeId` is B by now, and going
    // on would advance from the node already left.
    if (!player || currentNodeId != node->nodeId)
        co_return;  // A jump or a choice got there first.
    player->ResetProcessingNodeState();
    player->ProcessNextNode(node, false, "");
}

// With `resetPlayState` the record of the last played node is dropped before moving on, so a route
// that leads back to the same node starts it afresh instead of resuming it.
void VideoPlaybackHandler::SkipNode(NodeRef<VideoNode> node, bool resetPlayState) {
    if (resetPlayState)
        ResetStartState();
    StoryPlayer* player = storyPlayer.Get();
    if (!player)
        return;
    player->ResetProcessingNodeState();
    player->ProcessNextNode(std::move(node), false, "");
}

// Looping is switched off even if the clip is paused, and that alone is reason enough to stop it:
// a paused looping clip is stopped without `forceStop`, while a paused clip that does not loop is
// left as it is.
void VideoPlaybackHandler::ForceStopCurrentVideoPlayer(const std::string& reason, bool forceStop) {
    StoryPlayerView* screen = view.Get();
    if (!screen)
        return;
    VideoPlayer* player = screen->GetVideoPlayer();
    bool loopSwitchedOff = false;
    if (player && player->IsLooping()) {
        player->SetLooping(false);
        loopSwitchedOff = true;
    }
    const bool playing = screen->IsPlaying() || (player && player->IsPlaying());
    if (!forceStop && !loopSwitchedOff && !playing)
        return;
    LogManager::Log("[VideoPlaybackHandler] ForceStopCurrentVideoPlayer 停止视频, reason=" + reason +
                        ", url=" + (player ? player->Url() : std::string()),
                    LogTag::StoryPlayer);
    screen->StopVideo();
}

// Does not move the story on; `PlayVideoError` does that, so an error reported both ways advances
// the node only once.
void VideoPlaybackHandler::OnVideoError(VideoPlayer* /*source*/, const std::string& message) {
    LogManager::LogError("视频播放错误：" + message, LogTag::StoryPlayer);
    StopRandomTime();
}

void VideoPlaybackHandler::StopRandomTime() {
    if (RandomTimeHandler* randomTime = randomTimeHandler.Get())
        randomTime->StopRandomTimeTimer();
}

// A clip that cannot play must not hold up the story, so this goes on from the current node as
// after an ordinary end. Without a document, a node id or a matching video node, the story stays
// where it is.
void VideoPlaybackHandler::PlayVideoError(VideoPlayer& /*source*/, const std::string& message) {
    LogManager::LogError("视频播放错误，跳过播放：" + message, LogTag::StoryPlayer);
    StopRandomTime();
    const std::shared_ptr<StoryData> document = Document();
    if (!document || currentNodeId.empty()) {
        LogManager::LogError("当前没有有效的故事数据或节点ID，无法处理视频错误", LogTag::StoryPlayer);
        return;
    }
    NodeRef<VideoNode> node = FindVideoNode(currentNodeId);
    if (!node) {
        LogManager::LogError("无法获取当前节点 " + currentNodeId + "，无法处理视频错误", LogTag::StoryPlayer);
        return;
    }
    if (StoryPlayer* player = storyPlayer.Get())
        player->ProcessNextNode(node, false, "");
}

void VideoPlaybackHandler::OnVideoSpeedChanged(float speed) {
    if (StoryPlayerView* screen = view.Get())
        if (VideoPlayer* player = screen->GetVideoPlayer())
            player->SetPlaybackSpeed(speed);
}

// Nothing is unlocked here; the dialogue only asks. Its confirm callback runs later, possibly
// after this handler is gone, hence the `WhileAlive` wrapping. Declining has no callback.
void VideoPlaybackHandler::OnUnlockTripleSpeedByAd() {
    UIManager* ui = UIManager::Instance();
    CommonDialog* dialog = ui ? ui->ShowDialog() : nullptr;
    if (!dialog) {
        LogManager::LogWarning("无法创建解锁3倍速弹窗", LogTag::StoryPlayer);
        return;
    }
    dialog->ShowOnce(WhileAlive(this, [this] { UnlockTripleSpeedAfterConfirm(); }), nullptr,
                     "观看广告可永久解锁3倍速，是否继续？", "解锁3倍速", true);
}

// Three outcomes: with an ad service the unlock waits for the ad to succeed; with an `AdManager`
// but no service it is refused with a toast; with neither it is granted at once.
void VideoPlaybackHandler::UnlockTripleSpeedAfterConfirm() {
    if (AdIntegrationService* ads = adService.Get()) {
        ads->PlaySpeedUnlockAd(WhileAlive(this,
                                          [this] {
                                              // The speed controller is looked up when the ad has
                                              // ended, not when it begins, because the handle may
                                              // have emptied or changed while the ad ran.
                                              if (VideoSpeedController* speed = videoSpeedController.Get())
                                                  speed->TryUnlockTripleSpeedByAd(nullptr);
                                          }),
                               WhileAlive(this, [this] {
                                   LogManager::LogWarning("【VideoPlaybackHandler】加速解锁广告失败",
                                                          LogTag::StoryPlayer);
                                   if (StoryPlayerView* screen = view.Get())
                                       screen->ShowToast("广告播放失败，请稍后再试");
                               }));
        return;
    }
    if (FindObjectOfType<AdManager>(true)) {
        LogManager::LogError("【VideoPlaybackHandler】广告服务未初始化", LogTag::StoryPlayer);
        if (StoryPlayerView* screen = view.Get())
            screen->ShowToast("广告服务初始化失败");
        return;
    }
    // A game without ads gives the unlock straight away.
    LogManager::LogWarning("【VideoPlaybackHandler】AdManager不存在，直接解锁3倍速", LogTag::StoryPlayer);
    if (VideoSpeedController* speed = videoSpeedController.Get())
        speed->TryUnlockTripleSpeedByAd(nullptr);
}

}  // namespace Reelplot
