#pragma once

#include "engine/base/handle.h"
#include "engine/scene/game_object.h"
#include "player/video/i_video_player.h"

namespace Reelplot {

class WeChatNativeVideoPlayer;

/// Picks the clip player for the platform: the mini-game host's native layer where the host needs its own player,
/// the engine's player everywhere else.
namespace VideoPlayerFactory {

/// The adapter got or added on `gameObject`, given its player and initialised; null (logged) without the object or
/// the player the platform needs.
Handle<IVideoPlayer> CreateVideoPlayer(GameObject* gameObject, VideoPlayer* videoPlayer,
                                       WeChatNativeVideoPlayer* weChatVideoPlayer);
Handle<IVideoPlayer> CreateEngineAdapter(GameObject* gameObject, VideoPlayer* videoPlayer);
/// Without a native player given, looks for one under the object (inactive included), then in the scene.
Handle<IVideoPlayer> CreateWeChatAdapter(GameObject* gameObject, WeChatNativeVideoPlayer* weChatVideoPlayer);

}  // namespace VideoPlayerFactory

}  // namespace Reelplot
