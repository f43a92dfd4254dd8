/*
 * Runs decoded frames through a libswresample context that outputs interleaved stereo float at the
 * mix rate. Convert has Configure build or keep the context for the frame's format, then Receive
 * appends the result to the caller's vector. Drain goes through Receive without a frame, and Reset
 * drops the context, so the next frame builds a new one.
 */
#include "engine/media/sample_converter.h"

#include "engine/media/audio_format.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

#include <cstdint>

namespace Reelplot::Engine {
namespace {

// Packs speaker mask and channel count into one number to compare: native stereo has mask 3 and 2
// channels, so 3 * 64 + 2 = 194. Other orders carry no mask here and count by channels alone.
std::uint64_t LayoutKey(const AVChannelLayout& layout) {
    const std::uint64_t mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    return mask * 64 + static_cast<std::uint64_t>(layout.nb_channels);
}

}  // namespace

SampleConverter::~SampleConverter() {
    swr_free(&resampler);
}

bool SampleConverter::Configure(const AVFrame& frame) {
    const std::uint64_t key = LayoutKey(frame.ch_layout);
    if (resampler && frame.format == inputFormat && frame.sample_rate == inputRate && key == inputLayoutKey)
        return true;
    swr_free(&resampler);
    AVChannelLayout input{};
    // A frame that names no speaker order gets the default layout for its channel count, or stereo
    // when it has no count either.
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame.ch_layout.nb_channels <= 0)
        av_channel_layout_default(&input, frame.ch_layout.nb_channels > 0 ? frame.ch_layout.nb_channels : 2);
    else if (av_channel_layout_copy(&input, &frame.ch_layout) < 0)
        return false;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    const int made = swr_alloc_set_opts2(&resampler, &stereo, AV_SAMPLE_FMT_FLT, mixRate, &input,
                                         static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    if (made < 0 || swr_init(resampler) < 0) {
        // Freeing also nulls the pointer, so the next frame tries again instead of matching a
        // half-made context.
        swr_free(&resampler);
        return false;
    }
    inputFormat = frame.format;
    inputRate = frame.sample_rate;
    inputLayoutKey = key;
    return true;
}

void SampleConverter::Receive(const AVFrame* frame, std::vector<float>& out) {
    const int inputCount = frame ? frame->nb_samples : 0;
    // An upper bound in sample frames that includes what the resampler still holds, so one call
    // can take everything.
    const int room = swr_get_out_samples(resampler, inputCount);
    if (room <= 0)
        return;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(room) * mixChannels);
    // Taken only after the resize, which may move the vector's memory.
    auto* target = reinterpret_cast<std::uint8_t*>(out.data() + start);
    const int made = swr_convert(resampler, &target, room,
                                 frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr, inputCount);
    // Trims the guess to what came out: with 100 floats before, room for 1030 and 1024 made, the
    // size goes from 100 to 2160 to 2148. A failed conversion leaves the vector at its old length.
    out.resize(start + static_cast<size_t>(made > 0 ? made : 0) * mixChannels);
}

bool SampleConverter::Convert(const AVFrame& frame, std::vector<float>& out) {
    if (frame.nb_samples <= 0)
        return true;
    if (!Configure(frame))
        return false;
    Receive(&frame, out);
    return true;
}

void SampleConverter::Drain(std::vector<float>& out) {
    if (resampler)
        Receive(nullptr, out);
}

void SampleConverter::Reset() {
    swr_free(&resampler);
    inputFormat = -1;
}

}  // namespace Reelplot::Engine
