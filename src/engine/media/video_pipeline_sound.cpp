/*
 * Decodes queued sound packets and gives the frames to a placer, which gets each one's time on a
 * line that runs on across passes. A flush resets the decoder and restarts the placer with a new
 * serial; frames and pass ends with another serial are not placed. Without an audio context it
 * returns at once.
 */
#include "engine/media/decode_queued.h"
#include "engine/media/sound_placer.h"
#include "engine/media/video_pipeline.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <limits>

namespace Reelplot::Engine {

void VideoPipeline::DecodeAudio() {
    if (!WaitUntilOpened() || !audioContext)
        return;
    SoundPlacer placer(feed, speed, facts.length);
    AVFrame* decoded = av_frame_alloc();
    QueuedPacket item;
    const auto deliver = [&](AVFrame& frame) {
        if (item.serial == placer.Serial()) {
            // In pass 2 of a 10 s clip that starts at 0.5, a stamp worth 1.5 s is placed at 20 +
            // 1.5 - 0.5 = 21 s. Not-a-number stands for a missing stamp and leaves the time to the
            // placer.
            const std::int64_t stamp = StampOf(frame);
            placer.Place(frame,
                         stamp != none
                             ? item.pass * facts.length + static_cast<double>(stamp) * facts.audioTick - facts.start
                             : std::numeric_limits<double>::quiet_NaN(),
                         item.pass);
        }
        av_frame_unref(&frame);
    };
    while (decoded && WaitForItem(audioPackets, audioWake, item)) {
        if (item.kind == QueuedPacket::Kind::Flush) {
            avcodec_flush_buffers(audioContext);
            placer.Restart(item.serial, item.from);
        } else if (item.kind == QueuedPacket::Kind::Data) {
            DecodeQueued(audioContext, item.packet, decoded, deliver);
            std::lock_guard lock(mutex);
            audioPackets.Recycle(item.packet);
        } else {
            DecodeQueued(audioContext, nullptr, decoded, deliver);
            avcodec_flush_buffers(audioContext);
            // The decoder is drained and flushed for a stale pass too, but only a pass of the
            // current serial is filled up.
            if (item.serial == placer.Serial())
                placer.FillPass(item.pass);
            // Checked under the lock that `SetLoop` takes, so that a loop turned on meanwhile is never missed.
            std::lock_guard lock(mutex);
            if (item.last && !loop)
                feed.MarkEnd(item.serial);
        }
    }
    av_frame_free(&decoded);
}

}  // namespace Reelplot::Engine
