/*
 * Holds a player's settings and drives a stream that is made when first needed. Settings live in
 * the player and are passed on both when they change and when a stream is made, so they outlast
 * any one stream. A seek made before the decoder is open waits in `pendingSeek` until
 * `OpenDecoder` hands it over. Stopping or changing the source raises `generation`, by which the
 * step knows that notices it still holds are out of date. Streams that are let go move to the
 * registry instead of being destroyed on the spot.
 */
#include "engine/media/video_player.h"

#include "engine/base/run_state.h"
#include "engine/media/audio_source.h"
#include "engine/media/video_player_registry.h"
#include "engine/media/video_stream.h"
#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

float Clamp01(float value) {
    // Tested first because `std::clamp` hands a NaN back unchanged.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Defined here because destroying the retired streams needs the complete `VideoStream`, which the
// registry's header only declares.
VideoPlayerRegistry::~VideoPlayerRegistry() = default;

VideoPlayerRegistry& VideoPlayers() {
    return RunState<VideoPlayerRegistry>();
}

VideoPlayer::VideoPlayer() {
    // The array has no initializer, so without this the volumes would be indeterminate.
    directVolumes.fill(1);
    VideoPlayers().players.emplace_back(this);
}

VideoPlayer::~VideoPlayer() {
    StopStream();
    // Looks the registry up without asking for one to be made, since there may be none when a
    // player goes. Handles that have already become empty are swept out along the way.
    if (VideoPlayerRegistry* registry = ExistingRunState<VideoPlayerRegistry>())
        std::erase_if(registry->players,
                      [this](const Handle<VideoPlayer>& player) { return !player || player.Get() == this; });
}

const std::string& VideoPlayer::SourcePath() const {
    return source == VideoSource::Clip ? clip.Path() : url;
}

VideoStream& VideoPlayer::Stream() {
    if (!stream) {
        stream = std::make_unique<VideoStream>(SourcePath());
        ApplySettings(*stream);
        // No picture of the new stream may pass for one already shown, and serial 0 stands for
        // none.
        shownSerial = 0;
    }
    return *stream;
}

void VideoPlayer::ApplySettings(VideoStream& to) const {
    to.SetLoop(looping);
    to.SetSpeed(speed);
    to.SetSkipPictures(skipOnDrop);
}

// Lets go of the stream but keeps `pendingSeek`: `TakeDecodingFrom` calls this and then applies
// that seek to the stream it took. `OnDisable` drops the seek itself.
void VideoPlayer::StopStream() {
    if (stream) {
        // Silent at once; joining its threads waits for the next frame, outside whatever notice is being handled.
        stream->Pause();
        if (VideoPlayerRegistry* registry = ExistingRunState<VideoPlayerRegistry>())
            registry->retired.push_back(std::move(stream));
        stream.reset();
    }
    decoderOpen = false;
    announcePrepared = false;
    ++generation;
    playingWhilePreparing.reset();
}

// Unlike `StopStream` this keeps the stream object and gives it the new path. A waiting seek was
// meant for the old source, so it goes.
void VideoPlayer::SourceChanged() {
    if (stream)
        stream->SetSource(SourcePath());
    decoderOpen = false;
    announcePrepared = false;
    ++generation;
    pendingSeek.reset();
    playingWhilePreparing.reset();
}

void VideoPlayer::SetSource(VideoSource value) {
    if (value == source)
        return;
    source = value;
    SourceChanged();
}

void VideoPlayer::SetClip(VideoClip value) {
    // Compared before the move, which leaves `value` unspecified. While the URL is the source, a
    // new clip is stored without disturbing what plays.
    const bool changed = !(value == clip);
    clip = std::move(value);
    if (changed && source == VideoSource::Clip)
        SourceChanged();
}

void VideoPlayer::SetUrl(std::string value) {
    if (value == url)
        return;
    url = std::move(value);
    if (source == VideoSource::Url)
        SourceChanged();
}

// Call only after `Stream()` and its `Prepare` or `Play`: the stream must exist, and it ignores a
// seek while it is idle or failed, which would lose the pending one. Once open, further calls only
// refresh the volume.
void VideoPlayer::OpenDecoder() {
    SetOutputVolume();
    if (decoderOpen)
        return;
    decoderOpen = true;
    if (!pendingSeek)
        return;
    // The stream is preparing now, and takes the seek once it knows the clip's frames.
    if (pendingSeek->frame)
        stream->SeekToFrame(*pendingSeek->frame);
    else
        stream->SeekToTime(pendingSeek->time);
    pendingSeek.reset();
}

void VideoPlayer::Prepare() {
    if (!IsActiveAndEnabled() || SourcePath().empty())
        return;
    Stream().Prepare();
    OpenDecoder();
}

bool VideoPlayer::TakeDecodingFrom(VideoPlayer& other) {
    // The stream's own source is compared as well as the player's path, so what is taken over is
    // known to decode this clip.
    if (&other == this || !other.stream || !other.decoderOpen || !IsActiveAndEnabled() || SourcePath().empty() ||
        other.SourcePath() != SourcePath() || other.stream->Source() != SourcePath())
        return false;
    StopStream();
    // Moved out before `other` is stopped, since `StopStream` would otherwise pause and retire the
    // very stream being taken. With it gone, clearing the clip and URL of `other` cannot reach it
    // either.
    stream = std::move(other.stream);
    other.StopStream();
    other.SetClip({});
    other.SetUrl("");
    ApplySettings(*stream);
    decoderOpen = true;
    shownSerial = 0;
    if (pendingSeek) {
        if (pendingSeek->frame)
            stream->SeekToFrame(*pendingSeek->frame);
        else
            stream->SeekToTime(pendingSeek->time);
        pendingSeek.reset();
    }
    // While this is set `IsPrepared` answers false, so the player does not count as prepared
    // before the notice goes out.
    announcePrepared = stream->IsPrepared();
    UploadPicture();
    // The serial was zeroed above, so anything else means that `UploadPicture` found a picture and
    // a renderer to show it with.
    if (shownSerial != 0)
        Lifecycle::Call(*this, "frameReady", [this] { frameReady.Raise(*this, Frame()); });
    return true;
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled() || SourcePath().empty())
        return;
    // Read before `OpenDecoder` clears the pending seek. After `SetTime(4)` and then `Play`, the
    // count of passing time begins at 4.
    const float from = pendingSeek && !pendingSeek->frame ? pendingSeek->time : 0.0f;
    Stream().Play();
    OpenDecoder();
    // A second call while still preparing leaves the running count alone instead of starting it
    // over.
    if (!waitForFirstFrame && !stream->IsPrepared() && !playingWhilePreparing)
        playingWhilePreparing = from;
}

void VideoPlayer::Pause() {
    playingWhilePreparing.reset();
    if (stream)
        stream->Pause();
}

void VideoPlayer::Stop() {
    playingWhilePreparing.reset();
    pendingSeek.reset();
    if (stream)
        stream->Stop();
}

void VideoPlayer::SetLooping(bool value) {
    looping = value;
    if (stream)
        stream->SetLoop(value);
}

void VideoPlayer::SetPlaybackSpeed(float value) {
    speed = std::isnan(value) ? 1.0f : std::clamp(value, 0.5f, 3.0f);
    if (stream)
        stream->SetSpeed(speed);
}

void VideoPlayer::SetSkipOnDrop(bool value) {
    skipOnDrop = value;
    if (stream)
        stream->SetSkipPictures(value);
}

// A waiting time seek is answered first, so the value just set reads back before any decoder is
// open.
float VideoPlayer::Time() const {
    if (pendingSeek && !pendingSeek->frame)
        return pendingSeek->time;
    return stream && decoderOpen ? stream->Time() : 0.0f;
}

void VideoPlayer::SetTime(float seconds) {
    seconds = std::isnan(seconds) ? 0.0f : std::max(0.0f, seconds);
    // An explicit seek ends the count; otherwise the next step would seek to the counted time and
    // override this one.
    playingWhilePreparing.reset();
    if (stream && decoderOpen)
        stream->SeekToTime(seconds);
    else
        pendingSeek = PendingSeek{std::nullopt, seconds};
}

std::int64_t VideoPlayer::Frame() const {
    if (pendingSeek && pendingSeek->frame)
        return *pendingSeek->frame;
    return stream && stream->IsPrepared() ? stream->Frame() : 0;
}

// Negative frames become 0. While the decoder is closed only one seek is remembered, so the latest
// of `SetTime` and `SetFrame` wins.
void VideoPlayer::SetFrame(std::int64_t frame) {
    frame = std::max<std::int64_t>(0, frame);
    playingWhilePreparing.reset();
    if (stream && decoderOpen)
        stream->SeekToFrame(frame);
    else
        pendingSeek = PendingSeek{frame, 0};
}

std::int64_t VideoPlayer::FrameCount() const {
    if (IsPrepared())
        return stream->FrameCount();
    return source == VideoSource::Clip ? clip.FrameCount() : 0;
}

float VideoPlayer::Length() const {
    if (IsPrepared())
        return stream->Length();
    return source == VideoSource::Clip ? clip.Length() : 0.0f;
}

float VideoPlayer::FrameRate() const {
    if (IsPrepared())
        return stream->FrameRate();
    return source == VideoSource::Clip ? clip.FrameRate() : 0.0f;
}

bool VideoPlayer::IsPlaying() const {
    return stream && stream->IsPlaying();
}

bool VideoPlayer::IsPrepared() const {
    return stream && stream->IsPrepared() && !announcePrepared;
}

int VideoPlayer::Width() const {
    if (IsPrepared())
        return stream->Width();
    return source == VideoSource::Clip ? clip.Width() : 0;
}

int VideoPlayer::Height() const {
    if (IsPrepared())
        return stream->Height();
    return source == VideoSource::Clip ? clip.Height() : 0;
}

// A picture already uploaded appears in the target at once, without waiting for the next one.
// Changing to `ApiOnly` leaves the target as it is.
void VideoPlayer::SetRenderMode(VideoRenderMode value) {
    renderMode = value;
    if (renderMode == VideoRenderMode::RenderTexture && picture)
        if (RenderTexture* texture = target.Get())
            texture->ShowPicture(picture, aspectMode);
}

void VideoPlayer::SetTargetTexture(RenderTexture* texture) {
    RenderTexture* old = target.Get();
    if (old == texture)
        return;
    // The old target keeps the picture it shows: the next one goes into a texture of its own.
    if (old && picture && old->CurrentTexture() == picture)
        pictureHandedOver = true;
    target = texture;
    if (texture && picture && renderMode == VideoRenderMode::RenderTexture)
        texture->ShowPicture(picture, aspectMode);
}

void VideoPlayer::SetAspectMode(VideoAspectMode value) {
    if (value == aspectMode)
        return;
    aspectMode = value;
    // Lays the picture out again only if the target still shows it; a target that shows something
    // else by now is left alone.
    if (RenderTexture* texture = target.Get(); texture && picture && texture->CurrentTexture() == picture)
        texture->ShowPicture(picture, aspectMode);
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
    return track >= 0 && track < trackCount ? directVolumes[static_cast<size_t>(track)] : 0.0f;
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    if (track < 0 || track >= trackCount)
        return;
    directVolumes[static_cast<size_t>(track)] = Clamp01(volume);
    SetOutputVolume();
}

Handle<AudioSource> VideoPlayer::GetTargetAudioSource(int track) const {
    return track >= 0 && track < trackCount ? outputSources[static_cast<size_t>(track)] : Handle<AudioSource>();
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* output) {
    if (track < 0 || track >= trackCount)
        return;
    outputSources[static_cast<size_t>(track)] = output;
    SetOutputVolume();
}

void VideoPlayer::SetOutputVolume() {
    if (!stream)
        return;
    // A clip's first sound track is the one played.
    float volume = 0;
    if (audioOutputMode == VideoAudioOutputMode::Direct) {
        volume = directVolumes[0];
    } else if (audioOutputMode == VideoAudioOutputMode::AudioSource) {
        // A source that is missing, disabled or on an inactive object silences the sound. The
        // `None` mode keeps the 0 from above.
        const AudioSource* output = outputSources[0].Get();
        volume = output && output->IsActiveAndEnabled() ? output->EffectiveVolume() : 0.0f;
    }
    stream->SetVolume(volume);
}

void VideoPlayer::OnEnable() {
    if (playOnAwake)
        Play();
}

void VideoPlayer::OnDisable() {
    StopStream();
    pendingSeek.reset();
}

void VideoPlayer::OnDestroy() {
    StopStream();
}

int LiveVideoDecoderCount() {
    const VideoPlayerRegistry* registry = ExistingRunState<VideoPlayerRegistry>();
    if (!registry)
        return 0;
    return static_cast<int>(
        std::count_if(registry->players.begin(), registry->players.end(),
                      [](const Handle<VideoPlayer>& player) { return player && player->decoderOpen; }));
}

}  // namespace Reelplot::Engine
