#pragma once

#include "engine/scene/routine.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Reelplot {

struct FetchResponse {
    bool succeeded = false;
    std::string error;
    std::vector<std::byte> bytes;
};

/// Fetches the bytes at an http(s) address, or of a file at a "file://" address, in a later frame.
Routine FetchUrl(std::string url, std::shared_ptr<FetchResponse> response);

}  // namespace Reelplot
