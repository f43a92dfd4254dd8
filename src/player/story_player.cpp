/*
 * Carries the story player through its life in the scene, from enabling to destruction. Enabling
 * makes sure a story is loaded, wires the handlers and schedules the saved node, which a routine
 * plays once the video is prepared or the wait runs out. Loss of focus and application pause share
 * one pause path, whose flag decides whether the delayed resume may act. A resume also checks that
 * the current node still exists and falls back when it does not. Disabling leaves a running memory
 * replay alone, while destruction detaches the video output and stops the routines.
 */
#include "player/story_player.h"

#include "engine/media/audio_listener.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "foundation/game_global_config.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "player/handlers/bgm_handler.h"
#include "player/handlers/checkpoint_handler.h"
#include "player/handlers/choice_handler.h"
#include "player/handlers/dialog_handler.h"
#include "player/handlers/input_handler.h"
#include "player/jump_manager.h"
#include "player/random_node_manager.h"
#include "player/resource_cleanup_handler.h"
#include "player/story_data_handler.h"
#include "player/ui_initialization_handler.h"
#include "player/video/video_render_strategy.h"
#include "player/video/video_speed_controller.h"
#include "player/view/checkpoint_panel.h"
#include "player/view/story_player_view.h"
#include "player/view/subtitle_controller.h"
#include "progress/bgm_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/memory_manager.h"
#include "ui/common/ui_manager.h"

#include <exception>

namespace Reelplot {

namespace {

constexpr const char* DefaultStoryPath = "GameProduceFiles/Configs/ChaptersData/Chapter1";
// Counted in frame time by DelayedPlayNode; once it is used up the node is played without a
// prepared video.
constexpr float DelayedPlayPrepareTimeout = 5.0f;
constexpr float ResumeAfterFocusDelay = 0.5f;
constexpr float ResumeAfterPauseDelay = 1.0f;
constexpr float ProcessingTimeoutSeconds = 10.0f;

// Gives an empty id both without a chapter manager and without a current chapter, so callers store
// the result unchecked.
std::string CurrentChapterIdOfManager() {
    ChapterManager* chapters = ChapterManager::Instance();
    const ChapterData* chapter = chapters ? chapters->GetCurrentChapter() : nullptr;
    return chapter ? chapter->chapterId : std::string();
}

}  // namespace

// ---- Enabling ----

void StoryPlayer::OnEnable() {
    Ensure(storyDataHandler);
    enableDeathForcedAd = GameGlobalConfig::DeathAd();
    deathAdType = GameGlobalConfig::DeathAdType();
    // A story kept from an earlier enabling is not loaded again, whereas the steps after this one
    // run on every enabling.
    if (!storyData)
        LoadInitialStory();

    // Pause state must not survive a disable: PauseForApplication reads both pause flags to decide
    // whose pause it is, and a leftover isPaused would make it take the next application pause for
    // someone else's.
    isPaused = false;
    isProcessingNode = false;
    pausedByApplication = false;
    if (dialogHandler)
        dialogHandler->ResetDialogState();
    EnsureAdService();
    WireHandlers();
    WireAfterHandlers();
}

// Tries the current chapter, then the first listed chapter, then the fixed path. A manager with no
// current chapter and an empty list falls through to the fixed path, just as a missing manager
// does.
void StoryPlayer::LoadInitialStory() {
    ChapterManager* chapters = ChapterManager::Instance();
    if (chapters) {
        if (const ChapterData* current = chapters->GetCurrentChapter()) {
            LogManager::Log("[StoryPlayer] 加载当前章节: " + current->chapterId, LogTag::StoryPlayer);
            LoadStoryData(current->jsonFilePath, true);
            return;
        }
        const std::span<ChapterData> all = chapters->GetAllChapters();
        if (!all.empty()) {
            LogManager::Log("[StoryPlayer] 无当前章节，加载第一个章节: " + all.front().chapterId, LogTag::StoryPlayer);
            LoadStoryData(all.front().jsonFilePath, true);
            return;
        }
    }
    LogManager::LogWarning(std::string("[StoryPlayer] 没有可用的章节数据，使用默认路径: ") + DefaultStoryPath,
                           LogTag::StoryPlayer);
    LoadStoryData(DefaultStoryPath, true);
}

void StoryPlayer::WireAfterHandlers() {
    if (view)
        view->SetSubtitleController(subtitleController);
    StartRoutine(DelayedAudioCheck());

    currentChapterId = CurrentChapterIdOfManager();
    if (checkpointHandler)
        checkpointHandler->SetCurrentChapterId(currentChapterId);

    if (!view)
        InitializeUI();
    ResetVideoPlayerState();
    if (view) {
        view->ClearCardOptions();
        view->EnsureVideoContainerVisible();
        view->EnsureVideoDisplayVisible();
    }

    CheckpointManager* checkpoints = CheckpointManager::Instance();
    // Without a manager or a saved node the id becomes empty, which StartSavedNode takes as
    // nothing to play. The assignment has to come before that call, since the method reads the
    // member.
    currentNodeId = checkpoints ? checkpoints->GetCurrentNodeId().value_or(std::string()) : std::string();
    StartSavedNode();

    if (videoSpeedController && view && view->GetVideoPlayer())
        view->GetVideoPlayer()->SetPlaybackSpeed(videoSpeedController->GetCurrentSpeed());
}

// Schedules the saved node instead of playing it directly. An id that the loaded story does not
// hold as a video node starts nothing.
void StoryPlayer::StartSavedNode() {
    // With the go-straight-to-game setting the chapter entry that the managers start plays the node instead.
    if (GameGlobalConfig::IsGoStraightToGame() || currentNodeId.empty() || !storyData ||
        !storyData->FindNode<VideoNode>(currentNodeId))
        return;
    if (view)
        view->EnsureVideoContainerVisible();
    // The entry count is copied now and compared after a frame. If it is 3 here and has become 4
    // when the routine continues, the saved node is dropped.
    StartRoutine(DelayedPlayNode(currentNodeId, chapterEntryCount));
}

void StoryPlayer::InitializeUI() {
    Ensure(uiInitializationHandler);
    if (!uiInitializationHandler || !view)
        return;
    // The initializer is given an empty story when none is loaded, so it gets an object to work on
    // either way.
    uiInitializationHandler->Initialize(storyData ? storyData : std::make_shared<::Reelplot::StoryData>(), view);
    uiInitializationHandler->InitializeUI();
}

void StoryPlayer::ResetVideoPlayerState() {
    if (view)
        view->ResetVideoPlayerState();
}

// ---- The first active frame ----

void StoryPlayer::Start() {
    renderStrategy = VideoRenderStrategyFactory::CreateRenderStrategy();
    // Read again although enabling did so, which picks up a chapter that became current in
    // between.
    currentChapterId = CurrentChapterIdOfManager();
    if (checkpointHandler)
        checkpointHandler->SetCurrentChapterId(currentChapterId);
    if (!UIManager::Instance())
        LogManager::LogError("【记忆播放完毕】UIManager未初始化，这会导致对话框无法显示", LogTag::General);
    // Added this late, the controller misses the first wiring: the scene gives one.
    Ensure(subtitleController);
    if (view && !subtitleController->IsInitialized())
        view->InitializeSubtitle({}, videoPlayer);
    InitializeUI();
    // A panel that is already set is kept. Otherwise it is looked up on the checkpoint view
    // object, and a failed lookup is logged without stopping the start.
    if (checkpointView && !simpleCheckpointView) {
        simpleCheckpointView = CheckpointPanelOf(*checkpointView);
        if (!simpleCheckpointView)
            LogManager::LogError("检查点界面对象缺少SimpleCheckpointView组件", LogTag::General);
    }
    // A manager assigned earlier is kept. DelayedPlayNode and OnDisable test this handle, and
    // while it is null they act as if no memory were being replayed.
    if (!memoryManager)
        memoryManager = MemoryManager::Instance();
    isInitialized = true;
    RandomNodeManager::Instance();
    if (videoSpeedController && videoSpeedController->enableVideoSpeed && videoPlayer)
        videoPlayer->SetPlaybackSpeed(videoSpeedController->GetCurrentSpeed());
    EnsureJumpManager();
    if (!productShowcaseController)
        LogManager::LogWarning("【带货系统】带货控制器未设置，请在StoryPlayer中配置ProductShowcaseController引用",
                               LogTag::ProductShowcase);
    if (!taskListView)
        LogManager::LogWarning("【任务系统】任务列表视图未设置");
}

// ---- Each frame ----

void StoryPlayer::Update() {
    if (checkpointHandler)
        checkpointHandler->UpdateCheckpointView();
    if (inputHandler)
        inputHandler->CheckInput();
    if (choiceHandler)
        choiceHandler->UpdateChoiceDisplay();
}

// ---- Delayed work ----

Routine StoryPlayer::DelayedPlayNode(std::string nodeId, int entryCount) {
    // Giving up a frame lets a chapter entry or a memory replay begin first; the two checks that
    // follow can only notice what has happened by then.
    co_await NextFrame();
    // A chapter entry that began meanwhile owns the story: the saved node belongs to the chapter it replaces.
    if (entryCount != chapterEntryCount) {
        LogManager::Log("[StoryPlayer] DelayedPlayNode 已跳过：期间开始了章节进入, nodeId=" + nodeId,
                        LogTag::StoryPlayer);
        co_return;
    }
    // Nor is the saved node played over a memory replay that the showing of the story began with.
    if (memoryManager && memoryManager->IsPlayingMemory())
        co_return;
    // Black-screen and image nodes bypass the preparation wait, which could otherwise hold them
    // until the timeout. An id that finds no video node goes on to that wait and is still passed
    // to PlayNode.
    if (storyData && !nodeId.empty()) {
        if (const VideoNode* node = storyData->FindNode<VideoNode>(nodeId)) {
            if (node->isBlackScreen) {
                LogManager::Log("[StoryPlayer] DelayedPlayNode 检测到黑屏视频节点，跳过视频准备步骤, nodeId=" + nodeId,
                                LogTag::StoryPlayer);
                PlayNode(nodeId, true);
                co_return;
            }
            if (node->GetActualDisplayType() == VideoNodeDisplayType::Image) {
                LogManager::Log("[StoryPlayer] DelayedPlayNode 纯图片节点，跳过视频 Prepare 等待, nodeId=" + nodeId,
                                LogTag::StoryPlayer);
                PlayNode(nodeId, true);
                co_return;
            }
        }
    }
    if (!view)
        co_return;
    if (view->IsPrepared()) {
        PlayNode(nodeId, true);
        co_return;
    }
    view->PrepareVideo();
    float elapsed = 0;
    // The view is tested on each pass because it can go away while the routine is suspended. At
    // 0.02 s a frame the loop gives up after about 250 frames.
    while (view && !view->IsPrepared() && elapsed < DelayedPlayPrepareTimeout) {
        co_await NextFrame();
        elapsed += Time().deltaTime;
    }
    if (!view || !view->IsPrepared())
        LogManager::Warning(LogTag::StoryPlayer,
                            "[StoryPlayer] DelayedPlayNode 视频准备超时（{0}秒），继续播放节点, nodeId={1}",
                            FormatFloat(DelayedPlayPrepareTimeout), nodeId);
    PlayNode(nodeId, true);
}

Routine StoryPlayer::DelayedAudioCheck() {
    // The waits add up, so the volume is checked about 0.5 s and 2.5 s after the start. A volume
    // of 0.1 or more is left as it is.
    for (float wait : {0.5f, 2.0f}) {
        co_await WaitSeconds(wait);
        if (AudioListener::Volume() < 0.1f)
            AudioListener::SetVolume(1.0f);
    }
}

// ---- Focus and pause of the application ----

void StoryPlayer::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        PauseForApplication();
    else
        StartRoutine(DelayedResumeAfterFocus());
}

void StoryPlayer::OnApplicationPause(bool paused) {
    if (paused)
        PauseForApplication();
    else
        StartRoutine(DelayedResumeAfterPause());
}

void StoryPlayer::PauseForApplication() {
    // Only a pause that the application caused is undone when it returns; losing focus and then going to the
    // background is still that one pause.
    const bool ownPause = !isPaused || pausedByApplication;
    // Whose pause it is has to be settled before this call, because afterwards isPaused no longer
    // tells an earlier pause from this one.
    PauseStory();
    // Losing focus while the story runs sets the flag, and going to the background next keeps it
    // set, as the pause is already the application's. If the player had paused first, ownPause is
    // false and the return resumes nothing. The isPaused term keeps the flag clear when PauseStory
    // did not take effect.
    pausedByApplication = ownPause && isPaused;
}

Routine StoryPlayer::DelayedResumeAfterFocus() {
    co_await WaitSeconds(ResumeAfterFocusDelay);
    ResumeAfterApplicationReturn("【应用焦点】当前节点不存在，尝试回退", "应用焦点恢复");
}

Routine StoryPlayer::DelayedResumeAfterPause() {
    co_await WaitSeconds(ResumeAfterPauseDelay);
    ResumeAfterApplicationReturn("【应用暂停】当前节点不存在，尝试回退", "应用暂停恢复");
}

// Both delayed routines end here and may both be pending. The focus one acts after 0.5 s and
// clears the flag, so the pause one, arriving later, finds nothing left to resume.
void StoryPlayer::ResumeAfterApplicationReturn(const char* warning, const char* context) {
    // A story already running again by other means makes the flag stale; left set, it would let a
    // later pause by the player pass for the application's.
    if (!isPaused)
        pausedByApplication = false;
    if (!isPaused || !pausedByApplication || currentNodeId.empty())
        return;
    pausedByApplication = false;
    ResumeStory();
    CheckGameStateHealth();
    // The id is read afresh, since the health check may have moved the story to another node.
    if (!ValidateNodeExists(currentNodeId)) {
        LogManager::LogWarning(warning, LogTag::StoryPlayer);
        HandleNodeNotFound(currentNodeId, true, context);
    }
}

// Once a fallback is issued the method returns, leaving the video, the processing flag and
// lastStateCheckTime untouched. The later checks therefore run for an existing node, or for an
// empty id with no checkpoint to return to.
void StoryPlayer::CheckGameStateHealth() {
    if (currentNodeId.empty()) {
        LogManager::LogWarning("【状态检查】当前节点ID为空，尝试恢复", LogTag::General);
        const std::string fallback = GetLastCheckpointBeforeCurrent();
        if (!fallback.empty()) {
            ProcessNode(fallback, true, "CheckGameStateHealth");
            return;
        }
    } else if (!ValidateNodeExists(currentNodeId)) {
        LogManager::LogWarning("【状态检查】当前节点不存在，尝试回退", LogTag::General);
        HandleNodeNotFound(currentNodeId, true, "状态检查");
        return;
    }
    if (view) {
        VideoPlayer* engine = view->GetVideoPlayer();
        // The isPaused test keeps this recovery from undoing a pause, during which a prepared but
        // idle video is expected.
        if (engine && engine->IsPrepared() && !engine->IsPlaying() && !isPaused) {
            LogManager::LogWarning("【状态检查】视频已准备但未播放，尝试恢复播放", LogTag::General);
            engine->Play();
        }
    }
    // The check's clock is the moment of the previous check, so a node held longer than that is let go.
    const float now = static_cast<float>(RealtimeSinceStartup());
    if (isProcessingNode && now - lastStateCheckTime > ProcessingTimeoutSeconds) {
        LogManager::LogWarning("【状态检查】节点处理超时，重置处理状态", LogTag::General);
        isProcessingNode = false;
    }
    lastStateCheckTime = now;
}

// ---- Disabling and destroying ----

void StoryPlayer::OnDisable() {
    try {
        // Returning here skips the cleanup and the hiding of the container alike, so a memory
        // replay keeps its picture while this component is disabled.
        if (memoryManager && memoryManager->IsPlayingMemory())
            return;
        if (resourceCleanupHandler) {
            resourceCleanupHandler->CleanupOnDisable();
        } else {
            ResetVideoPlayerState();
            if (view)
                view->HideVideoContainer();
        }
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[StoryPlayer] OnDisable 时发生错误: ") + failure.what(), LogTag::General);
    }
}

void StoryPlayer::OnDestroy() {
    try {
        if (BGMManager* music = SingleInstance<BGMManager>::Registered()) {
            music->StopBGM(0.5f);
            if (bgmHandler)
                bgmHandler->ClearCurrentBGMNodeId();
        }
        if (view) {
            if (VideoPlayer* engine = view->GetVideoPlayer()) {
                // The texture is reached through the engine, so it has to be released before the
                // next step detaches it.
                if (RenderTexture* target = engine->TargetTexture().Get())
                    target->Release();
                engine->SetTargetTexture(nullptr);
                engine->SetClip({});
            }
        }
        ClearRenderTextures();
        // Delayed routines use this object's members when they continue, so none may stay pending
        // past its destruction.
        StopAllRoutines();
        OnChapterComplete.RemoveAll();
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("[StoryPlayer] OnDestroy 时发生错误: ") + failure.what(), LogTag::General);
    }
}

}  // namespace Reelplot
