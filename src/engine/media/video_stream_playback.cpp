/*
 * Moves a prepared clip forward and hands out what happened. Each frame, Advance moves the clock,
 * settles passes that ended and shows the picture due, while Poll takes up finished preparation
 * and gives out the notices queued in between. The clock runs on one timeline across passes, so a
 * picture's time is folded back into the clip only to name its frame.
 */
#include "engine/base/log.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/video_stream_impl.h"

extern "C" {
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cmath>

namespace Reelplot::Engine {
namespace {

constexpr double slack = 1e-6;

}  // namespace

void VideoStream::Impl::OnPrepared() {
    state = State::Prepared;
    facts = pipeline->Facts();
    clock = 0;
    pass = 0;
    if (pipeline->HasAudio()) {
        Mixer().Attach(pipeline->Feed());
        feedAttached = true;
    }
    Notify(VideoNoticeKind::Prepared);
    // A waiting seek takes the place of showing the first picture; a seek by frame needs the facts
    // to become a time.
    if (earlySeek) {
        SeekTo(earlySeek->frame ? facts.frames.TimeOf(*earlySeek->frame) : earlySeek->time);
        earlySeek.reset();
    } else {
        Show(true);
    }
    if (playing) {
        pipeline->Feed().SetPlaying(true);
        Notify(VideoNoticeKind::Started);
    }
}

void VideoStream::Impl::MoveClock(float seconds) {
    // Once the feed has drained, the clock goes on with the passed seconds: 0.02 at speed 2 adds
    // 0.04. With sound, the max keeps the time from going back.
    const bool followSound = pipeline->HasAudio() && !pipeline->Feed().IsDrained();
    if (followSound)
        clock = std::max(clock, pipeline->Feed().Clock(Mixer().Latency()));
    else if (seconds > 0)
        clock += static_cast<double>(seconds) * speed;
}

void VideoStream::Impl::PassEnds() {
    // A long step can end several passes: at length 10 and clock 25, looping raises pass from 0 to
    // 2 and reports two loop points.
    while (playing && clock >= PassStart() + facts.length - slack) {
        if (loop) {
            ++pass;
        } else {
            // Not playing by the time the notice is read.
            clock = PassStart() + facts.length;
            playing = false;
            pipeline->Feed().SetPlaying(false);
        }
        Notify(VideoNoticeKind::LoopPointReached);
    }
}

void VideoStream::Impl::Show(bool first) {
    double time = 0;
    const bool shown =
        first ? pipeline->TakeFirst(*current, time) : pipeline->Present(clock, *current, time, stepped, skipPictures);
    if (!shown)
        return;
    picture.width = current->width;
    picture.height = current->height;
    for (int plane = 0; plane < 3; ++plane) {
        picture.planes[plane] = current->data[plane];
        picture.pitches[plane] = current->linesize[plane];
    }
    picture.serial = ++pictureSerial;
    // At length 10, a picture at 23.5 lies at 3.5 in its pass. The slack counts 19.9999999 as the
    // start of the third pass instead of the end of the second.
    const double passTime = time - std::floor((time + slack) / facts.length) * facts.length;
    Notify(VideoNoticeKind::FrameReady, facts.frames.FrameAt(passTime));
}

void VideoStream::Advance(float seconds) {
    if (impl->state == Impl::State::Preparing)
        impl->advancedSincePrepare = true;
    if (impl->state != Impl::State::Prepared)
        return;
    if (impl->playing) {
        impl->MoveClock(seconds);
        impl->PassEnds();
    }
    if (!impl->holdPicture)
        impl->Show(false);
}

const std::vector<VideoNotice>& VideoStream::Poll() {
    // Preparing costs a frame at least: what finished meanwhile is only taken after an `Advance`.
    if (impl->state == Impl::State::Preparing && impl->advancedSincePrepare) {
        switch (impl->pipeline->CurrentStage(impl->stepped)) {
        case VideoPipeline::Stage::Opening: break;
        case VideoPipeline::Stage::Ready: impl->OnPrepared(); break;
        case VideoPipeline::Stage::Failed: {
            std::string error = impl->pipeline->Error();
            LogWarning("video: {}", error);
            impl->Close();
            impl->state = Impl::State::Failed;
            impl->Notify(VideoNoticeKind::Error, 0, std::move(error));
            break;
        }
        }
    }
    impl->delivered.clear();
    impl->delivered.swap(impl->pending);
    return impl->delivered;
}

}  // namespace Reelplot::Engine
