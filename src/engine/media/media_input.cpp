/*
 * Opens one media source for FFmpeg in two stages: first a byte stream (`io`), over memory or
 * through FFmpeg's own file and network protocols, then a demuxer (`format`) that reads through
 * that stream. `Open` runs the stages in order and drops the half-built object when either fails,
 * so the destructor has to cope with each partial state. The cancel flag reaches FFmpeg as an
 * interrupt callback in both stages and must outlive the input.
 */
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

// FFmpeg gets a raw pointer to this as the callbacks' `opaque`, so it lives on the heap and has to
// outlast `io`.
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

// Copies at most what is left and moves the position on. The end is reported as `AVERROR_EOF`,
// since FFmpeg does not take 0 from a read callback as the end of the data.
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
    // The force bit is only a hint that can come with any mode, so it is masked off first.
    // `AVSEEK_SIZE` asks for the length and must leave the position alone.
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return size;
    case SEEK_SET: break;
    case SEEK_CUR: offset += memory.position; break;
    case SEEK_END: offset += size; break;
    default: return AVERROR(EINVAL);
    }
    // An offset equal to the size is accepted: with 100 bytes, seeking to 100 works and the next
    // read reports the end.
    if (offset < 0 || offset > size)
        return AVERROR(EINVAL);
    memory.position = offset;
    return offset;
}

// FFmpeg polls this during blocking work and gives up on a nonzero result; a null flag means the
// work cannot be cancelled.
int Interrupted(void* cancel) {
    return cancel && static_cast<const std::atomic<bool>*>(cancel)->load(std::memory_order_relaxed) ? 1 : 0;
}

// Demuxers open what a file refers to (playlist entries, referenced tracks) through this; none of it is allowed.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

// FFmpeg's open calls take out the options they use and leave the rest in the dictionary, so
// whatever remains is freed here on every way out of the scope.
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
    const bool connected =
        source.bytes.empty() ? input->Connect(source.location, cancel, error) : input->ReadBytes(source.bytes, error);
    if (!connected || !input->ReadFormat(source.location, cancel, error))
        return nullptr;
    return input;
}

bool MediaInput::ReadBytes(std::span<const std::byte> bytes, std::string& error) {
    memory = std::make_unique<Memory>(Memory{bytes});
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(ioBufferSize));
    io = buffer ? avio_alloc_context(buffer, ioBufferSize, 0, memory.get(), ReadMemory, nullptr, SeekMemory) : nullptr;
    if (!io) {
        // Without a context the buffer still belongs to this function; `av_free` accepts null,
        // which covers a failed buffer allocation too.
        av_free(buffer);
        error = "out of memory";
        return false;
    }
    return true;
}

bool MediaInput::Connect(const std::string& location, const std::atomic<bool>* cancel, std::string& error) {
    Dictionary options;
    std::string address;
    local = !IsMediaUrl(location);
    if (local) {
        options.Set("protocol_whitelist", "file");
        // The prefix keeps a name with a colon in it (or one that names another protocol) a plain file name.
        address = "file:" + location;
    } else {
        options.Set("protocol_whitelist", "https,tls,tcp,http");
        options.Set("tls_verify", "1");
        // The overload with an error code reports failure without throwing; a missing bundle just
        // leaves `ca_file` unset.
        std::error_code ignored;
        if (std::filesystem::exists(systemCertificates, ignored))
            options.Set("ca_file", systemCertificates);
        // In microseconds, so a network read or write may stall for 20 seconds.
        options.Set("rw_timeout", "20000000");
        address = location;
    }
    // The callback's argument is a plain `void*`, hence the cast; `Interrupted` only reads the
    // flag.
    const AVIOInterruptCB interrupt{Interrupted, const_cast<std::atomic<bool>*>(cancel)};
    const int opened = avio_open2(&io, address.c_str(), AVIO_FLAG_READ, &interrupt, &options.entries);
    if (opened < 0) {
        error = "cannot open " + location + ": " + FfmpegErrorText(opened);
        return false;
    }
    return true;
}

bool MediaInput::ReadFormat(const std::string& location, const std::atomic<bool>* cancel, std::string& error) {
    format = avformat_alloc_context();
    if (!format) {
        error = "out of memory";
        return false;
    }
    format->pb = io;
    // Marks `pb` as the caller's, so closing the demuxer leaves `io` open for the destructor to
    // close.
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = RefuseNestedOpen;
    format->interrupt_callback = {Interrupted, const_cast<std::atomic<bool>*>(cancel)};

    Dictionary options;
    options.Set("protocol_whitelist", local ? "file" : "https,tls,tcp,http");
    options.Set("format_whitelist", containedFormats);
    // The name only helps the format guess; the bytes come from the context opened before.
    const int opened = avformat_open_input(&format, location.c_str(), nullptr, &options.entries);
    if (opened < 0) {
        format = nullptr;  // freed by the failed open
        error = "cannot read " + location + ": " + FfmpegErrorText(opened);
        return false;
    }
    // This may read and decode packets to learn the tracks' parameters, so it can block as well
    // and ends early through the interrupt callback.
    const int found = avformat_find_stream_info(format, nullptr);
    if (found < 0) {
        error = "cannot read the tracks of " + location + ": " + FfmpegErrorText(found);
        return false;
    }
    return true;
}

// The demuxer goes first because it reads through `io`. A memory stream's buffer is freed through
// `io->buffer`, as FFmpeg may have replaced the one passed in at the start; a stream from
// `avio_open2` is closed by FFmpeg together with its buffer.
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
