#include "engine/media/media_input.h"
#include "engine/media/video_pipeline.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>

namespace Reelplot::Engine {
namespace {

// Read-ahead limits: a second of packets for each track, and never more than this much held in all.
constexpr std::int64_t packetBytesLimit = std::int64_t{16} * 1024 * 1024;
constexpr int packetCountGoal = 25;
// Frame threads for a picture decoder. Each holds a picture of its own in flight, so a thread per core costs memory
// for nothing: one thread decodes a 1920 × 1080 picture in about a sixth of a frame at 30 a second, and four keep
// up even when each gets only a quarter of a core on a loaded machine.
constexpr int pictureDecoderThreads = 4;

AVCodecContext* OpenDecoder(const AVStream& stream, bool threaded) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context)
        return nullptr;
    if (avcodec_parameters_to_context(context, stream.codecpar) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    context->pkt_timebase = stream.time_base;
    if (threaded) {
        context->thread_count = pictureDecoderThreads;
        context->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
    }
    if (avcodec_open2(context, codec, nullptr) < 0)
        avcodec_free_context(&context);
    return context;
}

bool HasEnough(const PacketQueue& queue, const AVStream& stream) {
    return queue.Count() > packetCountGoal &&
           (queue.Duration() == 0 || static_cast<double>(queue.Duration()) * av_q2d(stream.time_base) > 1.0);
}

}  // namespace

bool VideoPipeline::Open() {
    std::string failure;
    input = MediaInput::Open({source, {}}, &stopping, failure);
    if (!input) {
        Fail(failure);
        return false;
    }
    facts = ReadClipFacts(input->Format(), input->IsLocal(), failure);
    if (!failure.empty()) {
        Fail(source + " " + failure);
        return false;
    }
    if (input->IsLocal() && !Rewind()) {
        Fail("cannot go back to the start of " + source);
        return false;
    }
    AVFormatContext* format = input->Format();
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != facts.videoTrack && static_cast<int>(i) != facts.audioTrack)
            format->streams[i]->discard = AVDISCARD_ALL;
    videoContext = OpenDecoder(*format->streams[facts.videoTrack], true);
    if (!videoContext) {
        Fail("cannot decode the picture of " + source);
        return false;
    }
    // A sound that cannot be decoded leaves a silent clip rather than none.
    if (facts.audioTrack >= 0)
        audioContext = OpenDecoder(*format->streams[facts.audioTrack], false);
    if (!audioContext && facts.audioTrack >= 0) {
        format->streams[facts.audioTrack]->discard = AVDISCARD_ALL;
        facts.audioTrack = -1;
    }
    std::lock_guard lock(mutex);
    opened = true;
    videoWake.notify_all();
    audioWake.notify_all();
    return true;
}

bool VideoPipeline::Rewind() {
    if (!input->IsLocal())
        return SeekClip(input->Format(), facts, 0);
    // Opened afresh, a file reads from its very first packet: a seek goes to a key picture, and in some formats
    // skips the sound stored just before it.
    std::string failure;
    auto fresh = MediaInput::Open({source, {}}, &stopping, failure);
    if (!fresh || static_cast<int>(fresh->Format()->nb_streams) <= std::max(facts.videoTrack, facts.audioTrack))
        return SeekClip(input->Format(), facts, 0);
    AVFormatContext* format = fresh->Format();
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = input->Format()->streams[i]->discard;
    input = std::move(fresh);
    return true;
}

bool VideoPipeline::HasEnoughPackets() const {
    if (videoPackets.Bytes() + audioPackets.Bytes() > packetBytesLimit)
        return true;
    const AVFormatContext* format = input->Format();
    return HasEnough(videoPackets, *format->streams[facts.videoTrack]) &&
           (!audioContext || HasEnough(audioPackets, *format->streams[facts.audioTrack]));
}

void VideoPipeline::Demux() {
    if (!Open())
        return;
    AVPacket* packet = av_packet_alloc();
    std::unique_lock lock(mutex);
    while (!stopping && packet) {
        if (seekPending)
            ApplySeek(lock);
        else if (atEnd && loop)
            StartNextPass(lock);
        else if (atEnd)
            demuxWake.wait(lock, [&] { return stopping || seekPending || loop; });
        else if (HasEnoughPackets())
            demuxWake.wait(lock, [&] { return stopping || seekPending || !HasEnoughPackets(); });
        else
            ReadPacket(lock, packet);
    }
    lock.unlock();
    av_packet_free(&packet);
}

void VideoPipeline::ApplySeek(std::unique_lock<std::mutex>& lock) {
    seekPending = false;
    const int seekSerial = serial;
    const double time = seekTime;
    const double from = seekPicturesFrom;
    lock.unlock();
    if (time <= 0)
        Rewind();
    else
        SeekClip(input->Format(), facts, time);
    lock.lock();
    if (seekSerial != serial)
        return;  // a newer seek came meanwhile
    readSerial = seekSerial;
    readPass = 0;
    atEnd = false;
    videoPackets.PushMark(QueuedPacket::Kind::Flush, readSerial, readPass, from);
    if (audioContext)
        audioPackets.PushMark(QueuedPacket::Kind::Flush, readSerial, readPass, time);
    videoWake.notify_all();
    audioWake.notify_all();
}

void VideoPipeline::StartNextPass(std::unique_lock<std::mutex>& lock) {
    // The next pass is read while this one still plays, so that the loop has no seam.
    lock.unlock();
    Rewind();
    lock.lock();
    if (seekPending)
        return;
    ++readPass;
    atEnd = false;
}

void VideoPipeline::ReadPacket(std::unique_lock<std::mutex>& lock, AVPacket* packet) {
    lock.unlock();
    const int read = av_read_frame(input->Format(), packet);
    lock.lock();
    if (read == AVERROR(EAGAIN) && !seekPending) {
        demuxWake.wait_for(lock, std::chrono::milliseconds(10), [&] { return stopping || seekPending; });
        return;
    }
    if (read < 0 && !seekPending) {
        // The end, or a damaged spot that ends the clip early. Whether another pass follows is settled here, so that
        // the sound knows whether to wait for more.
        videoPackets.PushMark(QueuedPacket::Kind::EndOfPass, readSerial, readPass, 0, !loop);
        if (audioContext)
            audioPackets.PushMark(QueuedPacket::Kind::EndOfPass, readSerial, readPass, 0, !loop);
        videoWake.notify_all();
        audioWake.notify_all();
        atEnd = true;
        return;
    }
    if (read >= 0 && !seekPending && packet->stream_index == facts.videoTrack) {
        videoPackets.PushData(packet, readSerial, readPass);
        videoWake.notify_all();
    } else if (read >= 0 && !seekPending && audioContext && packet->stream_index == facts.audioTrack) {
        audioPackets.PushData(packet, readSerial, readPass);
        audioWake.notify_all();
    } else {
        av_packet_unref(packet);  // another track's, or read before a seek
    }
}

}  // namespace Reelplot::Engine
