#include "engine/media/video_pipeline.h"

#include "engine/media/audio_format.h"
#include "engine/media/media_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
}

namespace Reelplot::Engine {
namespace {

// Enough to ride over the drain of a decoder at the seam of a loop (its four frame threads start the next pass
// within a picture or two), few enough for several 1080p streams at once: each picture of those is 3 MiB.
constexpr int pictureCapacity = 4;
// Pictures come from timestamps computed alike on both sides; this only absorbs rounding.
constexpr double slack = 1e-6;

}  // namespace

VideoPipeline::VideoPipeline(std::string source, bool stepped)
    : source(std::move(source)), stepped(stepped), pictures(pictureCapacity), feed(stepped) {
    demuxer = std::thread([this] { Demux(); });
    videoDecoder = std::thread([this] { DecodeVideo(); });
    audioDecoder = std::thread([this] { DecodeAudio(); });
}

VideoPipeline::~VideoPipeline() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    feed.Close();
    demuxWake.notify_all();
    videoWake.notify_all();
    audioWake.notify_all();
    pictureRoom.notify_all();
    mainWake.notify_all();
    demuxer.join();
    videoDecoder.join();
    audioDecoder.join();
    pictures.Clear();
    videoPackets.Clear();
    audioPackets.Clear();
    avcodec_free_context(&videoContext);
    avcodec_free_context(&audioContext);
    input.reset();
}

void VideoPipeline::Fail(std::string text) {
    std::lock_guard lock(mutex);
    if (stage == Stage::Failed)
        return;
    stage = Stage::Failed;
    error = std::move(text);
    mainWake.notify_all();
}

VideoPipeline::Stage VideoPipeline::CurrentStage(bool wait) {
    std::unique_lock lock(mutex);
    const auto settled = [&] { return stage == Stage::Failed || (opened && !pictures.Empty()); };
    if (wait)
        mainWake.wait_for(lock, steppedWaitLimit, settled);
    if (stage == Stage::Opening && settled())
        stage = Stage::Ready;
    return stage;
}

std::string VideoPipeline::Error() const {
    std::lock_guard lock(mutex);
    return error;
}

void VideoPipeline::Seek(double time, double picturesFrom) {
    int newSerial = 0;
    {
        std::lock_guard lock(mutex);
        newSerial = ++serial;
        seekPending = true;
        seekTime = time;
        seekPicturesFrom = picturesFrom;
        passEnded = false;
        videoPackets.Clear();
        audioPackets.Clear();
        pictures.Clear();
    }
    feed.Flush(newSerial, time);
    demuxWake.notify_all();
    pictureRoom.notify_all();
}

void VideoPipeline::SetLoop(bool value) {
    {
        std::lock_guard lock(mutex);
        loop = value;
        // The demuxer goes on from an end it has already marked; the sound must not end there.
        if (loop)
            feed.Unmark();
    }
    demuxWake.notify_all();
}

bool VideoPipeline::TakeFirst(AVFrame& current, double& time) {
    std::lock_guard lock(mutex);
    while (!pictures.Empty() && pictures.Front().serial != serial)
        pictures.Pop();
    if (pictures.Empty() || pictures.Front().endOfPass)
        return false;
    av_frame_unref(&current);
    av_frame_move_ref(&current, pictures.Front().frame);
    time = pictures.Front().time;
    pictures.Pop();
    pictureRoom.notify_all();
    return true;
}

bool VideoPipeline::Present(double clock, AVFrame& current, double& time, bool wait, bool skip) {
    std::unique_lock lock(mutex);
    const auto deadline = std::chrono::steady_clock::now() + steppedWaitLimit;
    bool took = false;
    while (true) {
        while (!pictures.Empty() && (pictures.Front().serial != serial || pictures.Front().time <= clock + slack)) {
            PictureQueue::Item& front = pictures.Front();
            if (took && !skip && front.serial == serial && !front.endOfPass)
                return took;
            if (front.serial == serial) {
                passEnded = front.endOfPass;
                if (!front.endOfPass) {
                    av_frame_unref(&current);
                    av_frame_move_ref(&current, front.frame);
                    time = front.time;
                    took = true;
                }
            }
            pictures.Pop();
            pictureRoom.notify_all();
        }
        // What shows at `clock` is certain once a later picture is there, or nothing more is coming.
        const bool certain = !pictures.Empty() || stage == Stage::Failed || stopping || (passEnded && !loop);
        if (!wait || certain)
            return took;
        if (mainWake.wait_until(lock, deadline) == std::cv_status::timeout)
            return took;
    }
}

}  // namespace Reelplot::Engine
