#include "engine/media/media_input.h"

#include "engine/media/ffmpeg_error.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace Reelplot::Engine {

struct MediaInput::Memory {
    std::span<const std::byte> bytes;
    std::int64_t position = 0;
};

namespace {

constexpr const char* systemCertificates = "/etc/ssl/certs/ca-certificates.crt";
// Formats that hold their media themselves. Playlists and lists of files (HLS, DASH, concat, image sequences) open
// other sources through contexts of their own, past the guard on nested opens, so they are not among them.
constexpr const char* containedFormats = "mov,matroska,mpegts,mpeg,avi,flv,asf,ogg,mp3,wav,w64,flac,aac,aiff,caf";
constexpr int ioBufferSize = 64 * 1024;

int ReadMemory(void* opaque, std::uint8_t* buffer, int size) {
    auto& memory = *static_cast<MediaInput::Memory*>(opaque);
    const auto left = static_cast<std::int64_t>(memory.bytes.size()) - memory.position;
    if (left <= 0)
        return AVERROR_EOF;
    const auto count = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(buffer, memory.bytes.data() + memory.position, static_cast<size_t>(count));
    memory.position += count;
    return count;
}

std::int64_t SeekMemory(void* opaque, std::int64_t offset, int whence) {
    auto& memory = *static_cast<MediaInput::Memory*>(opaque);
    const auto size = static_cast<std::int64_t>(memory.bytes.size());
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size;
    case SEEK_SET: break;
    case SEEK_CUR: offset += memory.position; break;
    case SEEK_END: offset += size; break;
    default: return AVERROR(EINVAL);
    }
    if (offset < 0 || offset > size)
        return AVERROR(EINVAL);
    memory.position = offset;
    return offset;
}

int Interrupted(void* cancel) {
    return cancel && static_cast<const std::atomic<bool>*>(cancel)->load(std::memory_order_relaxed) ? 1 : 0;
}

// Demuxers open what a file refers to (playlist entries, referenced tracks) through this; none of it is allowed.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

struct Dictionary {
    AVDictionary* entries = nullptr;
    ~Dictionary() { av_dict_free(&entries); }
    void Set(const char* key, const char* value) { av_dict_set(&entries, key, value, 0); }
};

}  // namespace

bool IsMediaUrl(std::string_view location) {
    const auto startsWith = [&](std::string_view prefix) {
        return location.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), location.begin(),
                          [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
    };
    return startsWith("https://") || startsWith("http://");
}

std::unique_ptr<MediaInput> MediaInput::Open(const MediaSource& source, const std::atomic<bool>* cancel,
                                             std::string& error) {
    QuietFfmpegLog();
    std::unique_ptr<MediaInput> input(new MediaInput);
    const AVIOInterruptCB interrupt{Interrupted, const_cast<std::atomic<bool>*>(cancel)};
    Dictionary protocolOptions;
    std::string address;

    if (!source.bytes.empty()) {
        input->memory = std::make_unique<Memory>(Memory{source.bytes});
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(ioBufferSize));
        input->io = avio_alloc_context(buffer, ioBufferSize, 0, input->memory.get(), ReadMemory, nullptr, SeekMemory);
        if (!input->io) {
            av_free(buffer);
            error = "out of memory";
            return nullptr;
        }
    } else {
        input->local = !IsMediaUrl(source.location);
        if (input->local) {
            protocolOptions.Set("protocol_whitelist", "file");
            // The prefix keeps a name with a colon in it (or one that names another protocol) a plain file name.
            address = "file:" + source.location;
        } else {
            protocolOptions.Set("protocol_whitelist", "https,tls,tcp,http");
            protocolOptions.Set("tls_verify", "1");
            std::error_code ignored;
            if (std::filesystem::exists(systemCertificates, ignored))
                protocolOptions.Set("ca_file", systemCertificates);
            protocolOptions.Set("rw_timeout", "20000000");
            address = source.location;
        }
        const int opened =
            avio_open2(&input->io, address.c_str(), AVIO_FLAG_READ, &interrupt, &protocolOptions.entries);
        if (opened < 0) {
            error = "cannot open " + source.location + ": " + FfmpegErrorText(opened);
            return nullptr;
        }
    }

    input->format = avformat_alloc_context();
    if (!input->format) {
        error = "out of memory";
        return nullptr;
    }
    input->format->pb = input->io;
    input->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    input->format->io_open = RefuseNestedOpen;
    input->format->interrupt_callback = interrupt;

    Dictionary formatOptions;
    formatOptions.Set("protocol_whitelist", input->local ? "file" : "https,tls,tcp,http");
    formatOptions.Set("format_whitelist", containedFormats);
    // The name only helps the format guess; the bytes come from the context opened above.
    const int opened = avformat_open_input(&input->format, source.location.c_str(), nullptr, &formatOptions.entries);
    if (opened < 0) {
        input->format = nullptr;  // freed by the failed open
        error = "cannot read " + source.location + ": " + FfmpegErrorText(opened);
        return nullptr;
    }
    const int found = avformat_find_stream_info(input->format, nullptr);
    if (found < 0) {
        error = "cannot read the tracks of " + source.location + ": " + FfmpegErrorText(found);
        return nullptr;
    }
    return input;
}

MediaInput::~MediaInput() {
    if (format)
        avformat_close_input(&format);
    if (memory && io) {
        av_freep(&io->buffer);
        avio_context_free(&io);
    } else if (io) {
        avio_closep(&io);
    }
}

}  // namespace Reelplot::Engine
