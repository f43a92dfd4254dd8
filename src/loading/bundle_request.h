#pragma once

#include "engine/net/http_call.h"
#include "engine/scene/routine.h"
#include "loading/asset_cache_manager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Reelplot {

/// What a request for a bundle file brought.
struct BundleResponse {
    /// The file was there and could be read.
    bool succeeded = false;
    std::int64_t downloadedBytes = 0;
    std::string error;
    /// Null when the file is no bundle, or a damaged one.
    BundleRef bundle;
};

/// Opens the bundle in a file, given as a path or a "file://" address, as a request does: in a later frame.
Routine RequestBundleFile(std::string address, std::shared_ptr<BundleResponse> response);

/// Waits until the call has its answer.
Routine WaitForCall(HttpCall call);

/// Opens a bundle that was downloaded into `file`, which holds exactly the downloaded bytes. A file that does not
/// open as a bundle is deleted, so that nothing damaged stays on the device.
BundleRef OpenDownloadedBundle(const std::string& file);

/// A bundle held in memory; for downloads that could not be kept in a file.
BundleRef OpenBundleBytes(std::string_view bytes);

/// Writes downloaded bytes to a file, with the folders on the way; the reason when that fails.
bool WriteDownload(const std::string& file, std::string_view bytes, std::string* error);

/// A file name for an address, the same in every run.
std::string FileNameForAddress(std::string_view address);

/// Deletes every file under a folder of this game's own making.
void ClearFolderFiles(const std::string& folder);

}  // namespace Reelplot
