/*
 * Runs the chapter that is playing: it passes a story path to the data handler, plays a video
 * node, looks up successors and fallback nodes, and clears state when playing stops. PlayVideoNode
 * hands the node to videoPlaybackHandler when there is one; otherwise a reduced path sets up the
 * screen, tips and speed here. The lookups read storyData and currentNodeId, and give an empty
 * string or false while no story is set. Most handlers and the view are optional, so a step is
 * usually skipped when its target is missing. The routines wait first and test the objects they
 * need after the wait, since these can disappear meanwhile.
 */
#include "ads/ad_integration_service.h"
#include "engine/input/input.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/text/utf8.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic_raycaster.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "online/danmaku_manager.h"
#include "player/handlers/bgm_handler.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/death_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/input_handler.h"
#include "player/handlers/random_time_handler.h"
#include "player/handlers/tip_handler.h"
#include "player/handlers/variable_effect_handler.h"
#include "player/story_data_handler.h"
#include "player/story_player.h"
#include "player/story_player_event_bus.h"
#include "player/video/video_playback_handler.h"
#include "player/video/video_speed_controller.h"
#include "player/video/video_speed_manager.h"
#include "player/video/video_speed_view.h"
#include "player/view/story_player_view.h"
#include "progress/bgm_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/memory_manager.h"
#include "story/jump_node.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <exception>

namespace Reelplot {

// ---- Loading a story ----

void StoryPlayer::LoadStoryData(const std::string& storyPath, bool dontAutoPlay) {
    // Raised before the checks below, so a load that stops with an error still counts as a chapter
    // entry.
    ++chapterEntryCount;
    Ensure(storyDataHandler);
    Ensure(dialogHandler);
    Ensure(checkpointHandler);
    Ensure(deathHandler);
    // Only these two are mandatory. The dialog, checkpoint and death handlers ensured above are
    // passed on as they are.
    if (!storyDataHandler || !view) {
        LogManager::LogError("【故事系统】StoryDataHandler或View未初始化，无法加载故事数据", LogTag::StoryPlayer);
        return;
    }
    EnsureJumpManager();
    // While no story is set, an empty document takes its place for this call, so Initialize gets a
    // non-null story. The expression does not assign it to the member storyData.
    storyDataHandler->Initialize(storyData ? storyData : std::make_shared<::Reelplot::StoryData>(), view,
                                 Handle<StoryPlayer>(this), dialogHandler, jumpManager, memoryManager,
                                 chapterSelectController, checkpointHandler, deathHandler);
    storyDataHandler->LoadStoryData(storyPath, dontAutoPlay);
}

// ---- Nodes started in this run ----

namespace {

// Builds the one key that marking and lookup share: chapter "ch1" and node "n2" give "ch1_n2".
// Both must use it, or a marked node would not be found again.
std::string SessionKey(const std::string& chapterId, const std::string& nodeId) {
    return chapterId + "_" + nodeId;
}

}  // namespace

// Returns true only for the first mark of a node, because insert reports whether the key was new:
// ("ch1", "n2") gives true, the same call again gives false. An empty id stores nothing and also
// gives false, so false does not prove that the node was marked before.
bool StoryPlayer::MarkNodeAsVisitedInSession(const std::string& chapterId, const std::string& nodeId) {
    if (chapterId.empty() || nodeId.empty())
        return false;
    return markedNodesInSession.insert(SessionKey(chapterId, nodeId)).second;
}

// Asks without marking. Empty ids give false here too, matching the marking method, which never
// stores them.
bool StoryPlayer::IsNodeMarkedInSession(const std::string& chapterId, const std::string& nodeId) {
    if (chapterId.empty() || nodeId.empty())
        return false;
    return markedNodesInSession.contains(SessionKey(chapterId, nodeId));
}

// After this, MarkNodeAsVisitedInSession returns true again for nodes that were marked earlier.
void StoryPlayer::ClearMarkedNodesInSession() {
    markedNodesInSession.clear();
}

// ---- Lookups and the fallback node ----

std::string StoryPlayer::GetLastCheckpointBeforeCurrent() {
    // An empty result means that there is no story or that the story has no checkpoint;
    // HandleNodeNotFound then turns to the start node.
    if (!storyData)
        return {};
    // The first checkpoint in list order has two uses: it shows that the story has one at all, and
    // it is the answer when no saved checkpoint fits.
    const VideoNode* firstCheckpoint = nullptr;
    for (const VideoNode& node : storyData->videoNodes)
        if (node.IsCheckpoint()) {
            firstCheckpoint = &node;
            break;
        }
    if (!firstCheckpoint)
        return {};
    // When the current node is itself a checkpoint, the answer is the start node, and the saved
    // checkpoint is not consulted.
    if (const VideoNode* current = storyData->FindNode<VideoNode>(currentNodeId); current && current->IsCheckpoint())
        return storyData->startNodeId;
    if (CheckpointManager* checkpoints = CheckpointManager::Instance()) {
        const std::string saved = checkpoints->GetLastSavedCheckpointId().value_or(std::string());
        // A saved id counts only if this story has a video node of that id and the node is a
        // checkpoint. An id that belongs to another story therefore falls through to the first
        // checkpoint.
        if (const VideoNode* node = saved.empty() ? nullptr : storyData->FindNode<VideoNode>(saved);
            node && node->IsCheckpoint())
            return saved;
    }
    return firstCheckpoint->nodeId;
}

bool StoryPlayer::ValidateNodeExists(const std::string& nodeId) {
    if (nodeId.empty() || !storyData)
        return false;
    if (storyData->FindNode<VideoNode>(nodeId) || storyData->FindNode<ChoiceNode>(nodeId) ||
        storyData->FindNode<BGMNode>(nodeId) || storyData->FindNode<JumpNode>(nodeId))
        return true;
    // Ids that none of the four lookups finds can still be accepted here, where the id alone
    // decides and the story is not consulted.
    return JumpNode::IsJumpNode(nodeId);
}

// Tries the checkpoint lookup first, then the story's start node. True means that a fallback was
// handed to ProcessNode, not that it played; false means that no target existed and nothing was
// started.
bool StoryPlayer::HandleNodeNotFound(const std::string& nodeId, bool applyEffects, const std::string& context) {
    LogManager::LogError("【" + context + "】未找到节点：" + nodeId + "，尝试回退到最近检查点", LogTag::StoryPlayer);
    std::string target = GetLastCheckpointBeforeCurrent();
    if (target.empty() && storyData)
        target = storyData->startNodeId;
    if (target.empty()) {
        LogManager::LogError("【" + context + "回退】无法找到任何可用的回退节点", LogTag::StoryPlayer);
        return false;
    }
    ProcessNode(target, applyEffects, "HandleNodeNotFound");
    return true;
}

// Takes the first successor: nextNodeIds {"a", "b"} gives "a". A video node without successors
// does not end the search, since the id is then tried as a choice node; if that yields nothing
// either, the result is empty.
std::string StoryPlayer::GetNextNodeId(const std::string& nodeId) {
    if (nodeId.empty() || !storyData)
        return {};
    if (const VideoNode* video = storyData->FindNode<VideoNode>(nodeId); video && !video->nextNodeIds.empty())
        return video->nextNodeIds.front();
    if (const ChoiceNode* choice = storyData->FindNode<ChoiceNode>(nodeId); choice && !choice->nextNodeIds.empty())
        return choice->nextNodeIds.front();
    return {};
}

// ---- Playing a video node ----

namespace {

// True as soon as one successor id names a task node. A null story or a node without successors
// gives false.
bool LeadsToTask(const StoryData* story, const VideoNode& node) {
    return story &&
           std::ranges::any_of(node.nextNodeIds, [&](const std::string& id) { return story->FindNode<TaskNode>(id); });
}

}  // namespace

void StoryPlayer::PlayVideoNode(NodeRef<VideoNode> node) {
    if (videoPlaybackHandler) {
        // The music is stopped before the node is handed on; done afterwards, the stop would also
        // hit music started during that call. The remembered music node id is cleared along with
        // it, so that the handler does not go on naming a node whose music has ended.
        if (GameGlobalConfig::LegacyAutoStopBgm())
            if (BGMManager* music = SingleInstance<BGMManager>::Registered()) {
                music->StopBGM(0.5f);
                if (bgmHandler)
                    bgmHandler->ClearCurrentBGMNodeId();
            }
        videoPlaybackHandler->PlayVideoNode(std::move(node));
        return;
    }
    PlayVideoNodeWithoutPlaybackHandler(node);
}

/// Prepares the screen for the node without a clip: the video playback is what loads and plays clips.
void StoryPlayer::PlayVideoNodeWithoutPlaybackHandler(const NodeRef<VideoNode>& node) {
    LogManager::LogWarning("【PlayVideoNode】VideoPlaybackHandler 未初始化，使用降级逻辑", LogTag::StoryPlayer);
    if (!node)
        return;
    if (randomTimeHandler)
        randomTimeHandler->StopRandomTimeTimer();
    // The task display stays for a black-screen node and for a node that leads straight to a task;
    // before other nodes it is cleared.
    if (!node->isBlackScreen && !LeadsToTask(storyData.get(), *node))
        ClearTaskUI();
    // A failure while applying the overrides is logged and ends here, so the node is still shown,
    // with whichever overrides had been set by then.
    try {
        if (VariableManager* variables = VariableManager::Instance()) {
            SetOverriddenMaxima(*variables, node->maxDefaultValueOverrides);
            SetOverriddenMinima(*variables, node->minDefaultValueOverrides);
        }
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("应用节点最大/最小默认值覆盖时出错: ") + failure.what(), LogTag::General);
    }
    if (view && !node->isBlackScreen)
        view->ClearCardOptions();
    if (!node->analyticsKey.empty())
        DataAnalyticsManager::RecordKeyPoint(node->analyticsKey);
    StoryPlayerEventBus::PublishVideoNodePlayed(node);

    const VideoNodeDisplayType display = node->GetActualDisplayType();
    if (view) {
        view->EnsureVideoDisplayVisible();
        view->EnsureVideoContainerVisible();
    }
    if (DanmakuManager* comments = DanmakuManager::Instance())
        comments->SetCurrentVideoNode(node->nodeId);
    // A node met in the story unlocks its memory. During a memory replay the unlock is skipped,
    // since the replay passes through the same nodes.
    if (node->isMemory) {
        if (!memoryManager)
            LogManager::LogWarning("缺少记忆管理器引用，将不会自动解锁记忆", LogTag::StoryPlayer);
        else if (!memoryManager->IsPlayingMemory())
            memoryManager->UnlockMemory(node->memoryId);
    }
    // A still picture ends here, before the check for a video player, so it is shown even when
    // there is none. No playback speed is applied to it.
    if (display == VideoNodeDisplayType::Image) {
        if (view) {
            view->HideVideo();
            view->LoadAndShowImage(node->imagePath);
        }
        if (tipHandler)
            tipHandler->UpdateTipButtonForNode(node, Handle<StoryPlayer>(this));
        return;
    }
    // What was done above, such as the published event and the memory unlock, is not undone when
    // the player is missing.
    if (!videoPlayer) {
        LogManager::LogError("PlayVideoNode: videoPlayer组件为空", LogTag::StoryPlayer);
        return;
    }
    if (view)
        view->HideImage();
    // For a black-screen node the picture is hidden but the video is not brought up.
    if (!node->isBlackScreen && view)
        view->ShowVideo();
    if (tipHandler)
        tipHandler->UpdateTipButtonForNode(node, Handle<StoryPlayer>(this));
    ApplySpeedForNode(node->nodeId);
}

void StoryPlayer::ApplySpeedForNode(const std::string& nodeId) {
    VideoPlayer* engine = view ? view->GetVideoPlayer() : nullptr;
    // Sets the chosen speed at first; the last line of the method settles it once it is known
    // whether speeding up is offered for this node.
    if (videoSpeedController && engine)
        engine->SetPlaybackSpeed(videoSpeedController->GetCurrentSpeed());
    // Stays false without a chapter id or a speed manager, so such a node is treated as seen for
    // the first time.
    bool visited = false;
    if (!currentChapterId.empty())
        if (VideoSpeedManager* speeds = VideoSpeedManager::Instance())
            visited = speeds->IsNodeVisited(currentChapterId, nodeId);
    if (!engine || !videoSpeedController)
        return;
    // With the second-time-only setting on, a chosen speed of 2.0 falls back to 1.0 on an
    // unvisited node and stays 2.0 on a visited one. With the setting off, it applies to both.
    const bool offered = !GameGlobalConfig::VideoAccSecondTimeOnly() || visited;
    if (videoSpeedController->view)
        videoSpeedController->view->Object().SetActive(offered && videoSpeedController->enableVideoSpeed);
    engine->SetPlaybackSpeed(offered ? videoSpeedController->GetCurrentSpeed() : 1.0f);
}

// ---- The end of a chapter without its endpoint handler ----

void StoryPlayer::ShowChapterSelectWithoutEndpointHandler() {
    LogManager::LogError("【StoryPlayer】EndpointHandler未初始化，尝试直接显示章节选择界面", LogTag::StoryPlayer);
    if (!view)
        return;
    // The player's own chapter id comes first, and the chapter manager is asked only when it is
    // empty. If neither knows a chapter, the empty id is still passed to the view.
    std::string chapterId = currentChapterId;
    if (chapterId.empty())
        if (ChapterManager* chapters = ChapterManager::Instance())
            if (const ChapterData* chapter = chapters->GetCurrentChapter())
                chapterId = chapter->chapterId;
    LogManager::Log("【StoryPlayer】直接清理UI并显示章节选择界面 - 当前章节ID: " + chapterId, LogTag::StoryPlayer);
    // The clearing comes before the chapter selection is shown; in the other order it would run
    // over the screen just opened.
    view->ClearVideoPlayerState();
    view->ClearAllUIState();
    view->HideVideoDisplay();
    view->HideSubtitleContainer();
    view->ShowChapterSelect(chapterId);
}

// ---- Clearing the video state ----

void StoryPlayer::ClearVideoState() {
    ClearVideoStateInternal();
}

// One try block spans the whole sequence: a step that throws ends it, and the error is logged and
// does not reach the caller.
void StoryPlayer::ClearVideoStateInternal() {
    try {
        if (view) {
            view->StopVideo();
            view->ClearVideoPlayerState();
            view->ClearAllUIState();
        }
        if (variableEffectHandler)
            variableEffectHandler->StopVariableRateEffects("StoryPlayer-ClearVideoState");
        // These flags belong to the node being dropped. Left set, they would make the next node
        // look paused or still in processing.
        isProcessingNode = false;
        isPaused = false;
        pausedByApplication = false;
        if (dialogHandler)
            dialogHandler->ResetDialogState();
        if (choiceHandler)
            choiceHandler->ClearDisplayedChoiceNodes();
        if (inputHandler)
            inputHandler->ResetDoubleClickState();
        StopAllRoutines();
        ResetVideoPlayerState();
        ClearRenderTextures();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("ClearVideoState时发生错误: ") + failure.what(), LogTag::General);
    }
}

void StoryPlayer::ForceStopCurrentVideoPlayer(const std::string& /*reason*/, bool forceStop) {
    if (!view)
        return;
    VideoPlayer* engine = view->GetVideoPlayer();
    // A looping clip is stopped whatever forceStop says, and its looping is switched off first.
    // Other clips need forceStop, or a view or engine that reports playing.
    if (engine && engine->IsLooping()) {
        engine->SetLooping(false);
        view->StopVideo();
        return;
    }
    if (forceStop || view->IsPlaying() || (engine && engine->IsPlaying()))
        view->StopVideo();
}

void StoryPlayer::ClearRenderTextures() {
    // The loop goes over the addresses of the members, so the assignment at its end empties the
    // members themselves and not copies. A texture that is already gone is skipped, but its handle
    // is still emptied.
    for (Handle<RenderTexture>* texture : {&currentVideoTexture, &nextVideoTexture}) {
        if (RenderTexture* held = texture->Get())
            held->Release();
        *texture = nullptr;
    }
}

// From here on lookups such as GetNextNodeId find nothing until a story is set again.
void StoryPlayer::ClearStoryDataReferences() {
    storyData = nullptr;
    currentNodeId.clear();
    currentChapterId.clear();
}

void StoryPlayer::ClearChapterCompleteEvent() {
    OnChapterComplete.RemoveAll();
}

void StoryPlayer::TriggerChapterComplete(const ChapterData& chapterData) {
    if (OnChapterComplete.HasListeners())
        OnChapterComplete.Raise(chapterData);
}

void StoryPlayer::ContinueVideoWithoutReplay() {
    isPaused = false;
    // Resumes only a prepared, stopped clip that is not within its last five frames: of 300
    // frames, 294 still resumes and 295 does not. The pause flag above is cleared in both cases.
    if (view && view->IsPrepared() && !view->IsPlaying() && view->CurrentFrame() < view->FrameCount() - 5)
        view->PlayVideo();
}

// Preserving the display skips the whole clean-up, including the displayed choices and the dialog
// state.
void StoryPlayer::CleanupUIForNewNode(bool preserveDisplay) {
    if (preserveDisplay)
        return;
    if (view) {
        view->HideDialogPopup();
        view->SetVideoDisplayToBlack();
    }
    if (choiceHandler)
        choiceHandler->ClearDisplayedChoiceNodes();
    if (dialogHandler)
        dialogHandler->ResetDialogState();
}

// Counts characters, not bytes, so a multi-byte character is not cut apart. "abcdef" with a limit
// of 4 gives "abcd...(6)"; the suffix comes on top of the limit and holds the full length. A
// negative limit counts as 0.
std::string StoryPlayer::TruncateForLog(const std::string& value, int maxLength) {
    if (value.empty())
        return "null";
    const int length = CharacterCount(value);
    if (maxLength >= length)
        return value;
    return CharacterSubstring(value, 0, std::max(maxLength, 0)) + "...(" + std::to_string(length) + ")";
}

Routine StoryPlayer::DelayedTextureRelease(Handle<RenderTexture> texture) {
    if (!texture)
        co_return;
    co_await WaitFrames(2);
    // The texture may have been destroyed during the two frames, so the handle is resolved anew
    // before release and destruction.
    if (RenderTexture* held = texture.Get()) {
        held->Release();
        Destroy(held);
    }
    co_await EndOfFrame();
}

bool StoryPlayer::IsPointerOverUIButton() {
    try {
        // The first touch takes precedence; the pointer position counts only when nothing touches
        // the screen.
        const Vector2 position = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::PointerPosition();
        for (const RaycastResult& hit : UiRaycast::RaycastAll(position)) {
            GameObject* object = hit.object.Get();
            if (object && (object->GetComponent<Selectable>() || object->GetComponent<Button>()))
                return true;
        }
    } catch (const std::exception&) {
        return false;
    }
    return false;
}

// ---- Memory replays ----

Routine StoryPlayer::DelayedPlayMemory(std::string memoryId) {
    // The id is taken by value, so the routine keeps its own copy through the waits even if the
    // caller's string is gone.
    co_await NextFrame();
    co_await WaitSeconds(0.3f);
    if (!memoryManager) {
        LogManager::LogError("memoryManager为空，无法重播记忆", LogTag::StoryPlayer);
        co_return;
    }
    if (!PlayMemory(memoryId))
        LogManager::LogError("重播记忆失败: " + memoryId, LogTag::StoryPlayer);
}

Routine StoryPlayer::DelayedShowMemoryUI() {
    co_await NextFrame();
    co_await WaitSeconds(0.3f);
    if (!memoryManager) {
        LogManager::LogError("memoryManager为空，无法显示记忆界面", LogTag::StoryPlayer);
        co_return;
    }
    try {
        memoryManager->Object().SetActive(true);
        memoryManager->ShowMemoryUI();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("显示记忆界面时发生异常: ") + failure.what(), LogTag::StoryPlayer);
    }
}

// ---- Test operations ----

void StoryPlayer::TestAdIntegration() {
    if (!adService) {
        LogManager::LogError("【测试】广告服务未初始化", LogTag::StoryPlayer);
        return;
    }
    // This node is built by hand and is not added to the story. It leads back to the current node,
    // or to a fixed id when none is playing.
    auto node = std::make_shared<ChoiceNode>();
    node->nodeId = "test_ad_choice_node";
    node->choiceText = "【测试】观看广告获得奖励";
    node->requireAd = true;
    node->adType = "rewarded";
    node->nextNodeIds = {currentNodeId.empty() ? std::string("test_fallback") : currentNodeId};
    node->isActive = true;
    if (!choiceHandler) {
        LogManager::LogError("【测试】ChoiceHandler未初始化", LogTag::StoryPlayer);
        return;
    }
    choiceHandler->ShowChoiceNode(node);
}

void StoryPlayer::TestAdServiceAPI() {
    AdIntegrationService* ads = adService.Get();
    if (!ads) {
        LogManager::LogError("【测试】广告服务未初始化", LogTag::StoryPlayer);
        return;
    }
    auto node = std::make_shared<ChoiceNode>();
    node->nodeId = "test_api_node";
    node->requireAd = true;
    node->adType = "rewarded";
    // Calls the ad service directly, without the choice handler. Only a failure logs a message
    // from here.
    ads->PlayChoiceAd(
        node, currentNodeId.empty() ? std::string("test_target") : currentNodeId, [] {},
        [] { LogManager::LogWarning("========== 【广告API测试】失败 ==========", LogTag::StoryPlayer); });
}

Routine StoryPlayer::SimulateAdDelay(std::function<void()> onComplete) {
    co_await WaitSeconds(1.0f);
    if (onComplete)
        onComplete();
}

Routine StoryPlayer::FlashButtonRed(Handle<Button> button) {
    if (!button)
        co_return;
    // A copy of the colours is kept, so the exact former set returns after 0.2 seconds, provided
    // the button still exists by then.
    const Selectable::ColorBlock remembered = button->Colors();
    Selectable::ColorBlock flashed = remembered;
    flashed.normal = Color{1.0f, 0.3f, 0.3f, 1.0f};
    button->SetColors(flashed);
    co_await WaitSeconds(0.2f);
    if (button)
        button->SetColors(remembered);
}

// ---- The running story as the lower layers see it ----

void StoryPlayer::ClearSkipVisitedNodes() {
    // Only a chapter entry clears them: a delayed start of the previous chapter's node must not follow.
    ++chapterEntryCount;
    if (VideoSpeedManager* speeds = VideoSpeedManager::Instance())
        speeds->ClearSkipVisitedNodes();
}

// Depends on the parents as well: after Show the result is still false while a parent object is
// inactive.
bool StoryPlayer::IsShown() {
    return Object().ActiveInHierarchy();
}

void StoryPlayer::Show() {
    Object().SetActive(true);
}

void StoryPlayer::ShowVideoSurface() {
    if (!view)
        return;
    view->EnsureVideoContainerVisible();
    view->EnsureVideoDisplayVisible();
}

void StoryPlayer::HideVideoSurface() {
    if (!view)
        return;
    // The clip is stopped before its container disappears. ShowVideoSurface makes the surface
    // visible again but does not restart the clip.
    view->StopVideo();
    view->HideVideoContainer();
}

}  // namespace Reelplot
