// When the clip of the current node has really ended: its notices, guarded against late, doubled and false ones,
// and the routines that watch the clip's time, the node's completion expression and a dialogue video's box.

#include "engine/platform/device.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "online/danmaku_manager.h"
#include "player/handlers/bgm_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/video/video_speed_manager.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "progress/bgm_manager.h"
#include "story/variable_manager.h"
#include "ui/common/vibration_manager.h"

#include <algorithm>
#include <exception>
#include <set>

namespace Reelplot {
namespace {

// Real seconds, counted from the last start that was accepted. With one at 10.0, a second notice
// for the same node at 10.3 is dropped and does not extend the window, so one at 10.6 is handled.
constexpr float duplicateStartWindow = 0.5f;
// Real seconds that both watches below give a clip to begin playing before they give up on it.
constexpr float monitorStartWait = 5;

/// Clears the end handling's two flags however the handling returns.
struct FinishedHandlingScope {
    // References to the handler's own members, so the destructor resets the handler itself, also
    // when an exception unwinds the handling.
    bool& handling;
    bool& byMonitor;
    ~FinishedHandlingScope() {
        handling = false;
        byMonitor = false;
    }
};

}  // namespace

// Works from `currentNodeId`, not from the player that reports. `ForgetFinishedPlayback` clears
// the remembered id, so a node replayed right after its end is not mistaken for a doubled notice.
void VideoPlaybackHandler::OnVideoStarted(VideoPlayer* /*player*/) {
    const float now = RealTime();
    if (currentNodeId == lastVideoStartedNodeId && now - lastVideoStartedTime < duplicateStartWindow) {
        LogManager::Warning(
            LogTag::StoryPlayer,
            "【OnVideoStarted】⚠️ 检测到重复触发！节点: {}, 距离上次仅 {}秒，跳过",
            currentNodeId, FormatFixed(now - lastVideoStartedTime, 3));
        return;
    }
    // Recorded before the node lookup, so a repeat is also dropped when the node's data cannot be
    // found.
    lastVideoStartedNodeId = currentNodeId;
    lastVideoStartedTime = now;
    if (DanmakuManager* comments = SingleInstance<DanmakuManager>::Registered(); comments && !currentNodeId.empty())
        comments->SetCurrentVideoNode(currentNodeId);
    NodeRef<VideoNode> node = FindVideoNode(currentNodeId);
    if (!node) {
        LogManager::LogWarning("[VideoPlaybackHandler] OnVideoStarted 找不到节点数据 currentNodeId=" + currentNodeId,
                               LogTag::StoryPlayer);
        return;
    }
    CheckForEarlyOptions(node);
    MarkStartedForSkip();
}

// The session mark gates the second one: when the story player refuses it, `VideoSpeedManager` is
// not told, and a repeated start does not count as another viewing for the skip.
void VideoPlaybackHandler::MarkStartedForSkip() {
    StoryPlayer* player = storyPlayer.Get();
    if (!player || player->currentChapterId.empty() || currentNodeId.empty())
        return;
    if (!player->MarkNodeAsVisitedInSession(player->currentChapterId, currentNodeId)) {
        LogManager::LogWarning("【第二次跳过】节点 " + currentNodeId +
                                   " 在本次会话中已被标记过，跳过重复标记（可能是WebGL事件重复触发）",
                               LogTag::StoryPlayer);
        return;
    }
    if (VideoSpeedManager* watched = VideoSpeedManager::Instance())
        watched->MarkNodeAsVisitedForSkip(player->currentChapterId, currentNodeId);
}

// While the story is paused the picture is still shown, but the starting choices and the skip
// button are held back. A missing story player counts as not paused.
void VideoPlaybackHandler::OnVideoPrepared(VideoPlayer* /*player*/) {
    try {
        StoryPlayerView* screen = view.Get();
        if (screen)
            screen->ShowVideo();
        StoryPlayer* player = storyPlayer.Get();
        if (!player || !player->isPaused) {
            if (NodeRef<VideoNode> node = FindVideoNode(currentNodeId))
                CheckForStartingOptions(node);
            if (screen)
                screen->ShowVideoSkipButton.Raise();
        }
    } catch (const std::exception& error) {
        LogManager::LogError(std::string("视频准备完成后处理发生错误：") + error.what(), LogTag::StoryPlayer);
    }
    // Outside the try block, so that a failure above does not leave the story player marked as
    // processing this node.
    if (StoryPlayer* player = storyPlayer.Get())
        player->ResetProcessingNodeState();
}

void VideoPlaybackHandler::OnVideoFinished(VideoPlayer* vp) {
    // The flag stays set until the handling returns, and that includes `ProcessNextNode` when it
    // is reached directly. An end reported from inside that call is therefore dropped and cannot
    // move the story on twice.
    if (isHandlingVideoFinished)
        return;
    isHandlingVideoFinished = true;
    FinishedHandlingScope scope{isHandlingVideoFinished, isTriggeredByCompleteMonitor};
    HandleFinished(vp);
}

// Filters false ends first, then treats a loop point apart, then forgets the playback and moves
// on, or waits for the resume. The order matters: a rejected notice must leave the clip and its
// records as they are.
void VideoPlaybackHandler::HandleFinished(VideoPlayer* vp) {
    // The last played node takes precedence. The current node is a fallback, and it has to pass
    // `CurrentNodeCountsAsFinished` first because the notice may belong to the clip before it.
    const std::string finishedId = lastPlayedNodeId.empty() ? currentNodeId : lastPlayedNodeId;
    StoryPlayerView* screen = view.Get();
    VideoPlayer* engine = screen ? screen->GetVideoPlayer() : nullptr;
    if (lastPlayedNodeId.empty() && !CurrentNodeCountsAsFinished(engine))
        return;
    if (engine && !IsGenuineEnd(vp, *engine))
        return;
    const std::shared_ptr<StoryData> document = Document();
    NodeRef<VideoNode> finished = FindNodeRef<VideoNode>(document, finishedId);
    if (finished && finished->loop) {
        LogManager::Log("[VideoPlaybackHandler] 循环视频到达循环点: " + finishedId, LogTag::StoryPlayer);
        // For a looping node the end is a mere loop point: its choices are offered and the clip
        // runs on. An end reported by the completion expression falls through and does finish the
        // node.
        if (!isTriggeredByCompleteMonitor) {
            ShowEndOfVideoChoicesForLoopNode(finished, document);
            return;
        }
    } else {
        ForceStopCurrentVideoPlayer("OnVideoFinished", false);
    }
    // Done before moving on, since whatever the next node records while `ProcessNextNode` runs
    // would be wiped by a later reset.
    ForgetFinishedPlayback();
    StoryPlayer* player = storyPlayer.Get();
    if (player && player->isPaused) {
        // Ended while paused (a purchase in the shop can satisfy a completion expression): acted on at the resume,
        // so that the story does not hang on a stopped clip.
        endPendingWhilePausedNodeId = finishedId;
        StartRoutine(ProcessEndAfterResume(finishedId));
        return;
    }
    MoveOnFromFinished(finishedId);
}

bool VideoPlaybackHandler::CurrentNodeCountsAsFinished(VideoPlayer* engine) {
    if (currentNodeId.empty()) {
        LogManager::LogWarning("[VideoPlaybackHandler] OnVideoFinished 跳过处理（lastPlayed 与 current 均为空）",
                               LogTag::StoryPlayer);
        return false;
    }
    // A clip with a known length that stands at its very start has not ended. Length 12 at time
    // 0.02 is rejected, 12 at 11.95 is accepted; a length of 0 passes here and is left to
    // `IsGenuineEnd`.
    if (engine && engine->Length() > 0.1f && engine->Time() < 0.1f) {
        LogManager::Warning(LogTag::StoryPlayer,
                            "[VideoPlaybackHandler] OnVideoFinished 疑似上一视频的滞后 loopPointReached（length={}s, "
                            "time={}s），当前节点尚未播放，跳过处理 nodeId={}",
                            FormatFixed(engine->Length(), 3), FormatFixed(engine->Time(), 3), currentNodeId);
        return false;
    }
    LogManager::Log("[VideoPlaybackHandler] OnVideoFinished 当前节点视为已完成: " + currentNodeId, LogTag::StoryPlayer);
    return true;
}

// Length, time and playing state come from the screen's player; `vp` tells just whether the clip
// loops. An end set off by the completion expression skips both tests, as the expression may come
// true at any point of the clip.
bool VideoPlaybackHandler::IsGenuineEnd(VideoPlayer* vp, VideoPlayer& engine) {
    const float length = engine.Length();
    const float time = engine.Time();
    LogManager::Info(LogTag::StoryPlayer, "[VideoPlaybackHandler] OnVideoFinished length={} time={} playing={} url={}",
                     FormatFixed(length, 3), FormatFixed(time, 3), engine.IsPlaying(), engine.Url());
    // Neither a length nor a position: nothing has been played, so the start state is reset along
    // with dropping the notice.
    if (!isTriggeredByCompleteMonitor && length < 0.1f && time < 0.1f) {
        LogManager::Warning(
            LogTag::StoryPlayer,
            "[VideoPlaybackHandler] OnVideoFinished 检测到异常的视频完成事件（视频长度={}秒，播放时间={}"
            "秒），跳过处理",
            FormatFixed(length, 3), FormatFixed(time, 3));
        ResetStartState();
        return false;
    }
    // A looping player has just wrapped round, so playing at 0.2 seconds is normal for it. The
    // same reading on a clip that does not loop marks a false end. A null `vp` counts as not
    // looping.
    const bool looping = vp && vp->IsLooping();
    if (!isTriggeredByCompleteMonitor && engine.IsPlaying() && time < 0.5f && !looping) {
        LogManager::Warning(LogTag::StoryPlayer,
                            "[VideoPlaybackHandler] OnVideoFinished 检测到视频仍在播放但触发完成事件（播放时间={}秒），"
                            "可能是错误事件，跳过处理",
                            FormatFixed(time, 3));
        return false;
    }
    return true;
}

void VideoPlaybackHandler::ForgetFinishedPlayback() {
    currentPlayRoutine = {};
    lastVideoStartedNodeId.clear();
    lastVideoStartedTime = 0;
    LogManager::Log("[VideoPlaybackHandler] 保留 lastPlayedNodeId=" + lastPlayedNodeId + " 供下一节点清理选项",
                    LogTag::StoryPlayer);
    StopRandomTime();
    if (StoryPlayer* player = storyPlayer.Get())
        player->ResetProcessingNodeState();
}

// The id is taken by value because the routine outlives the call that starts it; a reference to
// the caller's local string would dangle after the first wait.
Routine VideoPlaybackHandler::ProcessEndAfterResume(std::string nodeId) {
    RoutineWait resumed = WaitUntil([this] { return !storyPlayer || !storyPlayer->isPaused; });
    co_await resumed;
    // The pending id is empty after `DiscardPendingEnd` or once an earlier wait for this node has
    // acted, so two ends met in one pause move the story on once. The current id catches a node
    // started since.
    if (endPendingWhilePausedNodeId != nodeId || currentNodeId != nodeId)
        co_return;  // Another node took over meanwhile.
    endPendingWhilePausedNodeId.clear();
    // The resume plays a clip stopped before its last frames again; this node has already ended.
    ForceStopCurrentVideoPlayer("ResumeAfterEndWhilePaused", false);
    MoveOnFromFinished(nodeId);
}

// Stops the handler's routines as a whole, including an end waiting in `ProcessEndAfterResume`. A
// caller that starts something for the jump's target must do so after this call.
void VideoPlaybackHandler::DiscardPendingEnd() {
    endPendingWhilePausedNodeId.clear();
    // The watches of the node's clip, time and completion expression would end it too.
    StopAllRoutines();
    currentPlayRoutine = {};
    loopingRealtimeRouteRoutine = {};
}

// Reached directly from the end handling or later from the resume, so it looks up the player,
// document and node afresh. An empty current id in the story player does not block the move.
void VideoPlaybackHandler::MoveOnFromFinished(const std::string& finishedId) {
    StoryPlayer* player = storyPlayer.Get();
    const std::shared_ptr<StoryData> document = Document();
    if (!document)
        return;
    if (player && !player->currentNodeId.empty() && player->currentNodeId != finishedId)
        return;  // A node that is no longer current.
    NodeRef<VideoNode> node = FindNodeRef<VideoNode>(document, finishedId);
    if (!node)
        return;
    if (node->isDialogNode && dialogHandler && dialogHandler->isShowingDialog) {
        MoveOnFromDialogueClip(node);
        return;
    }
    if (!player || (node->waitForSubtitles && !AreSubtitlesComplete(*node)))
        return;  // The subtitles' completion moves the node on.
    if (GameGlobalConfig::LegacyAutoStopBgm())
        if (BGMManager* music = BGMManager::Instance()) {
            // The BGM handler's node id is cleared together with the stop, so that it does not go
            // on naming the node whose music was just ended.
            music->StopBGM(0.5f);
            if (bgmHandler)
                bgmHandler->ClearCurrentBGMNodeId();
        }
    player->ProcessNextNode(node, false, "");
}

// The caller has checked `dialogHandler`. With a popup open, the node moves on here just when
// dialogue and clip are both complete and auto-next is on; otherwise it is handed to the dialogue
// handler as pending.
void VideoPlaybackHandler::MoveOnFromDialogueClip(const NodeRef<VideoNode>& node) {
    StoryPlayerView* screen = view.Get();
    const bool bothComplete = screen && screen->AreDialogAndVideoBothComplete();
    // The dialogue is still typing, or waits for the player's tap: its own end moves the node on.
    if (screen && screen->currentDialogPopup && (!bothComplete || !GameGlobalConfig::IsAutoNextNode())) {
        dialogHandler->SetPendingProcessNode(node);
        return;
    }
    // No popup is open here, or there is no screen; without a screen `bothComplete` is false, so
    // this also ends that case.
    if (!bothComplete)
        return;
    if (!GameGlobalConfig::IsAutoNextNode()) {
        dialogHandler->SetPendingProcessNode(node);
        return;
    }
    if (storyPlayer && (!node->waitForSubtitles || AreSubtitlesComplete(*node)))
        storyPlayer->ProcessNextNode(node, false, "");
}

// Waits up to two seconds of frame time for the clip to play, leaving early if the dialogue
// appears by itself. When the time runs out the dialogue is opened all the same, so a slow clip
// does not keep its text away.
Routine VideoPlaybackHandler::BackupDialogCheckAfterPlayVideo(NodeRef<VideoNode> node) {
    constexpr float MaxWaitSeconds = 2;
    for (float waited = 0; waited < MaxWaitSeconds;) {
        if (dialogHandler && dialogHandler->isShowingDialog)
            co_return;
        if (view && view->IsPlaying()) {
            // Two more frames give the dialogue's regular opening a chance to come first.
            co_await WaitFrames(2);
            break;
        }
        co_await NextFrame();
        waited += Time().deltaTime;
    }
    // Tested again because the box may have opened during the last wait; opening it here as well
    // would show it twice.
    if (dialogHandler && !dialogHandler->isShowingDialog && node && node->isDialogNode && !node->dialogText.empty())
        dialogHandler->ShowDialogPopup(node);
}

// Does not set the completion flag, so the call passes the same tests as a player's own notice and
// may be rejected as a false end.
void VideoPlaybackHandler::TriggerVideoFinished() {
    if (StoryPlayerView* screen = view.Get())
        if (VideoPlayer* engine = screen->GetVideoPlayer())
            OnVideoFinished(engine);
}

// False means there was no player, the node had changed, or the handling threw; the watch then
// tries again a frame later. True says that the end was handed over, not that the next node has
// begun.
bool VideoPlaybackHandler::TryTriggerCompleteByMonitor(const std::string& nodeId) {
    StoryPlayerView* screen = view.Get();
    VideoPlayer* engine = screen ? screen->GetVideoPlayer() : nullptr;
    if (!engine || currentNodeId != nodeId)
        return false;
    isTriggeredByCompleteMonitor = true;
    try {
        OnVideoFinished(engine);
    } catch (const std::exception& error) {
        isTriggeredByCompleteMonitor = false;
        LogManager::LogError(std::string("[VideoPlaybackHandler] 监控触发完播失败: ") + error.what(),
                             LogTag::StoryPlayer);
        return false;
    }
    // `OnVideoFinished` returns before building its scope when another end is being handled, so
    // the flag is cleared here too. Left set, it would let a later false end through.
    isTriggeredByCompleteMonitor = false;
    return true;
}

// Ends a clip by its clock, beside the player's own notice, and fires the node's vibrations on the
// way. Looping nodes are left out, as their first pass would end them. The player is kept as a
// handle because it may be gone after a wait.
Routine VideoPlaybackHandler::MonitorVideoPlayback(NodeRef<VideoNode> node) {
    StoryPlayerView* screen = view.Get();
    if (!screen || !screen->GetVideoPlayer() || !node || node->loop)
        co_return;
    Handle<VideoPlayer> watched = screen->GetVideoPlayer();
    const std::string nodeId = node->nodeId;
    const double waitStart = RealtimeSinceStartup();
    while (watched && !watched->IsPlaying() && RealtimeSinceStartup() - waitStart < monitorStartWait)
        co_await NextFrame();
    if (!watched || !watched->IsPlaying()) {
        LogManager::LogWarning("【视频监控】视频未开始播放，停止监控，节点ID: " + nodeId, LogTag::StoryPlayer);
        co_return;
    }
    // Indices of the events already fired, so that one stays silent on the frames after its
    // moment.
    std::set<std::size_t> fired;
    bool ended = false;
    // Tests the node, not whether the clip is playing, so a pause does not end the watch. Once
    // another node is current it stops without reporting an end.
    while (watched && currentNodeId == nodeId) {
        const float time = watched->Time();
        const float length = watched->Length();
        for (std::size_t index = 0; index < node->vibrationEvents.size(); ++index) {
            const VibrationEvent& event = node->vibrationEvents[index];
            // An event at 3.00 fires from 2.95 on. There is no upper limit, so one that a slow
            // frame or a seek jumped over still fires on the next look.
            if (fired.contains(index) || time < event.time - 0.05f)
                continue;
            if (VibrationManager* vibration = VibrationManager::Instance()) {
                // Marked as fired only when a vibration manager exists; without one the event is
                // tried again on the next frame.
                fired.insert(index);
                // Intensity is kept within 1 to 100, so 0 becomes 1 and 250 becomes 100. A
                // duration of zero or less becomes 100 milliseconds.
                vibration->TriggerVibration(std::clamp(event.intensity, 1, 100),
                                            event.durationMs > 0 ? event.durationMs : 100);
            }
        }
        // A 12-second clip counts as ended from 11.9. The length must be known: with 0 the limit
        // would be -0.1 and the clip would end on the first look.
        if (length > 0 && time >= length - 0.1f) {
            LogManager::Info(LogTag::StoryPlayer,
                             "[视频监控] 视频播放完成，手动触发完成事件，节点ID: {}, 当前时间: {}秒, 总长度: {}秒",
                             nodeId, FormatFixed(time, 2), FormatFixed(length, 2));
            ended = true;
            break;
        }
        co_await NextFrame();
    }
    if (!ended)
        co_return;
    // The view is fetched again because the pointer taken before the waits may be stale. If the
    // screen has since changed its player, the end is not reported.
    StoryPlayerView* now = view.Get();
    if (now && watched && now->GetVideoPlayer() == watched.Get())
        OnVideoFinished(watched.Get());
}

// Watches the expression in three stages: at once, while the clip is yet to play, and during play.
// A node whose expression already holds can thus end before its clip shows a picture.
Routine VideoPlaybackHandler::MonitorCompleteCondition(NodeRef<VideoNode> node) {
    if (!node || node->completeMonitorExpression.empty() || !VariableManager::Instance())
        co_return;
    const std::string nodeId = node->nodeId;
    const std::string expression = node->completeMonitorExpression;
    // Looks up the variable manager at each test, as it may go away between frames; without one
    // the expression counts as not holding.
    const auto holds = [expression] {
        VariableManager* variables = VariableManager::Instance();
        return variables && variables->EvaluateCompleteMonitorExpression(expression);
    };
    if (holds()) {
        if (TryTriggerCompleteByMonitor(nodeId))
            co_return;
        // One retry a frame later, for an attempt that found no player yet. If that fails too, the
        // stages below go on trying.
        co_await NextFrame();
        if (TryTriggerCompleteByMonitor(nodeId))
            co_return;
    }
    const double waitStart = RealtimeSinceStartup();
    bool seenPlaying = false;
    while (RealtimeSinceStartup() - waitStart < monitorStartWait) {
        if (view && view->IsPlaying()) {
            seenPlaying = true;
            break;
        }
        if (holds()) {
            if (TryTriggerCompleteByMonitor(nodeId))
                co_return;
            co_await NextFrame();
            if (TryTriggerCompleteByMonitor(nodeId))
                co_return;
            // This pass has already waited a frame between its two attempts, so the wait at the
            // loop's foot is skipped.
            continue;
        }
        co_await NextFrame();
    }
    // The clip did not play within the five seconds: one last test, with a retry, and the
    // expression is watched no longer.
    if (!seenPlaying) {
        if (holds() && !TryTriggerCompleteByMonitor(nodeId)) {
            co_await NextFrame();
            TryTriggerCompleteByMonitor(nodeId);
        }
        co_return;
    }
    while (view && currentNodeId == nodeId) {
        if (!holds()) {
            co_await NextFrame();
            continue;
        }
        // Once the expression holds it is not tested again: up to three attempts on successive
        // frames, then the watch ends whatever their result. An attempt after a change of node is
        // refused by the id check.
        if (TryTriggerCompleteByMonitor(nodeId))
            co_return;
        co_await NextFrame();
        if (TryTriggerCompleteByMonitor(nodeId))
            co_return;
        co_await NextFrame();
        TryTriggerCompleteByMonitor(nodeId);
        co_return;
    }
}

// Without subtitle lines or without a controller there is nothing to wait for, so the node counts
// as complete and is not held up.
bool VideoPlaybackHandler::AreSubtitlesComplete(const VideoNode& node) const {
    const SubtitleController* subtitles = subtitleController.Get();
    return node.subtitles.subtitles.empty() || !subtitles || subtitles->IsComplete();
}

// The counterpart of the subtitle wait in `MoveOnFromFinished`. If a 10-second clip's lines finish
// at 12, this moves the node on; if they finish at 8, the clip still plays, nothing happens here,
// and the clip's end moves on.
void VideoPlaybackHandler::OnSubtitlesComplete() {
    NodeRef<VideoNode> node = FindVideoNode(currentNodeId);
    StoryPlayerView* screen = view.Get();
    VideoPlayer* engine = screen ? screen->GetVideoPlayer() : nullptr;
    StoryPlayer* player = storyPlayer.Get();
    if (node && engine && !engine->IsPlaying() && node->waitForSubtitles && player)
        player->ProcessNextNode(node, false, "");
}

}  // namespace Reelplot
