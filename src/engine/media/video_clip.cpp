/*
 * Builds clips from local files and answers for them from a facts record that every copy of a clip
 * shares. `FromFile` stamps the file and reuses the record cached under its path while the stamp
 * still matches; otherwise it reads the headers and caches a new record. Length and frame count
 * come later: the first call for either reads the whole file and writes both into the shared
 * record, so other clips on that record get them without another read.
 */
#include "engine/media/video_clip.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/media/clip_facts.h"
#include "engine/media/media_input.h"

#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

namespace Reelplot::Engine {

struct VideoClip::Facts {
    std::string path;
    int width = 0;
    int height = 0;
    float frameRate = 0;
    /// Read through on first need.
    std::optional<float> length;
    // Stays 0 until `length` holds a value, since `ReadLength` fills both.
    std::int64_t frameCount = 0;
};

namespace {

/// What tells one version of a file from another, so that a file replaced during the run is read again.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp&) const = default;
};

struct ClipCache {
    struct Entry {
        FileStamp stamp;
        // The same record the clips hold, so a length read through one clip is there for the next
        // `FromFile`.
        std::shared_ptr<VideoClip::Facts> facts;
    };
    std::map<std::string, Entry, std::less<>> byPath;
};

// Empty for a missing path, a directory or a failed query; the error codes keep the filesystem
// calls from throwing for these.
std::optional<FileStamp> StampOf(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    FileStamp stamp;
    stamp.size = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    stamp.written = std::filesystem::last_write_time(path, error);
    if (error)
        return std::nullopt;
    return stamp;
}

/// Reads the facts of a local file, with or without reading it through; empty `error` on success.
ClipFacts Probe(const std::string& path, bool scan, std::string& error) {
    const std::unique_ptr<MediaInput> input = MediaInput::Open({path, {}}, nullptr, error);
    if (!input)
        return {};
    return ReadClipFacts(input->Format(), scan, error);
}

// Leaves `length` set on every path, which `Length` relies on when it dereferences it.
void ReadLength(VideoClip::Facts& facts) {
    if (facts.length)
        return;
    std::string error;
    const ClipFacts read = Probe(facts.path, true, error);
    if (!error.empty()) {
        LogWarning("video clip: {} {}", facts.path, error);
        // A failure is kept as length 0, so later calls neither read the file nor log again.
        facts.length = 0;
        return;
    }
    facts.length = static_cast<float>(read.length);
    facts.frameCount = read.frames.Count();
}

}  // namespace

VideoClip VideoClip::FromFile(const std::string& path) {
    // A URL gets no stamp and is turned away like a missing file.
    const std::optional<FileStamp> stamp = IsMediaUrl(path) ? std::nullopt : StampOf(path);
    if (!stamp) {
        LogWarning("video clip: {} is not a file", path);
        return {};
    }
    ClipCache& cache = RunState<ClipCache>();
    if (const auto found = cache.byPath.find(path); found != cache.byPath.end() && found->second.stamp == *stamp)
        return VideoClip(found->second.facts);
    std::string error;
    const ClipFacts read = Probe(path, false, error);
    // The headers may not tell the length, which the read-through does; a size means the picture is there.
    if (read.width <= 0 || read.height <= 0) {
        LogWarning("video clip: {} {}", path, error);
        return {};
    }
    auto facts = std::make_shared<Facts>();
    facts->path = path;
    facts->width = read.width;
    facts->height = read.height;
    facts->frameRate = read.frameRate;
    // Replaces an entry whose stamp no longer matches; clips made earlier keep the old record.
    cache.byPath[path] = {*stamp, facts};
    return VideoClip(std::move(facts));
}

bool VideoClip::operator==(const VideoClip& other) const {
    // Two empty clips are equal, and an empty one never equals a full one.
    if (!facts || !other.facts)
        return facts == other.facts;
    return facts->path == other.facts->path;
}

const std::string& VideoClip::Path() const {
    // Static, because the caller gets a reference that must outlive the call.
    static const std::string none;
    return facts ? facts->path : none;
}

int VideoClip::Width() const {
    return facts ? facts->width : 0;
}

int VideoClip::Height() const {
    return facts ? facts->height : 0;
}

float VideoClip::FrameRate() const {
    return facts ? facts->frameRate : 0;
}

float VideoClip::Length() const {
    if (!facts)
        return 0;
    ReadLength(*facts);
    return *facts->length;
}

std::int64_t VideoClip::FrameCount() const {
    if (!facts)
        return 0;
    ReadLength(*facts);
    return facts->frameCount;
}

}  // namespace Reelplot::Engine
