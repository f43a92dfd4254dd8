/*
 * Works out a clip's tracks, size, rate, start, length and frame times from an open demuxer, and
 * later seeks in it by those facts. `ReadClipFacts` picks the tracks and size, then takes the
 * timing either from every packet (`Scan`, then `FactsFromScan`) or from header fields
 * (`FactsFromHeaders`). Two time scales meet here: source seconds, as stamped in the file, and
 * clip seconds, which begin at `facts.start`. Frame times are kept in clip seconds and keys in
 * source seconds, so `SeekClip` adds the start before it looks up a key.
 */
#include "engine/media/clip_facts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Reelplot::Engine {
namespace {

int RotationOf(const AVStream& stream) {
    const auto* matrix =
        reinterpret_cast<const std::int32_t*>(av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr));
    if (!matrix)
        return 0;
    // The matrix turns counter-clockwise; undoing that is a clockwise turn.
    const double degrees = -av_display_rotation_get(matrix);
    if (std::isnan(degrees))
        return 0;
    // Rounds to whole quarter turns and wraps negatives: a matrix angle of 90 gives -90 degrees,
    // quarter -1, then 3, so 270.
    const long quarter = std::lround(degrees / 90.0);
    return static_cast<int>(((quarter % 4) + 4) % 4) * 90;
}

double Seconds(std::int64_t timestamp, AVRational base) {
    return static_cast<double>(timestamp) * av_q2d(base);
}

float RateOf(const AVStream& stream) {
    // The average rate comes first; the other is tried only when the average is unset, and 0 means
    // that neither is known.
    for (const AVRational rate : {stream.avg_frame_rate, stream.r_frame_rate})
        if (rate.num > 0 && rate.den > 0)
            return static_cast<float>(av_q2d(rate));
    return 0;
}

// The infinities are neutral for `min` and `max`: with no sound packets, start and length come
// from the pictures alone.
struct ScanResult {
    std::vector<double> pictureTimes;  // source seconds
    double pictureEnd = -std::numeric_limits<double>::infinity();
    double soundStart = std::numeric_limits<double>::infinity();
    double soundEnd = -std::numeric_limits<double>::infinity();
    std::vector<ClipFacts::Key> keys;
};

// Needs a valid `video` index, while `audio` may be -1, which matches no stream. It reads on from
// the demuxer's current position and leaves it where reading stopped, so a seek is needed before
// decoding.
ScanResult Scan(AVFormatContext* format, int video, int audio) {
    std::vector<AVDiscard> discards;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        // Other streams are skipped while reading, and their settings are put back afterwards
        // because the caller goes on using the same context.
        discards.push_back(format->streams[i]->discard);
        if (static_cast<int>(i) != video && static_cast<int>(i) != audio)
            format->streams[i]->discard = AVDISCARD_ALL;
    }
    ScanResult result;
    const AVRational videoBase = format->streams[video]->time_base;
    AVPacket* packet = av_packet_alloc();
    // A damaged file is read up to its first unreadable spot: what plays is what was found.
    while (packet && av_read_frame(format, packet) >= 0) {
        if (!(packet->flags & AV_PKT_FLAG_DISCARD)) {
            const std::int64_t stamp = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (stamp != AV_NOPTS_VALUE && packet->stream_index == video) {
                const double time = Seconds(stamp, videoBase);
                result.pictureTimes.push_back(time);
                // Packets come in decode order, so the last one read need not end last; the
                // maximum is taken over all of them.
                result.pictureEnd = std::max(result.pictureEnd, time + Seconds(packet->duration, videoBase));
                if (packet->flags & AV_PKT_FLAG_KEY)
                    result.keys.push_back({time, packet->dts != AV_NOPTS_VALUE ? packet->dts : stamp});
            } else if (stamp != AV_NOPTS_VALUE && packet->stream_index == audio) {
                const AVRational base = format->streams[audio]->time_base;
                const double time = Seconds(stamp, base);
                result.soundStart = std::min(result.soundStart, time);
                result.soundEnd = std::max(result.soundEnd, time + Seconds(packet->duration, base));
            }
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    for (unsigned i = 0; i < format->nb_streams; ++i)
        format->streams[i]->discard = discards[i];
    // Puts decode order into presentation order: 0, 0.12, 0.04, 0.08 becomes 0, 0.04, 0.08, 0.12.
    // Pictures with equal times are merged into one.
    std::sort(result.pictureTimes.begin(), result.pictureTimes.end());
    result.pictureTimes.erase(std::unique(result.pictureTimes.begin(), result.pictureTimes.end()),
                              result.pictureTimes.end());
    std::sort(result.keys.begin(), result.keys.end(),
              [](const ClipFacts::Key& a, const ClipFacts::Key& b) { return a.time < b.time; });
    return result;
}

// Needs at least one picture time, as `front` and `back` are read unchecked; `ReadClipFacts` turns
// an empty scan away first.
void FactsFromScan(ClipFacts& facts, ScanResult scan) {
    const double firstPicture = scan.pictureTimes.front();
    facts.start = std::min(firstPicture, scan.soundStart);
    if (!(scan.pictureEnd > scan.pictureTimes.back())) {
        // No durations in the packets: the last picture lasts as long as the one before it, or a rate's worth.
        const size_t count = scan.pictureTimes.size();
        // With times 0, 0.04 and 0.08 the step is 0.04 and the end 0.12. A single picture at 25
        // per second lasts 0.04 s, and with no known rate it lasts 1 s.
        const double step = count > 1 ? scan.pictureTimes[count - 1] - scan.pictureTimes[count - 2]
                                      : 1.0 / std::max(1.0f, facts.frameRate);
        scan.pictureEnd = scan.pictureTimes.back() + step;
    }
    // Only the frame times move to clip seconds; the keys stay in source seconds, as `SeekClip`
    // expects.
    for (double& time : scan.pictureTimes)
        time -= facts.start;
    const double pictureEnd = scan.pictureEnd - facts.start;
    const double soundEnd = scan.soundEnd - facts.start;
    facts.length = std::max(pictureEnd, soundEnd);
    // Without a stated rate the average is used: 50 pictures ending at 2 s give 25. This must come
    // before the table is moved away below.
    if (facts.frameRate <= 0)
        facts.frameRate = static_cast<float>(static_cast<double>(scan.pictureTimes.size()) / pictureEnd);
    facts.frames = FrameTimes::FromTable(std::move(scan.pictureTimes), pictureEnd);
    facts.keys = std::move(scan.keys);
}

void FactsFromHeaders(AVFormatContext* format, ClipFacts& facts) {
    const AVStream& video = *format->streams[facts.videoTrack];
    const double videoStart = video.start_time != AV_NOPTS_VALUE ? Seconds(video.start_time, video.time_base) : 0;
    // Starts out equal to the video's, so that missing sound, or sound without a start time, does
    // not shift the clip's start.
    double audioStart = videoStart;
    double audioEnd = 0;
    if (facts.audioTrack >= 0) {
        const AVStream& audio = *format->streams[facts.audioTrack];
        if (audio.start_time != AV_NOPTS_VALUE)
            audioStart = Seconds(audio.start_time, audio.time_base);
        if (audio.duration > 0)
            audioEnd = audioStart + Seconds(audio.duration, audio.time_base);
    }
    facts.start = std::min(videoStart, audioStart);
    double videoLength = video.duration > 0     ? Seconds(video.duration, video.time_base)
                         : format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE
                                                : 0;
    // The fallback of 25 only spaces the frames; `facts.frameRate` stays 0. A 10 s track with no
    // frame count then gets 250 frames.
    const double rate = facts.frameRate > 0 ? facts.frameRate : 25;
    const std::int64_t count =
        video.nb_frames > 0 ? video.nb_frames : static_cast<std::int64_t>(std::llround(videoLength * rate));
    facts.frames = FrameTimes::Regular(videoStart - facts.start, rate, count);
    facts.length = std::max(facts.frames.End(), audioEnd - facts.start);
    if (format->duration > 0 && facts.length <= 0)
        facts.length = static_cast<double>(format->duration) / AV_TIME_BASE;
}

}  // namespace

// `error` is written only on failure and never cleared, so it must come in empty. On failure the
// facts returned are filled only as far as reading got.
ClipFacts ReadClipFacts(AVFormatContext* format, bool scan, std::string& error) {
    ClipFacts facts;
    facts.videoTrack = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (facts.videoTrack < 0) {
        error = "holds no picture";
        return facts;
    }
    const AVStream& video = *format->streams[facts.videoTrack];
    if (video.disposition & AV_DISPOSITION_ATTACHED_PIC) {
        error = "holds only a still cover picture";
        return facts;
    }
    // Passing the video track makes FFmpeg prefer sound from the same program. Its negative error
    // codes are then reduced to -1, the one value for no sound.
    facts.audioTrack = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, facts.videoTrack, nullptr, 0);
    if (facts.audioTrack < 0)
        facts.audioTrack = -1;
    facts.videoTick = av_q2d(video.time_base);
    if (facts.audioTrack >= 0)
        facts.audioTick = av_q2d(format->streams[facts.audioTrack]->time_base);
    facts.rotation = RotationOf(video);
    // A quarter turn swaps the sides: 1920x1080 turned by 90 is shown as 1080x1920.
    const bool turned = facts.rotation == 90 || facts.rotation == 270;
    facts.width = turned ? video.codecpar->height : video.codecpar->width;
    facts.height = turned ? video.codecpar->width : video.codecpar->height;
    if (facts.width <= 0 || facts.height <= 0) {
        error = "has no picture size";
        return facts;
    }
    facts.frameRate = RateOf(video);

    if (scan) {
        ScanResult result = Scan(format, facts.videoTrack, facts.audioTrack);
        if (result.pictureTimes.empty()) {
            error = "holds no readable picture";
            return facts;
        }
        FactsFromScan(facts, std::move(result));
    } else {
        FactsFromHeaders(format, facts);
    }
    // Written as a negation so that a NaN length is refused too.
    if (!(facts.length > 0) || facts.frames.Count() == 0)
        error = "has no length";
    return facts;
}

bool SeekClip(AVFormatContext* format, const ClipFacts& facts, double time) {
    const AVStream& video = *format->streams[facts.videoTrack];
    const double target = facts.start + time;
    // Source seconds become track units, rounded to the nearest: 2 s at a time base of 1/90000 is
    // 180000.
    auto stamp = static_cast<std::int64_t>(std::floor(target / av_q2d(video.time_base) + 0.5));
    if (!facts.keys.empty()) {
        // Finds the first key after the target and steps back one: with keys at 0, 2 and 4, a
        // target of 3 gives 2. A target before the first key uses that first key. The 1e-6 keeps a
        // target that falls on a key from missing it through rounding.
        const auto after = std::upper_bound(facts.keys.begin(), facts.keys.end(), target + 1e-6,
                                            [](double value, const ClipFacts::Key& key) { return value < key.time; });
        stamp = (after == facts.keys.begin() ? after : after - 1)->stamp;
    }
    if (av_seek_frame(format, facts.videoTrack, stamp, AVSEEK_FLAG_BACKWARD) >= 0)
        return true;
    // Second try, in the container's own units instead of the track's. The wanted time is also the
    // upper limit, so the seek may land earlier but not later.
    const auto global = static_cast<std::int64_t>((facts.start + time) * AV_TIME_BASE);
    if (avformat_seek_file(format, -1, std::numeric_limits<std::int64_t>::min(), global, global, 0) >= 0)
        return true;
    // Some formats only rewind by bytes.
    return time <= 0 && av_seek_frame(format, -1, 0, AVSEEK_FLAG_BYTE) >= 0;
}

}  // namespace Reelplot::Engine
