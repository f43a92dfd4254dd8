#pragma once

#include "engine/media/video_notice.h"
#include "engine/media/video_picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Engine {

/// Plays one video clip from a file or an HTTP(S) URL, decoding on threads of its own. Everything here is for the
/// main thread, which calls `Advance` and `Poll` once a frame: time passes only in `Advance`, and notices come out of
/// `Poll`. Pictures follow the clip's sound as it is heard (without sound, the time passed in), and its sound goes to
/// the run's mixer, so the mixer must be advanced too.
class VideoStream {
public:
    VideoStream();
    explicit VideoStream(std::string source);
    VideoStream(const VideoStream&) = delete;
    VideoStream& operator=(const VideoStream&) = delete;
    /// Joins the decoding threads at once, wherever they are.
    ~VideoStream();

    /// A path, or an http:// or https:// URL. A new source closes the old one; the last picture stays until the next.
    void SetSource(std::string source);
    const std::string& Source() const;

    /// Opens the clip and decodes its first picture in the background; the Prepared notice comes at the earliest in
    /// the next frame. Preparing again while preparing or prepared does nothing, and so does preparing no source.
    void Prepare();
    /// Plays, preparing first when needed; playing after the natural end starts over. Reports playing at once.
    void Play();
    void Pause();
    /// Pauses and goes back to the start; the picture stays until playing or seeking shows another.
    void Stop();

    void SetLoop(bool loop);
    bool IsLooping() const;
    /// 0.5 to 3; the sound keeps its pitch.
    void SetSpeed(float speed);
    float Speed() const;
    /// The clip's own volume, 0 to 1, before the listener's.
    void SetVolume(float volume);
    float Volume() const;
    /// Whether pictures that run late may be skipped to keep up with the time (the default), or each is shown.
    void SetSkipPictures(bool skip);

    /// To the start of frame `frame`, exactly.
    void SeekToFrame(std::int64_t frame);
    /// To `seconds` from the start, exactly: the sound from there, and the picture that shows there.
    void SeekToTime(float seconds);

    /// Seconds from the start of the clip (of the current pass of a loop).
    float Time() const;
    /// The frame that shows at `Time()`.
    std::int64_t Frame() const;
    std::int64_t FrameCount() const;
    /// Until the later of the picture's and the sound's end.
    float Length() const;
    /// The size as shown, after the clip's rotation.
    int Width() const;
    int Height() const;
    float FrameRate() const;
    bool HasAudio() const;
    bool IsPlaying() const;
    bool IsPrepared() const;

    /// The frame loop's step: lets `seconds` of time pass (scaled by the speed) and shows the picture due. In a stepped
    /// run it waits (within bounds) for the decoder to have that picture, so that a run repeats.
    void Advance(float seconds);
    /// The notices since the last poll, in order. The list stays valid until the next poll.
    const std::vector<VideoNotice>& Poll();
    const VideoPicture& Picture() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Reelplot::Engine
