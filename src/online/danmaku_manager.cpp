/*
 * Runs the lifetime and the on/off state of the comment display. Awake claims the single instance
 * and prepares the container, Start hooks up the story, the client and the video player, and
 * Update then shows due comments and moves those on screen. Two flags, one for the display and one
 * for the story player, gate that work together with the container's active state. OnDestroy
 * undoes the subscriptions made in Start, while the panel's events are tied to OnEnable and
 * OnDisable.
 */
#include "online/danmaku_manager.h"

#include "engine/media/video_player.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "online/danmaku_network_manager.h"
#include "online/danmaku_ui_events.h"
#include "progress/running_story.h"

namespace Reelplot {

using namespace Engine;

DanmakuManager* DanmakuManager::Instance() {
    using Single = SingleInstance<DanmakuManager>;
    if (DanmakuManager* registered = Single::Registered())
        return registered;
    // The scene's display waits with the story's screen, which stays hidden until a chapter is entered.
    if (DanmakuManager* placed = FindObjectOfType<DanmakuManager>(true)) {
        Single::Register(*placed);
        return placed;
    }
    return Single::FindOrCreate("DanmakuManager");
}

void DanmakuManager::Awake() {
    if (!SingleInstance<DanmakuManager>::Register(*this)) {
        // The flag makes OnEnable, Start and OnDestroy return early, so the surplus display
        // subscribes to nothing and does not unregister the real one when it goes.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    Initialize();
}

// False means that there is no canvas for the container or no template. A missing network manager
// only logs a warning, since stored comments can be shown without it.
bool DanmakuManager::Initialize() {
    if (!danmakuContainer) {
        // An object of that name wins over a new one; only when there is none is a container made
        // under the first canvas and stretched over it.
        if (GameObject* named = GameObject::Find("DanmakuContainer")) {
            danmakuContainer = &named->Transform();
        } else if (Canvas* canvas = FindObjectOfType<Canvas>()) {
            GameObject& made = GameObject::Create("DanmakuContainer", &canvas->Object());
            made.Transform().Stretch();
            danmakuContainer = &made.Transform();
        } else {
            LogManager::LogError("【弹幕系统】未找到Canvas组件，弹幕容器创建失败", LogTag::Network);
            return false;
        }
    }
    if (!danmakuTemplate) {
        LogManager::LogError("【弹幕系统】未设置弹幕预制体", LogTag::Network);
        return false;
    }
    if (!networkManager) {
        if (DanmakuNetworkManager* client = FindObjectOfType<DanmakuNetworkManager>()) {
            networkManager = client;
            client->StartPolling();
        } else {
            LogManager::LogWarning("【弹幕系统】未找到网络管理器，无法轮询弹幕", LogTag::Network);
        }
    }
    // Comments are filed by node id, so one made before any node is set still has a list to go to.
    if (currentVideoNodeId.empty())
        currentVideoNodeId = "default";
    return true;
}

void DanmakuManager::OnEnable() {
    if (duplicate)
        return;
    DanmakuUIEvents::OnSendDanmaku().Add(this, &DanmakuManager::HandleSendDanmaku);
    DanmakuUIEvents::OnSendDanmakuWithInfo().Add(this, &DanmakuManager::HandleSendDanmakuWithInfo);
    DanmakuUIEvents::OnToggleDanmakuVisibility().Add(this, &DanmakuManager::HandleToggleDanmakuVisibility);
}

void DanmakuManager::OnDisable() {
    DanmakuUIEvents::OnSendDanmaku().Remove(this, &DanmakuManager::HandleSendDanmaku);
    DanmakuUIEvents::OnSendDanmakuWithInfo().Remove(this, &DanmakuManager::HandleSendDanmakuWithInfo);
    DanmakuUIEvents::OnToggleDanmakuVisibility().Remove(this, &DanmakuManager::HandleToggleDanmakuVisibility);
}

void DanmakuManager::Start() {
    if (duplicate)
        return;
    networkManager = FindObjectOfType<DanmakuNetworkManager>();
    if (!videoPlayer)
        videoPlayer = FindObjectOfType<VideoPlayer>();
    // This sets both flags and the container's state, overriding what they held before Start.
    ConnectStoryPlayer();
    ConnectClient();
    if (VideoPlayer* player = videoPlayer.Get()) {
        player->started.Add(this, &DanmakuManager::OnVideoStarted);
        // Remembered apart from `videoPlayer`, a public field that may point elsewhere by the time
        // OnDestroy has to remove the listener.
        subscribedPlayer = player;
    }
    ClearAllDanmakus();
    // Comments already stored for the node count as seen, so the timed check does not bring them
    // up until something arms them again.
    if (auto stored = videoNodeDanmakus.find(currentVideoNodeId); stored != videoNodeDanmakus.end())
        for (DanmakuData& danmaku : stored->second)
            danmaku.hasBeenDisplayed = true;
}

/// The story player announces neither its clip starts nor its own switching on and off, so only whether it shows
/// now is taken; the story's video path and its clean-up do the rest.
void DanmakuManager::ConnectStoryPlayer() {
    if (RunningStory* story = Port<RunningStory>::Get()) {
        SetStoryPlayerActiveState(story->IsShown());
        return;
    }
    // With no story registered there is nothing to report whether it shows, so the display takes
    // itself as active.
    isStoryPlayerActive = true;
    EnableDanmaku(true);
}

void DanmakuManager::ConnectClient() {
    DanmakuNetworkManager* client = DanmakuNetworkManager::Instance();
    if (!client) {
        LogManager::LogWarning("【弹幕系统】找不到DanmakuNetworkManager实例", LogTag::Network);
        return;
    }
    client->OnDanmakuReceived.Add(this, &DanmakuManager::HandleDanmakuReceived);
    client->OnDanmakuFiltered.Add(this, &DanmakuManager::HandleDanmakuFiltered);
    client->OnError.Add(this, &DanmakuManager::HandleError);
    client->OnVideoNodeChanged.Add(this, &DanmakuManager::HandleVideoNodeChanged);
    // OnDestroy must unsubscribe from this very client, which need not be the one in
    // `networkManager`.
    subscribedClient = client;
}

void DanmakuManager::DisconnectClient() {
    DanmakuNetworkManager* client = subscribedClient.Get();
    if (!client)
        return;
    client->OnDanmakuReceived.Remove(this, &DanmakuManager::HandleDanmakuReceived);
    client->OnDanmakuFiltered.Remove(this, &DanmakuManager::HandleDanmakuFiltered);
    client->OnError.Remove(this, &DanmakuManager::HandleError);
    client->OnVideoNodeChanged.Remove(this, &DanmakuManager::HandleVideoNodeChanged);
    // With the handle cleared, a second call returns at once.
    subscribedClient = nullptr;
}

void DanmakuManager::OnDestroy() {
    if (duplicate)
        return;
    DisconnectClient();
    ClearAllDanmakus();
    if (VideoPlayer* player = subscribedPlayer.Get())
        player->started.Remove(this, &DanmakuManager::OnVideoStarted);
    SingleInstance<DanmakuManager>::Unregister(*this);
}

void DanmakuManager::Update() {
    if (!CanShow())
        return;
    // Only the timed check needs a running clip. Comments already on screen keep moving while the
    // video is paused.
    if (VideoPlaying())
        CheckTimedDanmakus(VideoTime());
    MoveDanmakus(Time().deltaTime);
}

bool DanmakuManager::CanShow() const {
    const RectTransform* container = danmakuContainer.Get();
    // Hiding the container through the visibility toggle makes this false, so movement and the
    // timed check stop while both flags stay set.
    return isEnabled && isStoryPlayerActive && container && container->Object().ActiveInHierarchy();
}

float DanmakuManager::VideoTime() const {
    const VideoPlayer* player = videoPlayer.Get();
    return player ? player->Time() : 0;
}

bool DanmakuManager::VideoPlaying() const {
    const VideoPlayer* player = videoPlayer.Get();
    return player && player->IsPlaying();
}

// The screen is cleared before the container is hidden, so switching back on starts with no old
// comments. The stored lists are kept.
void DanmakuManager::EnableDanmaku(bool enable) {
    isEnabled = enable;
    if (!enable)
        ClearAllDanmakus();
    if (RectTransform* container = danmakuContainer.Get())
        container->Object().SetActive(enable);
}

// Unlike EnableDanmaku, this neither clears the screen nor changes `isEnabled`; comments on screen
// are still there when the container is shown again.
void DanmakuManager::HandleToggleDanmakuVisibility(bool isVisible) {
    if (RectTransform* container = danmakuContainer.Get())
        container->Object().SetActive(isVisible);
}

// Both flags follow the argument, so a story player that becomes active also switches on a display
// that had been disabled.
void DanmakuManager::SetStoryPlayerActiveState(bool active) {
    isStoryPlayerActive = active;
    if (!active)
        ClearAllDanmakus();
    EnableDanmaku(active);
}

void DanmakuManager::OnStoryPlayerEnabled() {
    isStoryPlayerActive = true;
    EnableDanmaku(true);
}

void DanmakuManager::OnStoryPlayerDisabled() {
    isStoryPlayerActive = false;
    ClearAllDanmakus();
    EnableDanmaku(false);
}

void DanmakuManager::OnStoryPlayerVideoNodeChanged(const std::string& videoNodeId) {
    if (!isStoryPlayerActive)
        return;
    currentVideoNodeId = videoNodeId;
    EnableDanmaku(true);
    // Arms the node's whole list whatever the clip's time; the timed check sorts it out
    // afterwards. With the clip at 10 and a window of 2, a comment stamped 7 is passed over as
    // seen and one stamped 9 is shown.
    if (auto stored = videoNodeDanmakus.find(videoNodeId); stored != videoNodeDanmakus.end())
        for (DanmakuData& danmaku : stored->second)
            danmaku.hasBeenDisplayed = false;
    ClearAllDanmakus();
}

void DanmakuManager::HandleDanmakuFiltered(const std::string& reason) {
    LogManager::LogWarning("【弹幕系统】弹幕被过滤: " + reason, LogTag::Network);
}

void DanmakuManager::HandleError(const std::string& error) {
    LogManager::LogError("【弹幕系统】" + error, LogTag::Network);
}

}  // namespace Reelplot
