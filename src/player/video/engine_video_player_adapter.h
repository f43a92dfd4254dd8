#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "player/video/i_video_player.h"

namespace Reelplot {

/// Drives the engine's own video player through `IVideoPlayer`, relaying its prepared, started, loop-point and error
/// notices. Each relay is registered on the player exactly once, however often a source is loaded.
class EngineVideoPlayerAdapter final : public Component, public IVideoPlayer {
public:
    bool IsPlaying() const override;
    bool IsPrepared() const override;
    double CurrentTime() const override;
    double Duration() const override;
    std::int64_t CurrentFrame() const override;
    std::int64_t FrameCount() const override;
    bool IsLooping() const override;
    void SetIsLooping(bool looping) override;
    float Volume() const override;
    void SetVolume(float volume) override;
    VideoPlayer* GetVideoPlayer() const override;

    Event<VideoPlayer*>& OnVideoStarted() override { return onVideoStarted; }
    Event<VideoPlayer*>& OnVideoFinished() override { return onVideoFinished; }
    Event<VideoPlayer*>& OnVideoPrepared() override { return onVideoPrepared; }
    Event<VideoPlayer*, const std::string&>& OnVideoError() override { return onVideoError; }

    void LoadVideoURL(const std::string& url, bool loop, float volume) override;
    void LoadVideoClip(VideoClipRef clip, bool loop, float volume) override;
    void Prepare() override;
    /// Plays a prepared, stopped clip at once; otherwise stops or prepares it and plays one frame later, if it is
    /// prepared by then.
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetTargetTexture(RenderTexture* texture) override;
    void SetFrame(std::int64_t frame) override;
    void SetTime(double time) override;

    /// Sets the player up for render-texture output and registers the relays, once per player.
    void Initialize();
    /// Takes the relays off and stops a playing player.
    void Cleanup();
    /// Cleans up after the previous player and initialises with the new one.
    void SetVideoPlayer(VideoPlayer* player);

    void OnDestroy() override;

    Handle<VideoPlayer> videoPlayer;
    bool isInitialized = false;

private:
    void AddRelays(VideoPlayer& player);
    void RemoveRelays(VideoPlayer& player);
    void HandlePrepared(VideoPlayer& player);
    void HandleStarted(VideoPlayer& player);
    void HandleLoopPoint(VideoPlayer& player);
    void HandleError(VideoPlayer& player, const std::string& message);
    Routine PlayNextFrame();

    Event<VideoPlayer*> onVideoStarted;
    Event<VideoPlayer*> onVideoFinished;
    Event<VideoPlayer*> onVideoPrepared;
    Event<VideoPlayer*, const std::string&> onVideoError;
};

}  // namespace Reelplot
