#pragma once

#include "engine/media/clip_facts.h"
#include "engine/media/packet_queue.h"
#include "engine/media/picture_queue.h"
#include "engine/media/stream_audio_feed.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace Reelplot::Engine {

class MediaInput;

/// The threads behind one video stream: a demuxer that reads ahead (and across the seam of a loop), a picture
/// decoder and a sound decoder. Every FFmpeg call on the stream's input and decoders happens on these threads; the
/// main thread only exchanges finished pictures, samples and requests with them, under one lock.
class VideoPipeline {
public:
    enum class Stage { Opening, Ready, Failed };

    VideoPipeline(std::string source, bool stepped);
    VideoPipeline(const VideoPipeline&) = delete;
    VideoPipeline& operator=(const VideoPipeline&) = delete;
    /// Stops and joins the threads; a read that blocks on the network gives up at once.
    ~VideoPipeline();

    /// Ready once the clip's facts are read and its first picture is decoded. With `wait`, waits (within bounds)
    /// while it opens.
    Stage CurrentStage(bool wait);
    /// Why it failed.
    std::string Error() const;
    /// Valid once ready.
    const ClipFacts& Facts() const { return facts; }
    bool HasAudio() const { return audioContext != nullptr; }
    StreamAudioFeed& Feed() { return feed; }

    /// Restarts decoding at clip time `time`, with pictures from `picturesFrom` (the start of the picture that shows
    /// at `time`).
    void Seek(double time, double picturesFrom);
    void SetLoop(bool loop);
    void SetSpeed(float speed) { this->speed.store(speed, std::memory_order_relaxed); }

    /// Moves the latest picture due at `clock` (pass timeline) into `current`, with its time; false when none is
    /// new. With `wait`, first waits (within bounds) until the decoder has shown what is due, so that the picture
    /// for `clock` is certain. Without `skip`, takes only the earliest picture due, so that none is left out when
    /// the pictures run late.
    bool Present(double clock, AVFrame& current, double& time, bool wait, bool skip = true);
    /// Moves the first decoded picture into `current`, whenever it is due.
    bool TakeFirst(AVFrame& current, double& time);

private:
    void Demux();
    bool Open();
    bool Rewind();
    void ApplySeek(std::unique_lock<std::mutex>& lock);
    void StartNextPass(std::unique_lock<std::mutex>& lock);
    void ReadPacket(std::unique_lock<std::mutex>& lock, AVPacket* packet);
    bool HasEnoughPackets() const;
    bool WaitUntilOpened();
    /// Takes the next item for a decoder; false once the pipeline stops.
    bool WaitForItem(PacketQueue& queue, std::condition_variable& wake, QueuedPacket& item);
    void DecodeVideo();
    void QueuePicture(AVFrame& picture, double time, int serial);
    void QueuePassEnd(int pass, int serial);
    void DecodeAudio();
    void Fail(std::string error);

    const std::string source;
    const bool stepped;
    std::atomic<bool> stopping{false};
    std::atomic<float> speed{1};

    mutable std::mutex mutex;
    std::condition_variable demuxWake;
    std::condition_variable videoWake;
    std::condition_variable audioWake;
    std::condition_variable pictureRoom;
    std::condition_variable mainWake;

    // Written by the demuxer before the stage turns Ready, read-only after.
    std::unique_ptr<MediaInput> input;
    ClipFacts facts;
    AVCodecContext* videoContext = nullptr;
    AVCodecContext* audioContext = nullptr;

    // Under the lock.
    Stage stage = Stage::Opening;
    bool opened = false;
    std::string error;
    PacketQueue videoPackets;
    PacketQueue audioPackets;
    PictureQueue pictures;
    int serial = 0;
    bool seekPending = false;
    double seekTime = 0;
    double seekPicturesFrom = 0;
    bool loop = false;
    bool passEnded = false;
    // Where the demuxer reads: the seek and the pass its packets belong to.
    int readSerial = 0;
    int readPass = 0;
    bool atEnd = false;

    StreamAudioFeed feed;
    std::thread demuxer;
    std::thread videoDecoder;
    std::thread audioDecoder;
};

}  // namespace Reelplot::Engine
