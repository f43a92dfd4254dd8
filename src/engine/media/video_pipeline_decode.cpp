/*
 * Runs the two decoder threads, which turn the demuxer's queued packets into pictures for the main
 * thread and samples for the sound feed. Each waits until the clip is open, then takes one item at
 * a time: a flush after a seek, data, or the end of a pass. Serials tell which seek an item
 * belongs to, so that stale output is dropped, and pass number times clip length plus clip time
 * puts output on one growing timeline. The lock covers the queues and shared state, while decoding
 * and conversion run outside it.
 */
#include "engine/media/audio_format.h"
#include "engine/media/media_input.h"
#include "engine/media/picture_converter.h"
#include "engine/media/sample_converter.h"
#include "engine/media/tempo_filter.h"
#include "engine/media/video_pipeline.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cmath>
#include <limits>
#include <vector>

namespace Reelplot::Engine {
namespace {

constexpr double slack = 1e-6;
// Sound that starts this close to where the last ended continues it; a wider gap is filled with silence, and an
// overlap is cut.
constexpr double soundJoin = 0.005;

// Owns one frame and frees it on every way out of a thread. The allocation can fail, so `frame` is
// checked before use.
struct FrameHolder {
    AVFrame* frame = av_frame_alloc();
    FrameHolder() = default;
    FrameHolder(const FrameHolder&) = delete;
    FrameHolder& operator=(const FrameHolder&) = delete;
    ~FrameHolder() { av_frame_free(&frame); }
};

// Can still be `AV_NOPTS_VALUE` when the frame carries neither stamp; callers then work out a time
// themselves.
std::int64_t StampOf(const AVFrame& frame) {
    return frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
}

/// Sends one queued item to a decoder and hands each frame that comes out to `deliver`.
template <class Deliver>
void Decode(AVCodecContext* context, const AVPacket* packet, AVFrame* frame, Deliver&& deliver) {
    // A null packet tells the decoder to drain. EAGAIN means it takes no input until its finished
    // frames are fetched, so the loop empties it and sends the same packet again. After any other
    // result the frames at hand are delivered and the packet is done with, even if it was refused.
    int sent = avcodec_send_packet(context, packet);
    while (true) {
        while (avcodec_receive_frame(context, frame) >= 0)
            deliver(*frame);
        if (sent != AVERROR(EAGAIN))
            return;
        sent = avcodec_send_packet(context, packet);
    }
}

}  // namespace

void VideoPipeline::DecodeVideo() {
    {
        std::unique_lock lock(mutex);
        // Once `opened` is seen under the lock, the facts and the decoder context are read without
        // it: the demuxer wrote them before setting the flag.
        videoWake.wait(lock, [&] { return stopping || opened || stage == Stage::Failed; });
        if (stopping || !opened)
            return;
    }
    PictureConverter converter(facts.rotation);
    FrameHolder decoded;
    FrameHolder ready;
    if (!decoded.frame || !ready.frame)
        return;
    // Lets every picture through until a seek's flush sets a real bound.
    double wantedFrom = -std::numeric_limits<double>::infinity();
    double lastTime = 0;

    const auto deliver = [&](AVFrame& frame, int frameSerial, int pass) {
        const std::int64_t stamp = StampOf(frame);
        // Clip time counts from the clip's start: stamp 3000 with a tick of 0.001 and a start of 1
        // gives 2 seconds. A picture without a stamp follows the last one by a frame's duration,
        // 0.04 at 25 a second; the lower bound of 1 keeps a rate of 0 from dividing by zero.
        const double clipTime = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * facts.videoTick - facts.start
                                                        : lastTime + 1.0 / std::max(1.0f, facts.frameRate);
        lastTime = clipTime;
        const double time = pass * facts.length + clipTime;
        // A seek can land on a key picture before the wanted one, and the pictures between must be
        // decoded but not shown. That bound holds for pass 0 only; a later pass starts at its own
        // beginning, so in a 10 second clip pass 2 starts at 20.
        const double floor = pass == 0 ? wantedFrom : pass * facts.length;
        // The time is tested first, so that skipped pictures cost no conversion.
        if (time < floor - slack || !converter.Convert(frame, *ready.frame)) {
            av_frame_unref(&frame);
            return;
        }
        std::unique_lock lock(mutex);
        // A full queue holds the decoder back here. `Seek` changes the serial and signals this
        // condition, so a picture from before the seek gives up its wait and is dropped.
        pictureRoom.wait(lock, [&] { return stopping || frameSerial != serial || !pictures.Full(); });
        if (stopping || frameSerial != serial) {
            av_frame_unref(ready.frame);
            return;
        }
        pictures.PushPicture(*ready.frame, time, frameSerial);
        mainWake.notify_all();
    };

    while (true) {
        QueuedPacket item;
        {
            std::unique_lock lock(mutex);
            videoWake.wait(lock, [&] { return stopping || !videoPackets.Empty(); });
            if (stopping)
                return;
            item = videoPackets.Pop();
        }
        // The demuxer may be asleep because enough packets were queued; taking one can make room.
        demuxWake.notify_all();
        switch (item.kind) {
        case QueuedPacket::Kind::Flush:
            avcodec_flush_buffers(videoContext);
            // For pictures this is the start of the picture that shows at the seek time, not the
            // seek time itself.
            wantedFrom = item.from;
            break;
        case QueuedPacket::Kind::Data:
            Decode(videoContext, item.packet, decoded.frame,
                   [&](AVFrame& frame) { deliver(frame, item.serial, item.pass); });
            break;
        case QueuedPacket::Kind::EndOfPass: {
            // Drains the pictures the decoder holds back for reordering, then makes it ready for the next pass.
            Decode(videoContext, nullptr, decoded.frame,
                   [&](AVFrame& frame) { deliver(frame, item.serial, item.pass); });
            avcodec_flush_buffers(videoContext);
            std::unique_lock lock(mutex);
            pictureRoom.wait(lock, [&] { return stopping || item.serial != serial || !pictures.Full(); });
            if (!stopping && item.serial == serial) {
                // Due when the pass ends: 10 for pass 0 of a 10 second clip, 20 for pass 1.
                // `Present` takes it off once the clock gets there and notes that the pass ended.
                pictures.PushEnd((item.pass + 1) * facts.length, item.serial);
                mainWake.notify_all();
            }
            break;
        }
        }
        // Nothing between the pop and here leaves the loop, so each packet taken goes back to its
        // queue.
        if (item.packet) {
            std::lock_guard lock(mutex);
            videoPackets.Recycle(item.packet);
        }
    }
}

void VideoPipeline::DecodeAudio() {
    {
        std::unique_lock lock(mutex);
        audioWake.wait(lock, [&] { return stopping || opened || stage == Stage::Failed; });
        // Without a sound decoder the thread ends here; the demuxer checks the same pointer and
        // queues no sound.
        if (stopping || !opened || !audioContext)
            return;
    }
    SampleConverter converter;
    TempoFilter tempo;
    FrameHolder decoded;
    if (!decoded.frame)
        return;
    std::vector<float> converted;
    std::vector<float> silence;
    std::vector<float> stretched;
    // Matches the pipeline's first serial, so sound read before any seek is accepted without a
    // flush.
    int feedSerial = 0;
    // Clip time (on the timeline of passes) where the next decoded sample belongs, and where the next sample handed
    // to the feed plays; they differ by what the tempo filter holds back.
    double expected = 0;
    double outputTime = 0;

    // Hands samples to the feed at the current speed. `expected` advances by the clip time of the
    // input, whatever the speed, while `outputTime` advances by what was really pushed.
    const auto emit = [&](const float* samples, std::int64_t frames) {
        expected += static_cast<double>(frames) / mixRate;
        const float wanted = speed.load(std::memory_order_relaxed);
        if (wanted == 1.0f) {
            if (tempo.Speed() != 1.0f) {
                tempo.Reset();
                tempo.SetSpeed(1.0f);
                // Back at normal speed, what the filter still held is dropped, so output resumes
                // at the clip time of these samples. `expected` already includes them, hence the
                // subtraction.
                outputTime = expected - static_cast<double>(frames) / mixRate;
            }
            feed.Push(feedSerial, outputTime, 1.0 / mixRate, samples, frames);
            outputTime += static_cast<double>(frames) / mixRate;
            return;
        }
        stretched.clear();
        if (!tempo.SetSpeed(wanted) || !tempo.Process(samples, static_cast<int>(frames), stretched))
            return;
        const auto count = static_cast<std::int64_t>(stretched.size() / mixChannels);
        // Clip time covered by one output sample: at speed 2, 1000 stretched frames move
        // `outputTime` on by 2000 / `mixRate` seconds.
        const double step = static_cast<double>(wanted) / mixRate;
        feed.Push(feedSerial, outputTime, step, stretched.data(), count);
        outputTime += static_cast<double>(count) * step;
    };
    // Fills with silence up to `time`; does nothing when the sound is already there. Going through
    // `emit` moves `expected` along and gives silence the same speed as sound.
    const auto padTo = [&](double time) {
        const auto frames = static_cast<std::int64_t>(std::llround((time - expected) * mixRate));
        if (frames <= 0)
            return;
        // The buffer holds a second at most: a gap of 2.5 seconds goes out as 1, 1 and 0.5, with a
        // look at `stopping` before each.
        silence.assign(static_cast<size_t>(std::min<std::int64_t>(frames, mixRate)) * mixChannels, 0.0f);
        for (std::int64_t left = frames; left > 0 && !stopping;) {
            const std::int64_t chunk = std::min<std::int64_t>(left, mixRate);
            emit(silence.data(), chunk);
            left -= chunk;
        }
    };
    const auto deliver = [&](AVFrame& frame, int frameSerial, int pass) {
        // `feedSerial` belongs to this thread and changes only at a flush, so no lock is needed.
        if (frameSerial != feedSerial) {
            av_frame_unref(&frame);
            return;
        }
        const std::int64_t stamp = StampOf(frame);
        const double time = stamp != AV_NOPTS_VALUE
                                ? pass * facts.length + static_cast<double>(stamp) * facts.audioTick - facts.start
                                : expected;
        converted.clear();
        const bool convertible = converter.Convert(frame, converted);
        av_frame_unref(&frame);
        if (!convertible)
            return;
        auto frames = static_cast<std::int64_t>(converted.size() / mixChannels);
        const float* samples = converted.data();
        if (time > expected + soundJoin) {
            padTo(time);
        } else if (time < expected - soundJoin) {
            // Also trims the sound before a seek's target, as `expected` starts there. With
            // `expected` at 2.0, a frame stamped 1.9 loses its first 0.1 seconds; one that lies
            // wholly before loses everything.
            const auto cut = std::min(frames, static_cast<std::int64_t>(std::llround((expected - time) * mixRate)));
            samples += cut * mixChannels;
            frames -= cut;
        }
        // What a codec pads its last frame with would shift every later pass of a loop.
        const double passEnd = (pass + 1) * facts.length;
        // Negative when `expected` is already past the end of the pass; the check below then drops
        // the frame.
        frames = std::min(frames, static_cast<std::int64_t>(std::llround((passEnd - expected) * mixRate)));
        if (frames > 0)
            emit(samples, frames);
    };

    while (true) {
        QueuedPacket item;
        {
            std::unique_lock lock(mutex);
            audioWake.wait(lock, [&] { return stopping || !audioPackets.Empty(); });
            if (stopping)
                return;
            item = audioPackets.Pop();
        }
        demuxWake.notify_all();
        switch (item.kind) {
        case QueuedPacket::Kind::Flush:
            avcodec_flush_buffers(audioContext);
            converter.Reset();
            tempo.Reset();
            feedSerial = item.serial;
            // Both start at the seek time, since the filter was just reset and holds nothing back.
            expected = item.from;
            outputTime = item.from;
            break;
        case QueuedPacket::Kind::Data:
            Decode(audioContext, item.packet, decoded.frame,
                   [&](AVFrame& frame) { deliver(frame, item.serial, item.pass); });
            break;
        case QueuedPacket::Kind::EndOfPass:
            // Fetches the last frames while they still count for this pass, before the padding
            // measures what is missing.
            Decode(audioContext, nullptr, decoded.frame,
                   [&](AVFrame& frame) { deliver(frame, item.serial, item.pass); });
            avcodec_flush_buffers(audioContext);
            // The sound fills its pass to the clip's length, so that the next pass starts in step.
            if (item.serial == feedSerial)
                padTo((item.pass + 1) * facts.length);
            {
                // Checked with the lock that `SetLoop` takes, so that a loop turned on meanwhile is never missed.
                std::lock_guard lock(mutex);
                if (item.last && !loop)
                    feed.MarkEnd(item.serial);
            }
            break;
        }
        if (item.packet) {
            std::lock_guard lock(mutex);
            audioPackets.Recycle(item.packet);
        }
    }
}

}  // namespace Reelplot::Engine
