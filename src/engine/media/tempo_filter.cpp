/*
 * Feeds interleaved stereo float through a libavfilter chain of abuffer, atempo and abuffersink.
 * Process builds the chain when there is none, pushes the samples in and lets Pull append whatever
 * is ready, which may be nothing yet. SetSpeed retunes a running chain, or builds one at the new
 * speed.
 */
#include "engine/media/tempo_filter.h"

#include "engine/media/audio_format.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

#include <fmt/format.h>

#include <cstring>
#include <string>

namespace Reelplot::Engine {

TempoFilter::~TempoFilter() {
    Reset();
    av_frame_free(&frame);
}

void TempoFilter::Reset() {
    avfilter_graph_free(&graph);
    // The graph owns its filter contexts, so these pointers are dead once it is freed. `speed`
    // stays, and the next Build starts with it.
    source = tempo = sink = nullptr;
    fed = 0;
}

bool TempoFilter::Build() {
    Reset();
    graph = avfilter_graph_alloc();
    if (!graph)
        return false;
    // With a time base of one over the mix rate, timestamps count sample frames, which is what
    // `fed` holds.
    const std::string sourceArguments = "sample_rate=" + std::to_string(mixRate) +
                                        ":sample_fmt=flt:channel_layout=stereo:time_base=1/" + std::to_string(mixRate);
    const std::string tempoArguments = fmt::format("tempo={}", speed);
    if (avfilter_graph_create_filter(&source, avfilter_get_by_name("abuffer"), "in", sourceArguments.c_str(), nullptr,
                                     graph) < 0 ||
        avfilter_graph_create_filter(&tempo, avfilter_get_by_name("atempo"), "tempo", tempoArguments.c_str(), nullptr,
                                     graph) < 0 ||
        avfilter_graph_create_filter(&sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr, graph) < 0) {
        Reset();
        return false;
    }
    // Pins the output to interleaved float, because Pull copies only the first data plane. It has
    // to be set before the graph is configured.
    const AVSampleFormat formats[] = {AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_NONE};
    av_opt_set_int_list(sink, "sample_fmts", formats, AV_SAMPLE_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    if (avfilter_link(source, 0, tempo, 0) < 0 || avfilter_link(tempo, 0, sink, 0) < 0 ||
        avfilter_graph_config(graph, nullptr) < 0) {
        Reset();
        return false;
    }
    return true;
}

bool TempoFilter::SetSpeed(float newSpeed) {
    // An equal speed is not enough: without a graph there is still one to build.
    if (newSpeed == speed && graph)
        return true;
    speed = newSpeed;
    if (!graph)
        return Build();
    const std::string value = fmt::format("{}", speed);
    // Addresses the filter instance named "tempo" and its option of the same name. Changing it in
    // place keeps the sound held inside; the rebuild below, used when the command is refused,
    // loses it.
    if (avfilter_graph_send_command(graph, "tempo", "tempo", value.c_str(), nullptr, 0, 0) >= 0)
        return true;
    return Build();
}

void TempoFilter::Pull(std::vector<float>& out) {
    // Ends when the sink has no complete frame to give or reports an error.
    while (av_buffersink_get_frame(sink, frame) >= 0) {
        const size_t start = out.size();
        const size_t count = static_cast<size_t>(frame->nb_samples) * mixChannels;
        out.resize(start + count);
        std::memcpy(out.data() + start, frame->data[0], count * sizeof(float));
        av_frame_unref(frame);
    }
}

bool TempoFilter::Process(const float* samples, int frames, std::vector<float>& out) {
    if (!graph && !Build())
        return false;
    if (!frame && !(frame = av_frame_alloc()))
        return false;
    // The one AVFrame serves for input here and for output in Pull, so it must be emptied before
    // Pull runs.
    AVFrame* input = frame;
    input->nb_samples = frames;
    input->format = AV_SAMPLE_FMT_FLT;
    input->sample_rate = mixRate;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&input->ch_layout, &stereo);
    input->pts = fed;
    if (av_frame_get_buffer(input, 0) < 0)
        return false;
    std::memcpy(input->data[0], samples, static_cast<size_t>(frames) * mixChannels * sizeof(float));
    fed += frames;
    // With KEEP_REF the source takes its own reference and leaves this one alone, so it is
    // released here whether or not the add worked.
    const int added = av_buffersrc_add_frame_flags(source, input, AV_BUFFERSRC_FLAG_KEEP_REF);
    av_frame_unref(input);
    if (added < 0)
        return false;
    Pull(out);
    return true;
}

}  // namespace Reelplot::Engine
