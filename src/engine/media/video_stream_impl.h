#pragma once

#include "engine/media/video_pipeline.h"
#include "engine/media/video_stream.h"

#include <optional>

struct AVFrame;

namespace Reelplot::Engine {

struct VideoStream::Impl {
    enum class State { Idle, Preparing, Prepared, Failed };

    /// A seek asked for before the clip's frame times are known.
    struct EarlySeek {
        std::optional<std::int64_t> frame;
        double time = 0;
    };

    Impl();
    ~Impl();

    void Close();
    void OnPrepared();
    void SeekTo(double time);
    void MoveClock(float seconds);
    void PassEnds();
    void Show(bool first);
    void Notify(VideoNoticeKind kind, std::int64_t frame = 0, std::string error = {});
    double PassStart() const { return pass * facts.length; }

    const bool stepped;
    std::string source;
    std::unique_ptr<VideoPipeline> pipeline;
    State state = State::Idle;
    ClipFacts facts;
    bool advancedSincePrepare = false;
    bool feedAttached = false;

    bool playing = false;
    bool loop = false;
    float speed = 1;
    float volume = 1;
    bool skipPictures = true;
    /// After a stop, the picture stays until playing or a seek.
    bool holdPicture = false;
    std::optional<EarlySeek> earlySeek;

    /// On the timeline of passes: pass × length + time in the clip.
    double clock = 0;
    int pass = 0;

    AVFrame* current = nullptr;
    VideoPicture picture;
    std::uint64_t pictureSerial = 0;

    std::vector<VideoNotice> pending;
    std::vector<VideoNotice> delivered;
};

}  // namespace Reelplot::Engine
