/*
 * Controls one decoding pipeline and keeps the playing state around it. `Prepare` builds the
 * pipeline and `Close` takes it down; loop, speed and volume are kept here and given to each new
 * pipeline. The clock runs on across the passes of a loop, so the public time and frame are read
 * relative to the start of the current pass. A seek goes straight to a prepared pipeline, is
 * remembered as `earlySeek` while preparing, and is ignored in other states.
 */
#include "engine/media/video_stream.h"

#include "engine/base/launch_options.h"
#include "engine/base/run_state.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/video_stream_impl.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {

VideoStream::Impl::Impl() : stepped(Launch().stepped), current(av_frame_alloc()) {}

VideoStream::Impl::~Impl() {
    Close();
    av_frame_free(&current);
}

// Returns to idle but keeps the source, the settings and `earlySeek`. May be called with nothing
// open.
void VideoStream::Impl::Close() {
    // The feed is reached through the pipeline, so it must leave the mixer before the pipeline is
    // reset. If the mixer is already gone, there is nothing to detach from.
    if (feedAttached) {
        if (AudioMixer* mixer = ExistingRunState<AudioMixer>())
            mixer->Detach(pipeline->Feed());
        feedAttached = false;
    }
    pipeline.reset();
    state = State::Idle;
    facts = {};
    playing = false;
    clock = 0;
    pass = 0;
}

// Needs a pipeline and known facts, so callers check for the prepared state first. With a length
// of 10, a time of 12 becomes 10.
void VideoStream::Impl::SeekTo(double time) {
    time = std::clamp(time, 0.0, facts.length);
    // The pipeline gets both the exact time and the start of the frame showing then: at a steady
    // 25 frames a second, 0.05 falls in frame 1, which starts at 0.04.
    pipeline->Seek(time, facts.frames.TimeOf(facts.frames.FrameAt(time)));
    clock = time;
    pass = 0;
    holdPicture = false;
}

void VideoStream::Impl::Notify(VideoNoticeKind kind, std::int64_t frame, std::string error) {
    pending.push_back({kind, frame, std::move(error)});
}

VideoStream::VideoStream() : impl(std::make_unique<Impl>()) {}

VideoStream::VideoStream(std::string source) : VideoStream() {
    impl->source = std::move(source);
}

VideoStream::~VideoStream() = default;

// Setting the same source again keeps the running decoding.
void VideoStream::SetSource(std::string source) {
    if (source == impl->source)
        return;
    impl->Close();
    impl->earlySeek.reset();
    impl->source = std::move(source);
}

const std::string& VideoStream::Source() const {
    return impl->source;
}

void VideoStream::Prepare() {
    if (impl->source.empty() || impl->state == Impl::State::Preparing || impl->state == Impl::State::Prepared)
        return;
    // After a failure the old pipeline may still be there; this clears it before a new one is
    // made.
    impl->Close();
    impl->pipeline = std::make_unique<VideoPipeline>(impl->source, impl->stepped);
    impl->pipeline->SetLoop(impl->loop);
    impl->pipeline->SetSpeed(impl->speed);
    impl->pipeline->Feed().SetVolume(impl->volume);
    impl->state = Impl::State::Preparing;
    impl->advancedSincePrepare = false;
}

void VideoStream::Play() {
    if (impl->source.empty() || impl->playing)
        return;
    if (impl->state == Impl::State::Idle || impl->state == Impl::State::Failed)
        Prepare();
    // Set after `Prepare`, whose `Close` resets it to false.
    impl->playing = true;
    impl->holdPicture = false;
    if (impl->state != Impl::State::Prepared)
        return;  // starts once prepared
    // The clock is compared on the running timeline: in a pass that begins at 20 with a length of
    // 10, the end is reached at 30.
    if (impl->clock >= impl->PassStart() + impl->facts.length)
        impl->SeekTo(0);  // after the natural end
    impl->pipeline->Feed().SetPlaying(true);
    impl->Notify(VideoNoticeKind::Started);
}

void VideoStream::Pause() {
    impl->playing = false;
    if (impl->pipeline)
        impl->pipeline->Feed().SetPlaying(false);
}

void VideoStream::Stop() {
    Pause();
    if (impl->state == Impl::State::Prepared) {
        impl->SeekTo(0);
        // Must follow `SeekTo`, which clears the flag.
        impl->holdPicture = true;
    } else if (impl->state == Impl::State::Preparing) {
        impl->earlySeek = Impl::EarlySeek{std::nullopt, 0};
    }
}

void VideoStream::SetLoop(bool loop) {
    impl->loop = loop;
    if (impl->pipeline)
        impl->pipeline->SetLoop(loop);
}

bool VideoStream::IsLooping() const {
    return impl->loop;
}

void VideoStream::SetSpeed(float speed) {
    speed = std::isnan(speed) ? 1.0f : std::clamp(speed, 0.5f, 3.0f);
    if (speed == impl->speed)
        return;
    impl->speed = speed;
    if (!impl->pipeline)
        return;
    // The seek below takes a time within the clip, so a clock of 23 in a pass that begins at 20
    // becomes 3, and the pass count starts over at 0.
    impl->pipeline->SetSpeed(speed);
    // The sound already decoded ahead has the old speed: decoding again from here makes the change heard at once.
    if (impl->state == Impl::State::Prepared && impl->pipeline->HasAudio() && !impl->holdPicture)
        impl->SeekTo(impl->clock - impl->PassStart());
}

float VideoStream::Speed() const {
    return impl->speed;
}

void VideoStream::SetVolume(float volume) {
    // NaN counts as silence. The value is kept even without a pipeline, for the next `Prepare` to
    // hand on.
    impl->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (impl->pipeline)
        impl->pipeline->Feed().SetVolume(impl->volume);
}

float VideoStream::Volume() const {
    return impl->volume;
}

void VideoStream::SetSkipPictures(bool skip) {
    impl->skipPictures = skip;
}

// The frame number itself is kept while preparing, since turning it into a time needs the clip's
// frame table. A later early seek replaces it.
void VideoStream::SeekToFrame(std::int64_t frame) {
    if (impl->state == Impl::State::Prepared)
        impl->SeekTo(impl->facts.frames.TimeOf(frame));
    else if (impl->state == Impl::State::Preparing)
        impl->earlySeek = Impl::EarlySeek{frame, 0};
}

void VideoStream::SeekToTime(float seconds) {
    const double time = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
    if (impl->state == Impl::State::Prepared)
        impl->SeekTo(time);
    else if (impl->state == Impl::State::Preparing)
        impl->earlySeek = Impl::EarlySeek{std::nullopt, time};
}

float VideoStream::Time() const {
    return static_cast<float>(impl->clock - impl->PassStart());
}

std::int64_t VideoStream::Frame() const {
    return impl->facts.frames.FrameAt(impl->clock - impl->PassStart());
}

std::int64_t VideoStream::FrameCount() const {
    return impl->facts.frames.Count();
}

float VideoStream::Length() const {
    return static_cast<float>(impl->facts.length);
}

int VideoStream::Width() const {
    return impl->facts.width;
}

int VideoStream::Height() const {
    return impl->facts.height;
}

float VideoStream::FrameRate() const {
    return impl->facts.frameRate;
}

bool VideoStream::HasAudio() const {
    // The state is tested first because there is no pipeline to ask while idle.
    return impl->state == Impl::State::Prepared && impl->pipeline->HasAudio();
}

bool VideoStream::IsPlaying() const {
    // True from `Play` on, even while the clip is still being prepared and nothing is heard or
    // shown yet.
    return impl->playing;
}

bool VideoStream::IsPrepared() const {
    return impl->state == Impl::State::Prepared;
}

const VideoPicture& VideoStream::Picture() const {
    // A reference into the stream, so it must not be used after the stream is destroyed.
    return impl->picture;
}

}  // namespace Reelplot::Engine
