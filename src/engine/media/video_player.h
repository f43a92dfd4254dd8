#pragma once

#include "engine/base/handle.h"
#include "engine/media/render_texture.h"
#include "engine/media/video_aspect.h"
#include "engine/media/video_clip.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Reelplot::Engine {

class AudioSource;
class VideoStream;
struct VideoNotice;

enum class VideoSource { Clip, Url };

enum class VideoRenderMode {
    /// Pictures show in the target render texture.
    RenderTexture,
    /// Pictures are only kept in the player's own texture, for code to read.
    ApiOnly,
};

enum class VideoAudioOutputMode {
    None,
    /// Straight to the output, at the track's direct volume.
    Direct,
    /// Through the audio source set for the track, at its volume, mute and group.
    AudioSource,
};

/// Plays a video clip or URL on its object. Decoding runs on threads of its own; everything here, and every event, is
/// on the main thread, where the media services step the player once a frame (see `StartMediaServices`).
///
/// Preparing costs at least a frame, and preparing again while preparing or prepared gives no second notice; with no
/// source it does nothing and reports no error. Playing a prepared clip reports playing at once; at a natural end the
/// player reports not playing before `loopPointReached` is raised; a loop raises it at every pass. Time, frame count
/// and seeking by frame are exact, and pictures follow the sound as it is heard. Disabling the player (or deactivating
/// its object) stops it and its decoding; its texture keeps the last picture.
class VideoPlayer final : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> started;
    /// At the end of every pass: each pass of a loop, and the natural end.
    Event<VideoPlayer&> loopPointReached;
    /// A new picture is in the player's texture (and its target).
    Event<VideoPlayer&, std::int64_t> frameReady;
    Event<VideoPlayer&, const std::string&> errorReceived;

    VideoSource Source() const { return source; }
    void SetSource(VideoSource value);
    const VideoClip& Clip() const { return clip; }
    /// A new clip (or URL) stops the one playing; it is prepared again when asked.
    void SetClip(VideoClip value);
    const std::string& Url() const { return url; }
    /// A path or an http:// or https:// URL.
    void SetUrl(std::string value);

    void Prepare();
    /// Takes over `other`'s decoding of this player's clip, prepared or preparing, so that it plays without opening
    /// and decoding the clip again: a prepared first picture shows here at once, and prepared is reported a frame
    /// later, as after preparing. `other` is left with no clip. False, changing nothing, when `other` holds no
    /// decoding of this player's clip or this player is disabled.
    bool TakeDecodingFrom(VideoPlayer& other);
    /// Plays, preparing first when needed; after the natural end, from the start. Does nothing while disabled.
    void Play();
    void Pause();
    /// Pauses and goes back to the start; the picture stays until another is shown.
    void Stop();

    bool IsLooping() const { return looping; }
    void SetLooping(bool value);
    /// 0.5 to 3; the sound keeps its pitch.
    float PlaybackSpeed() const { return speed; }
    void SetPlaybackSpeed(float value);
    /// Seconds into the clip (into the current pass of a loop). Setting it seeks, also before the clip is prepared.
    float Time() const;
    void SetTime(float seconds);
    /// The frame that shows at `Time()`. Setting it seeks to that frame's start, exactly.
    std::int64_t Frame() const;
    void SetFrame(std::int64_t frame);
    /// Known once prepared; before that, from the clip when there is one.
    std::int64_t FrameCount() const;
    float Length() const;
    float FrameRate() const;
    bool IsPlaying() const;
    bool IsPrepared() const;
    /// The size of the prepared video as shown, after its rotation; 0 before.
    int Width() const;
    int Height() const;

    VideoRenderMode RenderMode() const { return renderMode; }
    void SetRenderMode(VideoRenderMode value);
    Handle<RenderTexture> TargetTexture() const { return target; }
    /// The render texture that shows the pictures; the one it replaces keeps its last picture.
    void SetTargetTexture(RenderTexture* texture);
    /// How pictures are laid into the target: fit inside by default.
    VideoAspectMode AspectMode() const { return aspectMode; }
    void SetAspectMode(VideoAspectMode value);
    /// The player's own texture with the picture shown now (YUV); empty before the first picture or without a window.
    const Texture& CurrentTexture() const { return picture; }

    VideoAudioOutputMode AudioOutputMode() const { return audioOutputMode; }
    void SetAudioOutputMode(VideoAudioOutputMode value) { audioOutputMode = value; }
    /// 0 to 1, for the direct output of a track. Only the first track of a clip is played.
    float GetDirectAudioVolume(int track) const;
    void SetDirectAudioVolume(int track, float volume);
    /// The source a track's sound goes through in the audio-source output mode.
    Handle<AudioSource> GetTargetAudioSource(int track) const;
    void SetTargetAudioSource(int track, AudioSource* output);

    /// Late pictures may be skipped to keep up with the sound (the default); otherwise each one is shown, late.
    bool SkipOnDrop() const { return skipOnDrop; }
    void SetSkipOnDrop(bool value);
    /// Whether the time starts only once the first picture is there (the default), or runs from the call to play,
    /// skipping what preparing took.
    bool WaitForFirstFrame() const { return waitForFirstFrame; }
    void SetWaitForFirstFrame(bool value) { waitForFirstFrame = value; }
    /// Plays each time the player is enabled. Off by default.
    bool PlayOnAwake() const { return playOnAwake; }
    void SetPlayOnAwake(bool value) { playOnAwake = value; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void StepVideoPlayers(float seconds);
    friend int LiveVideoDecoderCount();

    static constexpr int trackCount = 8;

    const std::string& SourcePath() const;
    VideoStream& Stream();
    void ApplySettings(VideoStream& stream) const;
    void StopStream();
    void SourceChanged();
    void OpenDecoder();
    void SetOutputVolume();
    void CountPreparing(float seconds);
    void UploadPicture();
    void Deliver(const VideoNotice& notice);
    /// The frame's work: lets time pass, uploads the new picture and raises the notices.
    void Step(float seconds);

    VideoSource source = VideoSource::Clip;
    VideoClip clip;
    std::string url;
    VideoRenderMode renderMode = VideoRenderMode::RenderTexture;
    Handle<RenderTexture> target;
    VideoAspectMode aspectMode = VideoAspectMode::FitInside;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;
    std::array<float, trackCount> directVolumes;
    std::array<Handle<AudioSource>, trackCount> outputSources;
    bool looping = false;
    float speed = 1;
    bool skipOnDrop = true;
    bool waitForFirstFrame = true;
    bool playOnAwake = false;

    std::unique_ptr<VideoStream> stream;
    /// Preparing or prepared: its decoders run.
    bool decoderOpen = false;
    /// A prepared decoding was taken over: prepared is reported at the next step.
    bool announcePrepared = false;
    /// Changes whenever the stream is replaced or its source changes, so that a step stops delivering the notices of
    /// one that is gone.
    std::uint64_t generation = 0;
    /// A seek asked for before preparing began, applied once it has.
    struct PendingSeek {
        std::optional<std::int64_t> frame;
        float time = 0;
    };
    std::optional<PendingSeek> pendingSeek;
    /// Time passed since a play that is waiting for the clip to be prepared, when the player does not wait.
    std::optional<float> playingWhilePreparing;

    Texture picture;
    std::uint64_t shownSerial = 0;
    /// The target changed: the next picture goes into a new texture, so that the old target keeps its last one.
    bool pictureHandedOver = false;
};

/// Video players whose decoders run: preparing or prepared.
int LiveVideoDecoderCount();

}  // namespace Reelplot::Engine
