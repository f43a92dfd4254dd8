#include "engine/media/decode_queued.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace Reelplot::Engine {

static_assert(none == AV_NOPTS_VALUE);

void DecodeQueued(AVCodecContext* context, const AVPacket* packet, AVFrame* frame, void (*take)(void*, AVFrame&),
                  void* taker) {
    int sent = avcodec_send_packet(context, packet);
    while (true) {
        while (avcodec_receive_frame(context, frame) >= 0)
            take(taker, *frame);
        // A decoder that is full takes the packet once its frames are out.
        if (sent != AVERROR(EAGAIN))
            return;
        sent = avcodec_send_packet(context, packet);
    }
}

std::int64_t StampOf(const AVFrame& frame) {
    return frame.best_effort_timestamp != AV_NOPTS_VALUE ? frame.best_effort_timestamp : frame.pts;
}

}  // namespace Reelplot::Engine
