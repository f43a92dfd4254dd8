/*
 * Does the per-frame work of the players on the thread that raises their events.
 * `StepVideoPlayers` goes through a snapshot of the registry, and each `Step` advances the stream,
 * uploads its newest picture and then delivers the notices. Listeners may stop or destroy players
 * at any point, so handles, lifetime and `generation` are checked again between calls.
 * `FreeRetiredStreams` destroys the streams that were let go.
 */
#include "engine/base/run_state.h"
#include "engine/media/media_steps.h"
#include "engine/media/video_notice.h"
#include "engine/media/video_player.h"
#include "engine/media/video_player_registry.h"
#include "engine/media/video_stream.h"
#include "engine/scene/lifecycle.h"

#include <utility>
#include <vector>

namespace Reelplot::Engine {

void VideoPlayer::Step(float seconds) {
    if (!stream)
        return;
    // Repeated at each step because `SetAudioOutputMode` only stores the mode, and an audio source
    // can change its volume without telling the player.
    SetOutputVolume();
    CountPreparing(seconds);
    stream->Advance(seconds);
    // A copy: a listener may stop the player, change its source or destroy it, which ends the stream's own list.
    const std::vector<VideoNotice> notices = stream->Poll();
    // Comes before the notices, so that a `frameReady` listener finds the new picture already in
    // the texture.
    UploadPicture();
    const Lifeline life = Life();
    const std::uint64_t at = generation;
    // The flag is cleared before the event is raised, so `IsPrepared` is already true inside the
    // listener.
    if (std::exchange(announcePrepared, false))
        Deliver({.kind = VideoNoticeKind::Prepared});
    // The lifetime is tested before `generation`, because that field must not be read once a
    // listener has destroyed the player.
    for (const VideoNotice& notice : notices) {
        // What a stream that was stopped or replaced meanwhile had to say is no longer true.
        if (!life.IsAlive() || generation != at)
            return;
        Deliver(notice);
    }
}

// Moves the start on by the time preparing takes: at speed 2, a step of 0.5 s takes the count from
// 0 to 1. The stream remembers only the latest seek while preparing, so each call replaces the one
// before. The count ends once the stream is prepared or no longer playing.
void VideoPlayer::CountPreparing(float seconds) {
    if (!playingWhilePreparing)
        return;
    if (stream->IsPrepared() || !stream->IsPlaying()) {
        playingWhilePreparing.reset();
        return;
    }
    *playingWhilePreparing += seconds * speed;
    stream->SeekToTime(*playingWhilePreparing);
}

void VideoPlayer::UploadPicture() {
    const VideoPicture& shown = stream->Picture();
    // Serial 0 means that there is no picture yet. A known serial is still uploaded when the
    // texture is empty.
    if (shown.serial == 0 || (shown.serial == shownSerial && picture))
        return;
    if (!OpenRenderer())
        return;  // Nothing to show it in; a window opened later gets the picture then.
    shownSerial = shown.serial;
    // With an unchanged size and no handover, the texture is reused and only its planes are
    // updated.
    if (pictureHandedOver || !picture || picture.Width() != shown.width || picture.Height() != shown.height) {
        const RenderTexture* shownIn = target.Get();
        Texture fresh =
            Texture::Yuv(shown.width, shown.height, {shownIn ? shownIn->Filter() : TextureFilter::Bilinear});
        if (!fresh)
            return;
        picture = std::move(fresh);
        pictureHandedOver = false;
    }
    picture.UpdateYuv(shown.planes[0], shown.pitches[0], shown.planes[1], shown.pitches[1], shown.planes[2],
                      shown.pitches[2]);
    if (renderMode == VideoRenderMode::RenderTexture)
        if (RenderTexture* texture = target.Get())
            texture->ShowPicture(picture, aspectMode);
}

void VideoPlayer::Deliver(const VideoNotice& notice) {
    switch (notice.kind) {
    case VideoNoticeKind::Prepared:
        playingWhilePreparing.reset();
        Lifecycle::Call(*this, "prepareCompleted", [this] { prepareCompleted.Raise(*this); });
        break;
    case VideoNoticeKind::Started: Lifecycle::Call(*this, "started", [this] { started.Raise(*this); }); break;
    case VideoNoticeKind::LoopPointReached:
        Lifecycle::Call(*this, "loopPointReached", [this] { loopPointReached.Raise(*this); });
        break;
    case VideoNoticeKind::FrameReady:
        Lifecycle::Call(*this, "frameReady", [this, &notice] { frameReady.Raise(*this, notice.frame); });
        break;
    case VideoNoticeKind::Error:
        // Marked closed before listeners run, so that a `Prepare` or a seek made in one of them
        // starts afresh instead of counting on the failed decoder.
        decoderOpen = false;
        playingWhilePreparing.reset();
        Lifecycle::Call(*this, "errorReceived", [this, &notice] { errorReceived.Raise(*this, notice.error); });
        break;
    }
}

void StepVideoPlayers(float seconds) {
    VideoPlayerRegistry* registry = ExistingRunState<VideoPlayerRegistry>();
    if (!registry)
        return;
    // A snapshot: listeners may make and destroy players.
    const std::vector<Handle<VideoPlayer>> players = registry->players;
    // Each handle is resolved just before its step, so a player destroyed by an earlier listener
    // is skipped. Players made meanwhile get their first step at the next call.
    for (const Handle<VideoPlayer>& player : players)
        if (VideoPlayer* live = player.Get())
            live->Step(seconds);
}

void FreeRetiredStreams() {
    // Destroying a stream runs its `Close`, so the wait for its pipeline to end falls here and not
    // in the call that stopped the player.
    if (VideoPlayerRegistry* registry = ExistingRunState<VideoPlayerRegistry>())
        registry->retired.clear();
}

}  // namespace Reelplot::Engine
