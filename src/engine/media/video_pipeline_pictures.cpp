/*
 * Turns queued video packets into timed pictures. `DecodeVideo` waits for the pipeline to open,
 * then takes items one by one: a flush resets the decoder and sets the earliest wanted time, data
 * is decoded and converted, and a pass end drains the decoder. Finished pictures go through
 * `QueuePicture` and pass ends through `QueuePassEnd` into the same queue, which blocks the
 * decoding while full. The waits share one mutex, and setting `stopping` makes each of them give
 * up.
 */
#include "engine/media/decode_queued.h"
#include "engine/media/picture_converter.h"
#include "engine/media/video_pipeline.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <limits>

namespace Reelplot::Engine {
namespace {

constexpr double slack = 1e-6;

}  // namespace

bool VideoPipeline::WaitForItem(PacketQueue& queue, std::condition_variable& wake, QueuedPacket& item) {
    std::unique_lock lock(mutex);
    // `stopping` wins over packets still queued, so shutting down does not first decode what is
    // left.
    wake.wait(lock, [&] { return stopping || !queue.Empty(); });
    if (stopping)
        return false;
    item = queue.Pop();
    demuxWake.notify_all();
    return true;
}

void VideoPipeline::QueuePicture(AVFrame& picture, double time, int pictureSerial) {
    std::unique_lock lock(mutex);
    // The serial is part of the condition because a seek makes this picture stale: it is then
    // dropped even if the queue is still full.
    pictureRoom.wait(lock, [&] { return stopping || pictureSerial != serial || !pictures.Full(); });
    if (stopping || pictureSerial != serial) {
        av_frame_unref(&picture);
        return;
    }
    pictures.PushPicture(picture, time, pictureSerial);
    mainWake.notify_all();
}

void VideoPipeline::QueuePassEnd(int pass, int endSerial) {
    std::unique_lock lock(mutex);
    pictureRoom.wait(lock, [&] { return stopping || endSerial != serial || !pictures.Full(); });
    if (stopping || endSerial != serial)
        return;
    // Times run on across passes: with a length of 10 s, pass 0 ends at 10 and pass 1 at 20.
    pictures.PushEnd((pass + 1) * facts.length, endSerial);
    mainWake.notify_all();
}

void VideoPipeline::DecodeVideo() {
    if (!WaitUntilOpened())
        return;
    PictureConverter converter(facts.rotation);
    AVFrame* decoded = av_frame_alloc();
    AVFrame* ready = av_frame_alloc();
    // Lets every picture of the first pass through until a flush names a start.
    double wantedFrom = -std::numeric_limits<double>::infinity();
    double lastTime = 0;
    QueuedPacket item;
    const auto deliver = [&](AVFrame& frame) {
        const std::int64_t stamp = StampOf(frame);
        // A frame without a stamp follows the last one by one frame's duration, 0.04 s at 25
        // frames a second. Rates below 1 count as 1, which also rules out dividing by zero.
        lastTime = stamp != none ? static_cast<double>(stamp) * facts.videoTick - facts.start
                                 : lastTime + 1.0 / std::max(1.0f, facts.frameRate);
        const double time = item.pass * facts.length + lastTime;
        // After a seek, the pictures before the one asked for; in later passes, any that a rewind decodes early.
        const double floor = item.pass == 0 ? wantedFrom : item.pass * facts.length;
        // The slack keeps a picture whose time rounding has put a hair below the floor, such as
        // 3.9999999 for a seek to 4.
        if (time < floor - slack || !converter.Convert(frame, *ready))
            av_frame_unref(&frame);
        else
            QueuePicture(*ready, time, item.serial);
    };
    while (decoded && ready && WaitForItem(videoPackets, videoWake, item)) {
        if (item.kind == QueuedPacket::Kind::Flush) {
            avcodec_flush_buffers(videoContext);
            wantedFrom = item.from;
        } else if (item.kind == QueuedPacket::Kind::Data) {
            DecodeQueued(videoContext, item.packet, decoded, deliver);
            // Locked only once decoding is done, so that other users of the mutex do not wait for
            // the decoder.
            std::lock_guard lock(mutex);
            videoPackets.Recycle(item.packet);
        } else {
            // Drains the pictures held back for reordering, then readies the decoder for the next pass.
            DecodeQueued(videoContext, nullptr, decoded, deliver);
            avcodec_flush_buffers(videoContext);
            // Queued after the drained pictures, so the end comes behind the last picture of its
            // pass.
            QueuePassEnd(item.pass, item.serial);
        }
    }
    av_frame_free(&decoded);
    av_frame_free(&ready);
}

bool VideoPipeline::WaitUntilOpened() {
    std::unique_lock lock(mutex);
    // A failed opening must end the wait too, or the decoding thread would sleep until the
    // pipeline stops.
    videoWake.wait(lock, [&] { return stopping || opened || stage == Stage::Failed; });
    return !stopping && opened;
}

}  // namespace Reelplot::Engine
