/*
 * Opens asset bundles from a file or from memory, and does the file work around a download:
 * writing it, naming it after its address and clearing old files. The waiting parts are routines,
 * and RequestBundleFile leaves its answer in a response shared with the caller. A bundle that does
 * not open comes back as null.
 */
#include "loading/bundle_request.h"

#include "engine/platform/files.h"

#include <fmt/format.h>

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

namespace Reelplot {
namespace {

/// The engine's file services give no sizes, and the bundle is read in place, so the size is asked of the file system.
std::int64_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A size that cannot be read counts as 0, and the device cache load then records no traffic
    // for the file.
    return error ? 0 : static_cast<std::int64_t>(size);
}

std::string ParentFolder(const std::string& path) {
    // "a/b/c" gives "a/b"; a bare "c" gives an empty folder, for which WriteDownload creates
    // nothing.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

Routine RequestBundleFile(std::string address, std::shared_ptr<BundleResponse> response) {
    co_await NextFrame();
    const std::string path = address.starts_with("file://") ? address.substr(7) : address;
    if (!Files::Exists(path) || Files::IsFolder(path)) {
        response->error = fmt::format("no file at {}", path);
        co_return;
    }
    // Set before the bundle is opened: success with a null bundle is how a caller tells a damaged
    // file from a missing one.
    response->succeeded = true;
    response->downloadedBytes = FileSize(path);
    std::unique_ptr<AssetBundle> bundle = AssetBundle::OpenFile(path, &response->error);
    response->bundle = std::move(bundle);
}

Routine WaitForCall(HttpCall call) {
    while (!call.IsDone())
        co_await NextFrame();
}

BundleRef OpenDownloadedBundle(const std::string& file) {
    std::unique_ptr<AssetBundle> bundle = AssetBundle::OpenFile(file);
    if (!bundle)
        Files::DeleteFile(file);
    return bundle;
}

BundleRef OpenBundleBytes(std::string_view bytes) {
    return AssetBundle::OpenMemory(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool WriteDownload(const std::string& file, std::string_view bytes, std::string* error) {
    const std::string folder = ParentFolder(file);
    if (!folder.empty() && !Files::CreateFolders(folder)) {
        *error = fmt::format("cannot create the folder {}", folder);
        return false;
    }
    if (!Files::WriteBytes(file, std::as_bytes(std::span(bytes.data(), bytes.size())))) {
        *error = fmt::format("cannot write {}", file);
        return false;
    }
    return true;
}

std::string FileNameForAddress(std::string_view address) {
    // Computed here because std::hash may give other values in another run.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char byte : address) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be sign-extended
        // and change the hash from platform to platform.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001B3ull;
    }
    return fmt::format("{:016x}", hash);
}

void ClearFolderFiles(const std::string& folder) {
    for (const Files::FolderEntry& entry : Files::ListFolder(folder)) {
        const std::string path = folder + "/" + entry.name;
        // Subfolders are emptied but stay in place.
        if (entry.isFolder)
            ClearFolderFiles(path);
        else
            Files::DeleteFile(path);
    }
}

}  // namespace Reelplot
