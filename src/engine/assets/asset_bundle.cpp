/*
 * Opens a zip archive, from a file or from memory, as a read-only bundle whose entries can be
 * found, read whole or extracted to a cache folder. Both ways of opening end in Impl::ListEntries,
 * which indexes the names and hashes the listing. Reads look a name up in that index and stream
 * the entry through Impl::Read, and extraction sends the same stream to an AtomicFile under a
 * folder named for the hash. Once unloaded, a bundle has an empty index, so lookups and reads find
 * nothing.
 */
#include "engine/assets/asset_bundle.h"

#include "engine/assets/confined_path.h"
#include "engine/base/launch_options.h"
#include "engine/base/log.h"

#include <fmt/format.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

namespace Reelplot::Engine {

namespace fs = std::filesystem;

// Owns the open archive and, for a bundle from memory, the bytes beneath it.
struct AssetBundle::Impl {
    ~Impl() { Close(); }

    void Close() {
        // The archive goes before the bytes, since it may still read from them. Discarding closes
        // it without writing anything back.
        if (archive)
            zip_discard(archive);
        archive = nullptr;
        // With the index empty, Locate fails first and no read gets as far as the null archive.
        names.clear();
        indexByName.clear();
        table = {};
        bytes.clear();
        // Clearing alone keeps the capacity, so this asks for the memory back.
        bytes.shrink_to_fit();
    }

    // Matches the full entry name exactly, including case.
    std::optional<zip_uint64_t> Locate(std::string_view name) const {
        const auto found = indexByName.find(std::string(name));
        return found == indexByName.end() ? std::nullopt : std::optional<zip_uint64_t>(found->second);
    }

    // Hands the entry to the sink in chunks; a sink returns false to stop. On a false result the
    // sink may already have received part of the entry, which the caller must throw away.
    template <class Sink>
    bool Read(zip_uint64_t index, Sink sink) const;

    /// Lists the entries of the freshly opened archive; false if one cannot be read.
    bool ListEntries(std::string* error);

    /// Names the bundle's contents, so that a bundle with other contents extracts to another folder.
    std::string Identity() const;

    // Names the bundle in messages: its path, or "in memory".
    std::string label;
    /// What a bundle opened from memory reads from.
    std::vector<std::uint8_t> bytes;
    zip_t* archive = nullptr;
    // In archive order, without folders or repeated names.
    std::vector<std::string> names;
    std::unordered_map<std::string, zip_uint64_t> indexByName;
    LogicalPathTable table;
    std::uint64_t contentHash = 0;
};

namespace {

constexpr std::size_t chunkSize = 1 << 16;

// Copies the text before releasing the error that may own it; the error must not be used
// afterwards.
std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

void Report(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// One FNV-1a pass, continuing from the hash passed in. The cast keeps a byte above 0x7F from being
// sign-extended into the upper bits where char is signed.
void HashInto(std::uint64_t& hash, std::string_view bytes) {
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001B3ull;
    }
}

/// Writes a file through a temporary beside it, so that an interrupted write never leaves half a file behind.
class AtomicFile {
public:
    // The temporary is built from this->path because the parameter has been moved from, which
    // relies on path being declared first. mkstemp fills in the X's in place, and sharing the
    // target's folder keeps the later rename within one file system.
    explicit AtomicFile(std::string path) : path(std::move(path)), temporary(this->path + ".XXXXXX") {
        descriptor = mkstemp(temporary.data());
    }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() {
        // Still open means Commit was never called, so the partial file is removed.
        if (descriptor >= 0) {
            close(descriptor);
            unlink(temporary.c_str());
        }
    }

    bool IsOpen() const { return descriptor >= 0; }

    // A write may take less than it was given: if 40000 of 65536 bytes go through, the next pass
    // sends the other 25536. An interrupted call is simply repeated.
    bool Write(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t written = write(descriptor, data, size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

    // Syncs before renaming, so the final name does not appear ahead of the data on disk. The
    // rename replaces an existing file in one step. Call it once at most, with nothing written
    // afterwards, since the descriptor is given up even on failure.
    bool Commit() {
        const bool synced = fsync(descriptor) == 0;
        const bool closed = close(descriptor) == 0;
        descriptor = -1;
        if (synced && closed && rename(temporary.c_str(), path.c_str()) == 0)
            return true;
        unlink(temporary.c_str());
        return false;
    }

private:
    std::string path;
    std::string temporary;
    int descriptor = -1;
};

}  // namespace

template <class Sink>
bool AssetBundle::Impl::Read(zip_uint64_t index, Sink sink) const {
    // Used only in messages; the name can be null, which a string_view must not be built from.
    const char* stored = zip_get_name(archive, index, 0);
    const std::string_view name = stored ? stored : "";
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (!file) {
        LogError("bundle {}: cannot open entry {}: {}", label, name, zip_error_strerror(zip_get_error(archive)));
        return false;
    }
    // The CRC is checked when the end is reached, so read until the entry says there is no more.
    std::vector<char> chunk(chunkSize);
    bool good = true;
    for (;;) {
        const zip_int64_t read = zip_fread(file, chunk.data(), chunk.size());
        if (read < 0)
            LogError("bundle {}: cannot read entry {}: {}", label, name, zip_error_strerror(zip_file_get_error(file)));
        // Zero is the end of the entry with its checksum in order; a negative count is a failure,
        // a checksum mismatch included.
        if (read <= 0) {
            good = read == 0;
            break;
        }
        if (!sink(chunk.data(), static_cast<std::size_t>(read))) {
            good = false;
            break;
        }
    }
    zip_fclose(file);
    return good;
}

// Padded to a fixed 16 digits: a hash of 0x2A gives 000000000000002a.
std::string AssetBundle::Impl::Identity() const {
    return fmt::format("{:016x}", contentHash);
}

AssetBundle::AssetBundle(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

AssetBundle::~AssetBundle() = default;

std::unique_ptr<AssetBundle> AssetBundle::OpenFile(const std::string& path, std::string* error) {
    std::error_code sizeError;
    // A size that cannot be read is left to zip_open, whose error then says why.
    if (fs::file_size(path, sizeError) == 0 && !sizeError) {
        Report(error, fmt::format("bundle {} is empty", path));
        return nullptr;
    }
    int code = 0;
    // The stricter checks refuse a central directory that disagrees with the entries it lists.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        Report(error, fmt::format("cannot open bundle {}: {}", path, ErrorText(zipError)));
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->label = path;
    impl->archive = archive;
    // The archive already belongs to impl, so this early return closes it.
    if (!impl->ListEntries(error))
        return nullptr;
    return std::unique_ptr<AssetBundle>(new AssetBundle(std::move(impl)));
}

std::unique_ptr<AssetBundle> AssetBundle::OpenMemory(std::vector<std::uint8_t> bytes, std::string* error) {
    // The zip library would take no bytes at all for an empty archive, but a bundle always has entries.
    if (bytes.empty()) {
        Report(error, "bundle in memory is empty");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->label = "in memory";
    // Moved in before the source is made, because the source points at this buffer without copying
    // it. The vector must not change while the archive is open; the 0 below leaves freeing it to
    // impl.
    impl->bytes = std::move(bytes);
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &zipError);
    if (source)
        impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    if (!impl->archive) {
        // Only a successful open takes over the source, so after a failure it is still ours to
        // free.
        if (source)
            zip_source_free(source);
        Report(error, fmt::format("cannot open bundle from memory: {}", ErrorText(zipError)));
        return nullptr;
    }
    zip_error_fini(&zipError);
    if (!impl->ListEntries(error))
        return nullptr;
    return std::unique_ptr<AssetBundle>(new AssetBundle(std::move(impl)));
}

bool AssetBundle::Impl::ListEntries(std::string* error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !stat.name) {
            Report(error, fmt::format("bundle {}: unreadable entry {}", label, index));
            return false;
        }
        const std::string name = stat.name;
        // Hashed before folders and repeats are skipped, so these count towards the identity too.
        // Size and CRC stand for the contents without reading them: "a.txt" with size 5 and CRC 7
        // adds "a.txt", "5" and "7", each ended by a newline.
        HashInto(hash, fmt::format("{}\n{}\n{}\n", name, stat.size, stat.crc));
        // A trailing slash marks a folder, which has nothing to read.
        if (name.ends_with('/'))
            continue;
        if (!indexByName.emplace(name, static_cast<zip_uint64_t>(index)).second)
            continue;  // A repeated name reads as its first entry.
        names.push_back(name);
        // The entry name serves as both path and location, so what FindEntry returns can be passed
        // straight to the read and extract calls.
        table.Add(name, name, 0);
    }
    contentHash = hash;
    return true;
}

// May be called more than once. The label and the hash remain.
void AssetBundle::Unload() {
    impl->Close();
}

bool AssetBundle::IsLoaded() const {
    return impl->archive != nullptr;
}

// Refers to the live list: Unload empties it, and it dies with the bundle.
const std::vector<std::string>& AssetBundle::EntryNames() const {
    return impl->names;
}

std::optional<std::string> AssetBundle::FindEntry(std::string_view logicalPath, ResourceKind kind) const {
    const ResourceEntry* found = impl->table.Find(logicalPath, kind);
    return found ? std::optional<std::string>(found->location) : std::nullopt;
}

std::vector<ResourceEntry> AssetBundle::ListEntries(std::string_view logicalFolder, ResourceKind kind) const {
    return impl->table.List(logicalFolder, kind);
}

// An empty entry gives an empty vector; nullopt means an unknown name or a failed read, whose
// partial bytes are dropped.
std::optional<std::vector<std::uint8_t>> AssetBundle::ReadBytes(std::string_view entryName) const {
    const std::optional<zip_uint64_t> index = impl->Locate(entryName);
    if (!index)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    const bool read = impl->Read(*index, [&](const char* data, std::size_t size) {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    });
    return read ? std::optional(std::move(bytes)) : std::nullopt;
}

std::optional<std::string> AssetBundle::ReadText(std::string_view entryName) const {
    const std::optional<zip_uint64_t> index = impl->Locate(entryName);
    if (!index)
        return std::nullopt;
    std::string text;
    const bool read = impl->Read(*index, [&](const char* data, std::size_t size) {
        text.append(data, size);
        return true;
    });
    if (!read)
        return std::nullopt;
    // Drops a leading UTF-8 byte order mark, so the bytes EF BB BF 41 give "A".
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

std::optional<std::string> AssetBundle::ExtractToCache(std::string_view entryName,
                                                       const std::string& cacheFolder) const {
    const std::optional<zip_uint64_t> index = impl->Locate(entryName);
    if (!index)
        return std::nullopt;
    // Entry names come from the archive and may contain "..", so the target is worked out by
    // PathInside, and nothing is written when it gives none.
    std::optional<std::string> target = PathInside((fs::path(cacheFolder) / impl->Identity()).string(), entryName);
    if (!target) {
        LogWarning("bundle {}: refusing to extract {} outside the cache", impl->label, entryName);
        return std::nullopt;
    }

    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(impl->archive, *index, 0, &stat);
    std::error_code error;
    // The folder is named for the contents, and files appear only whole, so a file of the right size is the entry.
    if (fs::is_regular_file(*target, error) && fs::file_size(*target, error) == stat.size && !error)
        return target;

    // Also resets the error left by the checks above, which is set when the file is not there yet.
    fs::create_directories(fs::path(*target).parent_path(), error);
    AtomicFile file(*target);
    if (error || !file.IsOpen()) {
        LogError("bundle {}: cannot write {}", impl->label, *target);
        return std::nullopt;
    }
    const bool written = impl->Read(*index, [&](const char* data, std::size_t size) { return file.Write(data, size); });
    // Commit runs only after the whole entry was read and its checksum matched; otherwise the
    // temporary goes when file leaves scope. A cached file of the wrong size is replaced.
    if (!written || !file.Commit()) {
        LogError("bundle {}: cannot extract {} to {}", impl->label, entryName, *target);
        return std::nullopt;
    }
    return target;
}

// With the data folder /data and a hash of 0x2A, entries go under
// /data/cache/bundles/000000000000002a.
std::optional<std::string> AssetBundle::ExtractToCache(std::string_view entryName) const {
    if (Launch().dataFolder.empty()) {
        LogError("bundle {}: no data folder to extract {} to", impl->label, entryName);
        return std::nullopt;
    }
    return ExtractToCache(entryName, (fs::path(Launch().dataFolder) / "cache" / "bundles").string());
}

}  // namespace Reelplot::Engine
