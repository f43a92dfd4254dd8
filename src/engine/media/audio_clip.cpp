/*
 * Turns an encoded sound, given as a path or as bytes in memory, into one vector of stereo float
 * samples. Both entry points build a `MediaSource` and go through `Decode`, which opens it, picks
 * one audio stream and pushes its packets through the codec and then the `SampleConverter`. A
 * failure comes back as a null clip with its reason in `error`.
 */
#include "engine/media/audio_clip.h"

#include "engine/media/audio_format.h"
#include "engine/media/ffmpeg_error.h"
#include "engine/media/media_input.h"
#include "engine/media/sample_converter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Reelplot::Engine {

AudioClip::AudioClip(std::vector<float> samples, int frequency, int channels, std::string name)
    : samples(std::move(samples)), frequency(frequency), channels(channels), name(std::move(name)) {}

float AudioClip::Length() const {
    // Divided in double because a float holds whole numbers exactly only up to 16,777,216, which
    // is about 350 seconds of frames. 72,000 frames give 1.5.
    return static_cast<float>(static_cast<double>(FrameCount()) / mixRate);
}

namespace {

// Owns the FFmpeg objects so that each early return in `Decode` frees them. The free functions
// accept null, so a partly filled decoder can be destroyed too.
struct Decoder {
    AVCodecContext* context = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ~Decoder() {
        avcodec_free_context(&context);
        av_packet_free(&packet);
        av_frame_free(&frame);
    }
};

AudioClipResult Decode(const MediaSource& source, std::string_view name) {
    std::string error;
    const auto input = MediaInput::Open(source, nullptr, error);
    if (!input)
        return {nullptr, error};
    AVFormatContext* format = input->Format();
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (index < 0 || !codec)
        return {nullptr, source.location + " holds no sound"};
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (static_cast<int>(i) != index)
            format->streams[i]->discard = AVDISCARD_ALL;

    Decoder decoder;
    decoder.context = avcodec_alloc_context3(codec);
    if (!decoder.context || !decoder.packet || !decoder.frame)
        return {nullptr, "out of memory"};
    const AVCodecParameters* parameters = format->streams[index]->codecpar;
    avcodec_parameters_to_context(decoder.context, parameters);
    if (const int opened = avcodec_open2(decoder.context, codec, nullptr); opened < 0)
        return {nullptr, "cannot decode " + source.location + ": " + FfmpegErrorText(opened)};

    std::vector<float> samples;
    // The duration is in microseconds: 10 seconds reserve 960,000 floats plus 4,096 spare. It is
    // only an estimate, and the vector still grows past it. An unknown duration is negative and
    // reserves nothing.
    if (format->duration > 0)
        samples.reserve(static_cast<size_t>(format->duration * mixRate / AV_TIME_BASE * mixChannels + 4096));
    SampleConverter converter;
    bool convertible = true;
    const auto receive = [&] {
        // One packet may yield no frame or several; a negative result usually means that the codec
        // wants more input.
        while (avcodec_receive_frame(decoder.context, decoder.frame) >= 0) {
            // `Convert` stands left of `&&` so that it still runs for later frames after one has
            // failed.
            convertible = converter.Convert(*decoder.frame, samples) && convertible;
            av_frame_unref(decoder.frame);
        }
    };
    // A damaged packet costs its own samples only; reading stops at the first unreadable spot.
    while (av_read_frame(format, decoder.packet) >= 0) {
        if (decoder.packet->stream_index == index && avcodec_send_packet(decoder.context, decoder.packet) >= 0)
            receive();
        av_packet_unref(decoder.packet);
    }
    // The null packet makes the codec give up the frames it still holds. The converter is drained
    // after that, once it has been given the last frame.
    avcodec_send_packet(decoder.context, nullptr);
    receive();
    converter.Drain(samples);
    if (!convertible && samples.empty())
        return {nullptr, "cannot convert the sound of " + source.location};
    if (samples.empty())
        return {nullptr, source.location + " holds no sound it can decode"};
    samples.shrink_to_fit();
    const int frequency = parameters->sample_rate;
    const int channels = parameters->ch_layout.nb_channels;
    return {std::make_shared<const AudioClip>(std::move(samples), frequency, channels, std::string(name)), {}};
}

}  // namespace

AudioClipResult LoadAudioClip(const std::string& path, std::string_view name) {
    return Decode({path, {}}, name.empty() ? std::string_view(path) : name);
}

AudioClipResult DecodeAudioClip(std::span<const std::byte> bytes, std::string_view name) {
    // `LoadAudioClip` marks a path by an empty span, so empty bytes must stop here or `Decode`
    // would get the same source as for a file called `name`.
    if (bytes.empty())
        return {nullptr, std::string(name) + " is empty"};
    return Decode({std::string(name), bytes}, name);
}

}  // namespace Reelplot::Engine
