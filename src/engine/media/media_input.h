#pragma once

#include "engine/base/names.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct AVFormatContext;
struct AVIOContext;

namespace Reelplot::Engine {

/// Where media comes from: a file path, an HTTP(S) URL, or bytes already in memory.
struct MediaSource {
    /// A path or a URL; for bytes, only a name for messages.
    std::string location;
    /// When not empty, the media is read from here; the bytes must outlive the input.
    std::span<const std::byte> bytes;
};

bool IsMediaUrl(std::string_view location);

/// A demuxer over one source that can open nothing but that source: a file opens as a file whatever its name
/// looks like, a URL speaks only HTTP(S) with the certificate verified, and whatever the content names (playlists,
/// references, other files) is refused.
class MediaInput {
public:
    /// Opens the source and reads its stream headers; null with `error` set when that fails. A blocking read gives up
    /// once `cancel` turns true.
    static std::unique_ptr<MediaInput> Open(const MediaSource& source, const std::atomic<bool>* cancel,
                                            std::string& error);

    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;
    ~MediaInput();

    AVFormatContext* Format() const { return format; }
    bool IsLocal() const { return local; }

    /// Bytes read through a custom reader.
    struct Memory;

private:
    MediaInput() = default;

    bool ReadBytes(std::span<const std::byte> bytes, std::string& error);
    bool Connect(const std::string& location, const std::atomic<bool>* cancel, std::string& error);
    bool ReadFormat(const std::string& location, const std::atomic<bool>* cancel, std::string& error);

    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    std::unique_ptr<Memory> memory;
    bool local = true;
};

}  // namespace Reelplot::Engine
