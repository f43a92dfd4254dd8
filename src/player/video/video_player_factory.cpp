/*
 * Chooses the adapter component that drives a clip player on a game object and hands it back as an
 * `IVideoPlayer` handle. `CreateVideoPlayer` asks the platform switch which of the two creators to
 * use; each creator checks its inputs, gets or adds its adapter, gives it the player and then
 * initialises it. The functions keep no state of their own: the adapter lives on the game object.
 */
#include "player/video/video_player_factory.h"

#include "engine/scene/scene.h"
#include "foundation/log_manager.h"
#include "foundation/platform_switch_helper.h"
#include "player/video/engine_video_player_adapter.h"
#include "player/video/we_chat_native_video_player.h"
#include "player/video/we_chat_native_video_player_adapter.h"

namespace Reelplot::VideoPlayerFactory {
namespace {

// Reusing the adapter already on the object means a second call with another player rebinds the
// same component instead of stacking a second one.
template <class Adapter>
Adapter& GetOrAdd(GameObject& gameObject) {
    if (Adapter* existing = gameObject.GetComponent<Adapter>())
        return *existing;
    return gameObject.AddComponent<Adapter>();
}

// The handle points at the interface but carries the adapter's own `Life()`, so it is tied to the
// component and not to this call.
template <class Adapter>
Handle<IVideoPlayer> AsInterface(Adapter& adapter) {
    return Handle<IVideoPlayer>(&adapter, adapter.Life());
}

}  // namespace

Handle<IVideoPlayer> CreateVideoPlayer(GameObject* gameObject, VideoPlayer* videoPlayer,
                                       WeChatNativeVideoPlayer* weChatVideoPlayer) {
    if (!gameObject) {
        LogManager::LogError("【VideoPlayerFactory】gameObject为null，无法创建视频播放器", LogTag::StoryPlayer);
        return nullptr;
    }
    if (PlatformSwitchHelper::RequiresPlatformSpecificVideoPlayer())
        return CreateWeChatAdapter(gameObject, weChatVideoPlayer);
    return CreateEngineAdapter(gameObject, videoPlayer);
}

Handle<IVideoPlayer> CreateEngineAdapter(GameObject* gameObject, VideoPlayer* videoPlayer) {
    if (!gameObject)
        return nullptr;
    if (!videoPlayer) {
        LogManager::LogError("【VideoPlayerFactory】videoPlayer为null，无法创建引擎适配器", LogTag::StoryPlayer);
        return nullptr;
    }
    auto& adapter = GetOrAdd<EngineVideoPlayerAdapter>(*gameObject);
    adapter.SetVideoPlayer(videoPlayer);
    adapter.Initialize();
    return AsInterface(adapter);
}

Handle<IVideoPlayer> CreateWeChatAdapter(GameObject* gameObject, WeChatNativeVideoPlayer* weChatVideoPlayer) {
    if (!gameObject)
        return nullptr;
    if (!weChatVideoPlayer) {
        LogManager::LogError("【VideoPlayerFactory】weChatVideoPlayer为null，无法创建微信适配器", LogTag::StoryPlayer);
        // A missing player is logged but does not end the call yet: the object's children are
        // tried before the whole scene, so a player belonging to this object wins over one
        // elsewhere.
        weChatVideoPlayer = gameObject->GetComponentInChildren<WeChatNativeVideoPlayer>(true);
        if (!weChatVideoPlayer)
            weChatVideoPlayer = FindObjectOfType<WeChatNativeVideoPlayer>(true);
        if (!weChatVideoPlayer) {
            LogManager::LogError("【VideoPlayerFactory】无法自动找到WeChatNativeVideoPlayer，视频将无法播放",
                                 LogTag::StoryPlayer);
            return nullptr;
        }
    }
    auto& adapter = GetOrAdd<WeChatNativeVideoPlayerAdapter>(*gameObject);
    adapter.SetWeChatVideoPlayer(weChatVideoPlayer);
    adapter.Initialize();
    return AsInterface(adapter);
}

}  // namespace Reelplot::VideoPlayerFactory
