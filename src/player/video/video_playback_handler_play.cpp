// The play routine of a video node: the previous clip let go of, the clip found and loaded, prepared with retries,
// bound to a render texture, started at the chosen speed, and its end monitors armed.

#include "engine/assets/resource_index.h"
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "loading/asset_decoding.h"
#include "loading/load_manager.h"
#include "player/handlers/bgm_handler.h"
#include "player/story_player.h"
#include "player/video/video_playback_handler.h"
#include "player/video/video_speed_controller.h"
#include "player/view/story_player_view.h"
#include "progress/bgm_manager.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

namespace Reelplot {
namespace {

constexpr int prepareAttempts = 3;
// Seconds allowed for one attempt. With three attempts, a clip that never becomes ready and
// reports no error holds the story for about nine seconds before it is passed over.
constexpr float prepareTimeout = 3;
constexpr int defaultTextureWidth = 1920;
constexpr int defaultTextureHeight = 1080;
// Put only before bare file names; a path that already names a folder is left where it is.
constexpr std::string_view storyClipsFolder = "GameResources/GameResources/Stories/ChapterVideos/StoryVideos/";

// Shared by the load callback and the waiting routine, so whichever finishes last still finds it
// alive. The completed flag is separate from the clip because a failed load also completes, with
// no clip.
struct PendingLoad {
    bool completed = false;
    VideoClipRef clip;
};

std::string WithoutExtension(std::string path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // Only a dot in the last part of the path counts: a.b/clip.mp4 becomes a.b/clip, while
    // a.b/clip stays as it is.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.resize(dot);
    return path;
}

VideoClipRef LoadClipNow(const std::string& path) {
    LoadManager* loader = LoadManager::Instance();
    return loader ? loader->Load<VideoClip>(path) : nullptr;
}

/// The clip straight from the built-in resources, when the one loaded went away.
VideoClipRef LoadBuiltInClip(const std::string& path) {
    const std::optional<std::string> file = FindResource(path, ResourceKindOf(AssetType::VideoClip));
    if (!file)
        return nullptr;
    VideoClip clip = VideoClip::FromFile(*file);
    // A file that gives an unusable clip is turned into null, so the caller has one failure to
    // test for.
    return clip ? std::make_shared<const VideoClip>(std::move(clip)) : nullptr;
}

}  // namespace

// Turns the path written in the story into a resource path without project prefix or extension.
// Assets/Resources/GameResources/x/a.mp4 becomes GameResources/x/a, Videos/a.mp4 becomes Videos/a,
// and a bare a.mp4 becomes a inside the story clips folder. The prefix goes first, so
// Resources/a.mp4 also counts as a bare name. The erased lengths, 17 and 10, must match the
// prefixes tested.
std::string VideoPlaybackHandler::NormalizeClipPath(const std::string& videoClipPath) {
    std::string path = videoClipPath;
    if (path.starts_with("Assets/Resources/"))
        path.erase(0, 17);
    else if (path.starts_with("Resources/"))
        path.erase(0, 10);
    if (!path.starts_with("GameResources/") && path.find('/') == std::string::npos)
        path = std::string(storyClipsFolder) + path;
    return WithoutExtension(std::move(path));
}

// Runs the stages strictly in order, as each relies on what the one before left in the player. The
// waiting stages report back through shared flags: loaded has to be set to true by success, while
// goOn starts true and is cleared only when preparation gives up.
Routine VideoPlaybackHandler::PlayVideoNodeRoutine(NodeRef<VideoNode> node, bool fastSwitch) {
    co_await ReleasePreviousClip(fastSwitch);
    auto loaded = std::make_shared<bool>(false);
    co_await LoadNodeClip(node, loaded);
    // The loading stage has already passed the node over or reset the player's processing state,
    // so nothing is left to do here.
    if (!*loaded)
        co_return;
    auto goOn = std::make_shared<bool>(true);
    co_await PrepareNodeClip(node, goOn);
    if (!*goOn)
        co_return;
    // These three steps do not wait. ArmFollowUps also runs when StartClip held back because the
    // story is paused; the loop watch sits out the pause by itself.
    PlayBackgroundMusic(node);
    StartClip(node);
    ArmFollowUps(node);
}

/// Lets go of the clip still held, normally already let go of by `PlayVideoNode`; a frame or two for the player to
/// drop it, unless the switch is to be fast.
Routine VideoPlaybackHandler::ReleasePreviousClip(bool fastSwitch) {
    if (StoryPlayerView* screen = view.Get()) {
        if (VideoPlayer* player = screen->GetVideoPlayer(); player && (player->IsPlaying() || player->IsPrepared())) {
            // Read before the calls below, which stop the player and clear what is being asked
            // about. It decides the number of frames waited: none on a fast switch, one if the
            // player held neither address nor clip, two otherwise.
            const bool heldNothing = player->Url().empty() && !player->Clip();
            LogManager::Info(LogTag::StoryPlayer, "[VideoPlaybackHandler] 停止上一个视频 playing={} prepared={}",
                             player->IsPlaying(), player->IsPrepared());
            player->Stop();
            if (!heldNothing)
                player->SetUrl("");
            player->SetClip({});
            if (!fastSwitch) {
                co_await NextFrame();
                if (!heldNothing)
                    co_await NextFrame();
            }
        }
    }
}

/// Gives the screen the node's clip: a URL as it stands, else the preloaded clip, a load now, the preview folder's
/// copy, a load in the background, or the built-in one. `loaded` stays false when the node was passed over or
/// nothing could be played.
Routine VideoPlaybackHandler::LoadNodeClip(NodeRef<VideoNode> node, std::shared_ptr<bool> loaded) {
    const std::string& clipPath = node->videoClipPath;
    // An address is passed on unchanged: it is not normalized, and neither the preloaded clip nor
    // the loader is consulted.
    if (clipPath.starts_with("http")) {
        if (StoryPlayerView* screen = view.Get())
            screen->LoadVideoURL(clipPath, node->loop, node->volume);
        *loaded = true;
        co_return;
    }
    StartPreloadNextVideo(node.get());
    const std::string path = NormalizeClipPath(clipPath);
    // Tells whether the clip came from the preload. What was prepared ahead must then be either
    // released or handed over below, depending on whether the clip can be shown.
    bool preloaded = false;
    VideoClipRef clip = ClipAtHand(node->nodeId, path, preloaded);
    if (!clip) {
        auto arrived = std::make_shared<VideoClipRef>();
        co_await LoadClipInBackground(node, path, arrived);
        // LoadClipInBackground has already dealt with the failure; passing the node over here too
        // would do it twice.
        if (!*arrived)
            co_return;
        clip = *arrived;
    }
    StoryPlayerView* screen = view.Get();
    if (!clip || !screen) {
        if (preloaded)
            ReleasePreparedAhead();
        LogManager::LogError("【视频加载】非WebGL平台但没有有效的videoClip，跳过视频播放: " + node->nodeId,
                             LogTag::StoryPlayer);
        SkipNode(node, true);
        co_return;
    }
    screen->LoadVideoClip(clip, node->loop, node->volume);
    // Done once the screen has taken the clip, since the screen's own player is the receiver.
    if (preloaded)
        HandOverPreparedAhead(screen->GetVideoPlayer());
    StoryPlayer* player = storyPlayer.Get();
    VideoSpeedController* speed = player ? player->videoSpeedController.Get() : nullptr;
    // Carries the currently chosen speed over to the new clip before it is prepared and started.
    if (VideoPlayer* engine = screen->GetVideoPlayer(); engine && speed)
        engine->SetPlaybackSpeed(speed->GetCurrentSpeed());
    *loaded = true;
}

// Tries the sources that answer at once: the preloaded clip, a direct load, then the preview
// folder. A null result sends the caller on to the background load.
VideoClipRef VideoPlaybackHandler::ClipAtHand(const std::string& nodeId, const std::string& path, bool& preloaded) {
    VideoClipRef clip;
    preloaded = TryConsumePreloadedClip(nodeId, clip);
    if (!preloaded) {
        const double loadStart = RealtimeSinceStartup();
        clip = LoadClipNow(path);
        LogManager::Info(LogTag::StoryPlayer, "[VideoPlaybackHandler] 同步加载视频 {} 耗时={}秒", path,
                         FormatFixed(RealtimeSinceStartup() - loadStart, 3));
    }
    // The copy is sought under the same name in the sibling folder: ChapterVideos/StoryVideos/a
    // becomes ChapterVideos/ChapterPreviewVideos/a. Paths without StoryVideos have no such copy to
    // try.
    if (!clip && path.find("StoryVideos") != std::string::npos)
        clip = LoadClipNow(ReplaceAll(path, "StoryVideos", "ChapterPreviewVideos"));
    return clip;
}

// Fills arrived only on success. A load that brings nothing passes the node over; one that brings
// an empty clip falls back to the built-in resource, and if that is missing too, the player's
// processing state is reset instead. The path is taken by value because the routine outlives the
// call that started it.
Routine VideoPlaybackHandler::LoadClipInBackground(NodeRef<VideoNode> node, std::string path,
                                                   std::shared_ptr<VideoClipRef> arrived) {
    auto pending = std::make_shared<PendingLoad>();
    if (LoadManager* loader = LoadManager::Instance()) {
        loader->LoadAsync<VideoClip>(path, [pending, path](VideoClipRef loaded) {
            pending->clip = std::move(loaded);
            pending->completed = true;
            if (!pending->clip) {
                LogManager::LogError("【视频加载】异步加载失败：" + path, LogTag::StoryPlayer);
                LogManager::LogError("【视频加载】请检查：1. 路径是否正确 2. 资源是否在Resources目录 3. "
                                     "资源是否已正确导入",
                                     LogTag::StoryPlayer);
            }
        });
    } else {
        // With no loader no callback will ever come, so the wait is ended here and the missing
        // clip is treated as a failed load.
        pending->completed = true;
    }
    RoutineWait loaded = WaitUntil([pending] { return pending->completed; });
    co_await loaded;
    if (!pending->clip) {
        LogManager::LogError("【视频加载】⚠️⚠️⚠️ "
                             "视频加载失败（videoLoadSuccess=false），跳过视频播放并处理下一个节点: " +
                                 node->nodeId,
                             LogTag::StoryPlayer);
        SkipNode(node, true);
        co_return;
    }
    VideoClipRef clip = pending->clip;
    // The pointer was tested above; this tests the clip it points to, which can be unusable
    // although the load reported one.
    if (!*clip) {
        clip = LoadBuiltInClip(path);
        if (!clip) {
            LogManager::LogError("【视频循环】无法加载视频：" + path, LogTag::StoryPlayer);
            if (StoryPlayer* player = storyPlayer.Get())
                player->ResetProcessingNodeState();
            co_return;
        }
    }
    *arrived = std::move(clip);
}

/// Prepares the clip, in up to `prepareAttempts` tries; after the last failed one the node is passed over and `goOn`
/// becomes false.
Routine VideoPlaybackHandler::PrepareNodeClip(NodeRef<VideoNode> node, std::shared_ptr<bool> goOn) {
    // Leaves goOn true; the later stages test the screen for themselves.
    if (!view)
        co_return;
    bool prepared = false;
    const double prepareStart = RealtimeSinceStartup();
    LogManager::Log("[VideoPlaybackHandler] 开始准备视频: " + node->nodeId, LogTag::StoryPlayer);
    // The first attempt uses the player as it was loaded; the second and third reopen it first.
    for (int attempt = 1; attempt <= prepareAttempts && !prepared; ++attempt) {
        if (attempt > 1) {
            LogManager::Info(LogTag::StoryPlayer, "【视频加载】第 {}/{} 次重试", attempt, prepareAttempts);
            co_await ReopenForRetry();
        }
        // The screen can go away while ReopenForRetry waits, and PrepareOnce uses it without a
        // test at its start.
        if (!view)
            break;
        auto errored = std::make_shared<bool>(false);
        co_await PrepareOnce(errored);
        // The prepared state alone decides success; the error flag only ends the wait early and
        // words the warning.
        if (view && view->IsPrepared()) {
            prepared = true;
            LogManager::Info(LogTag::StoryPlayer, "[VideoPlaybackHandler] ✓ Prepare成功，耗时={}秒，尝试次数={}",
                             FormatFixed(RealtimeSinceStartup() - prepareStart, 3), attempt);
            break;
        }
        LogPrepareFailure(attempt, *errored);
        if (attempt == prepareAttempts) {
            Engine::LogError("【视频加载】⚠️⚠️⚠️ 已达最大重试({})，跳过此视频",
                             prepareAttempts);
            SkipNode(node, true);
            *goOn = false;
            co_return;
        }
        Engine::LogWarning("【视频加载】立即重试（剩余 {} 次）", prepareAttempts - attempt);
    }
    // Leaving the loop because the screen went away skips this. It follows preparation because the
    // texture's size is compared with the width and height the player reports.
    if (prepared)
        BindRenderTexture();
}

/// Stops the player and, a frame later, sets its address again, so that the next preparation opens it afresh.
Routine VideoPlaybackHandler::ReopenForRetry() {
    VideoPlayer* engine = view ? view->GetVideoPlayer() : nullptr;
    if (!engine)
        co_return;
    engine->Stop();
    co_await NextFrame();
    // Fetched again, as the screen or its player may have changed during the frame waited.
    if (VideoPlayer* again = view ? view->GetVideoPlayer() : nullptr) {
        // Copied before the address is cleared, since the same value is put back right after.
        const std::string url = again->Url();
        again->SetUrl("");
        again->SetUrl(url);
    }
}

/// Starts preparing and waits until the clip is prepared, an error is reported (which sets `errored`) or the
/// time is up.
Routine VideoPlaybackHandler::PrepareOnce(std::shared_ptr<bool> errored) {
    // The caller has to make sure the screen exists. Later uses test it, because frames pass in
    // between.
    view->PrepareVideo();
    Handle<VideoPlayer> watched = view->GetVideoPlayer();
    // Kept so the listener can be removed after the wait; otherwise each retry would add one more
    // and a single error would be logged several times.
    std::optional<ListenerId> errorListener;
    if (watched)
        errorListener = watched->errorReceived.Add(this, [errored](VideoPlayer&, const std::string& message) {
            LogManager::LogError("【视频加载】⚠️ Prepare时发生错误: " + message, LogTag::StoryPlayer);
            *errored = true;
        });
    float elapsed = 0;
    int reported = 0;
    while (view && !view->IsPrepared() && !*errored && elapsed < prepareTimeout) {
        co_await NextFrame();
        elapsed += Time().deltaTime;
        // Logs once per half second begun, not per frame: 0.52 s gives step 1 and logs, 0.9 s is
        // still step 1, 1.03 s gives step 2. A long frame that jumps several steps logs once.
        if (static_cast<int>(elapsed / 0.5f) > reported) {
            reported = static_cast<int>(elapsed / 0.5f);
            LogManager::Info(LogTag::StoryPlayer, "【视频加载】准备中... {}秒", FormatFixed(elapsed, 1));
        }
    }
    if (errorListener && watched)
        watched->errorReceived.Remove(*errorListener);
}

// Screen and player may be gone by now, so each value has a fallback and the warning is written in
// any case.
void VideoPlaybackHandler::LogPrepareFailure(int attempt, bool errored) {
    VideoPlayer* engine = view ? view->GetVideoPlayer() : nullptr;
    LogManager::Warning(
        LogTag::StoryPlayer,
        "【视频加载】⚠️⚠️⚠️ 第 {}/{} 次失败: {}, url={}, source={}, isPrepared={}, "
        "currentWeChatVideoUrl={}",
        attempt, prepareAttempts, errored ? "错误" : "超时", engine ? engine->Url() : "",
        engine ? (engine->Source() == VideoSource::Url ? "Url" : "VideoClip") : "", view && view->IsPrepared(),
        view ? view->currentWeChatVideoUrl : "");
}

// Creates the render strategy on first use and keeps it for later clips. If the strategy needs a
// render texture, the current one is reused when its size fits; otherwise a new one is made and
// takes its place once the screen shows it.
void VideoPlaybackHandler::BindRenderTexture() {
    if (!renderStrategy)
        renderStrategy = VideoRenderStrategyFactory::CreateRenderStrategy();
    if (!renderStrategy) {
        LogManager::LogError("【视频加载】无法创建视频渲染策略", LogTag::StoryPlayer);
        return;
    }
    if (!renderStrategy->RequiresRenderTexture())
        return;
    StoryPlayerView* screen = view.Get();
    VideoPlayer* player = screen ? screen->GetVideoPlayer() : nullptr;
    // A player that reports no size yet counts as 1920 by 1080. With a current texture of 1280 by
    // 720, another 1280 by 720 clip reuses it and a 1920 by 1080 clip gets a new one.
    const int width = player && player->Width() > 0 ? player->Width() : defaultTextureWidth;
    const int height = player && player->Height() > 0 ? player->Height() : defaultTextureHeight;
    RenderTexture* current = currentVideoTexture.Get();
    const bool reused = current && current->IsCreated() && current->Width() == width && current->Height() == height;
    nextVideoTexture =
        reused ? current : renderStrategy->CreateRenderTexture(player, defaultTextureWidth, defaultTextureHeight);
    RenderTexture* texture = nextVideoTexture.Get();
    if (!texture) {
        LogManager::LogError("【视频加载】策略返回的RenderTexture为null", LogTag::StoryPlayer);
        return;
    }
    if (!screen)
        return;
    screen->HideImage();
    screen->SetVideoPlayerTargetTexture(texture);
    renderStrategy->SetVideoTexture(texture, screen->VideoDisplay());
    if (renderStrategy->RequiresVideoContainer())
        renderStrategy->ShowVideo(screen->VideoContainer(), screen->VideoDisplay());
    screen->EnsureVideoDisplayVisible();
    if (!reused) {
        // The old texture is given up only after the screen has been switched to the new one, and
        // then with a delay, so it is not pulled away while still in view.
        if (current)
            screen->StartDelayedTextureRelease(current);
        currentVideoTexture = texture;
        nextVideoTexture = nullptr;
    } else {
        nextVideoTexture = nullptr;
    }
}

void VideoPlaybackHandler::PlayBackgroundMusic(NodeRef<VideoNode> node) {
    const std::shared_ptr<StoryData> document = Document();
    BGMManager* music = BGMManager::Instance();
    // Missing music does not hold up the clip; the routine goes on to start it.
    if (!document || !music) {
        LogManager::Warning(LogTag::StoryPlayer, "【视频加载】跳过BGM播放：BGMManager={}, storyData={}",
                            music != nullptr, document != nullptr);
        return;
    }
    // The result is stored even when it is empty, so the handler does not keep an outdated music
    // node.
    std::optional<std::string> chosen = music->SmartPlayBGM(node.get(), document);
    if (bgmHandler)
        bgmHandler->SetCurrentBGMNodeId(std::move(chosen));
}

void VideoPlaybackHandler::StartClip(NodeRef<VideoNode> node) {
    StoryPlayer* player = storyPlayer.Get();
    StoryPlayerView* screen = view.Get();
    if (!player || player->isPaused || !screen)
        return;  // A paused story is started again by its resume.
    LogManager::Log("[VideoPlaybackHandler] 开始播放视频: " + node->nodeId, LogTag::StoryPlayer);
    screen->PlayVideo();
    VideoPlayer* engine = screen->GetVideoPlayer();
    if (!engine) {
        LogManager::LogWarning(
            "[VideoPlaybackHandler] PlayVideoNodeRoutine VideoPlayer为null，无法设置lastPlayedNodeId",
            LogTag::StoryPlayer);
        return;
    }
    const float length = engine->Length();
    const float time = engine->Time();
    // The player may not report playing right after the start, so its position counts as well,
    // provided the length is known. The last test matters only for clips shorter than about 0.15
    // s: at a length of 0.12 s, a position of 0.03 s is enough.
    const bool started = screen->IsPlaying() || (length > 0 && time > 0.05f) || (length > 0 && time >= length - 0.1f);
    const std::string state = fmt::format("isPlaying={}, time={}, length={}", screen->IsPlaying(), FormatFixed(time, 3),
                                          FormatFixed(length, 3));
    if (started) {
        // Set only on evidence of a start; otherwise the id of the clip before stays.
        lastPlayedNodeId = node->nodeId;
        LogManager::Log("[VideoPlaybackHandler] 视频已开始播放 lastPlayedNodeId=" + lastPlayedNodeId + ", " + state,
                        LogTag::StoryPlayer);
    } else {
        LogManager::LogWarning("[VideoPlaybackHandler] 视频可能未开始播放, " + state, LogTag::StoryPlayer);
    }
}

void VideoPlaybackHandler::ArmFollowUps(NodeRef<VideoNode> node) {
    StoryPlayerView* screen = view.Get();
    if (node->isDialogNode && !node->dialogText.empty())
        StartRoutine(BackupDialogCheckAfterPlayVideo(node));
    if (screen && !node->subtitles.subtitles.empty())
        screen->PlaySubtitles(node->subtitles);
    // A looping clip is left out, as this watch is for clips that play to an end.
    if (Device::PlatformName() == "Android" && screen && screen->GetVideoPlayer() && !node->loop)
        StartRoutine(MonitorVideoPlayback(node));
    if (!node->completeMonitorExpression.empty())
        StartRoutine(MonitorCompleteCondition(node));
    // Stopped before the return below, so that a loop watch left from an earlier clip ends even
    // when the new clip does not loop.
    if (loopingRealtimeRouteRoutine.IsRunning())
        StopRoutine(loopingRealtimeRouteRoutine);
    loopingRealtimeRouteRoutine = {};
    const std::shared_ptr<StoryData> document = Document();
    if (!node->loop || !document || document->videoNodes.empty())
        return;
    // Without a conditional successor HasEligibleNextVideoForLoopNode could not succeed, so no
    // watch is started. The conditions are not evaluated here, only their presence; the first
    // match is enough because one watch covers all successors.
    for (const std::string& id : node->nextNodeIds) {
        const VideoNode* next = document->FindNode<VideoNode>(id);
        if (next && next->nodeId != node->nodeId && !next->conditions.empty()) {
            loopingRealtimeRouteRoutine = StartRoutine(MonitorLoopingVideoRealtimeRouting(node));
            return;
        }
    }
}

}  // namespace Reelplot
