#pragma once

#include "engine/media/render_texture.h"
#include "engine/media/video_player.h"
#include "engine/scene/event.h"
#include "loading/asset.h"

#include <cstdint>
#include <string>

namespace Reelplot {

/// The one face of whatever plays a story clip: the game talks to this, never to a concrete player. Every member is
/// harmless without a player behind it: readings give false, 0 or null, and requests do nothing.
class IVideoPlayer {
public:
    virtual ~IVideoPlayer() = default;

    virtual bool IsPlaying() const = 0;
    virtual bool IsPrepared() const = 0;
    virtual double CurrentTime() const = 0;
    virtual double Duration() const = 0;
    virtual std::int64_t CurrentFrame() const = 0;
    virtual std::int64_t FrameCount() const = 0;
    virtual bool IsLooping() const = 0;
    virtual void SetIsLooping(bool looping) = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    /// The engine's player behind the adapter, or null.
    virtual VideoPlayer* GetVideoPlayer() const = 0;

    /// The four notices, each given the engine's player (null where there is none); the finished notice comes at
    /// every loop point of a looping clip. Subscribe with `Add` and unsubscribe with `Remove`.
    virtual Event<VideoPlayer*>& OnVideoStarted() = 0;
    virtual Event<VideoPlayer*>& OnVideoFinished() = 0;
    virtual Event<VideoPlayer*>& OnVideoPrepared() = 0;
    virtual Event<VideoPlayer*, const std::string&>& OnVideoError() = 0;

    virtual void LoadVideoURL(const std::string& url, bool loop, float volume) = 0;
    virtual void LoadVideoClip(VideoClipRef clip, bool loop, float volume) = 0;
    virtual void Prepare() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void SetTargetTexture(RenderTexture* texture) = 0;
    virtual void SetFrame(std::int64_t frame) = 0;
    virtual void SetTime(double time) = 0;
};

}  // namespace Reelplot
