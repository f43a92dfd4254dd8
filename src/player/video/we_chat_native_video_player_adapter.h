#pragma once

#include "engine/scene/component.h"
#include "player/video/i_video_player.h"

#include <string>

namespace Reelplot {

class WeChatNativeVideoPlayer;

/// Drives the mini-game host's native video layer through `IVideoPlayer`. The layer plays URLs only and draws outside
/// the canvas, so clips, textures and seeking are refused with a warning. It passes null for the engine's player.
class WeChatNativeVideoPlayerAdapter final : public Component, public IVideoPlayer {
public:
    bool IsPlaying() const override;
    /// True as soon as a URL is stored.
    bool IsPrepared() const override;
    double CurrentTime() const override;
    double Duration() const override;
    std::int64_t CurrentFrame() const override { return 0; }
    std::int64_t FrameCount() const override { return 0; }
    bool IsLooping() const override { return currentLoop; }
    void SetIsLooping(bool looping) override { currentLoop = looping; }
    float Volume() const override { return currentVolume; }
    void SetVolume(float volume) override { currentVolume = volume; }
    VideoPlayer* GetVideoPlayer() const override { return nullptr; }

    Event<VideoPlayer*>& OnVideoStarted() override { return onVideoStarted; }
    Event<VideoPlayer*>& OnVideoFinished() override { return onVideoFinished; }
    Event<VideoPlayer*>& OnVideoPrepared() override { return onVideoPrepared; }
    Event<VideoPlayer*, const std::string&>& OnVideoError() override { return onVideoError; }

    void LoadVideoURL(const std::string& url, bool loop, float volume) override;
    void LoadVideoClip(VideoClipRef clip, bool loop, float volume) override;
    void Prepare() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void SetTargetTexture(RenderTexture* texture) override;
    void SetFrame(std::int64_t frame) override;
    void SetTime(double time) override;

    void Initialize();
    void Cleanup();
    void SetWeChatVideoPlayer(WeChatNativeVideoPlayer* player);
    /// Takes its handlers off the native notices and puts them back, so that each is registered once.
    void SubscribeWeChatVideoEvents();

    void OnDestroy() override;

    Handle<WeChatNativeVideoPlayer> weChatVideoPlayer;
    std::string currentVideoUrl;
    bool currentLoop = false;
    float currentVolume = 1;
    bool isInitialized = false;

private:
    void HandleNativeStarted();
    void HandleNativeEnded();
    void HandleNativeError(const std::string& message);

    Event<VideoPlayer*> onVideoStarted;
    Event<VideoPlayer*> onVideoFinished;
    Event<VideoPlayer*> onVideoPrepared;
    Event<VideoPlayer*, const std::string&> onVideoError;
};

}  // namespace Reelplot
