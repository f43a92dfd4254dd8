#pragma once

#include "engine/base/names.h"

#include <string>
#include <vector>

namespace Reelplot::Engine {

struct BundleSource {
    /// The name inside the bundle: "GameProduceFiles/Videos/Intro.mp4".
    std::string entryName;
    std::string sourceFile;
};

/// Packs files into a bundle at `outPath`, replacing it whole; media that is compressed already is stored as it
/// is. False, with `error` saying why, if there is nothing to pack, a source is missing, an entry name is listed twice,
/// absolute or climbs with "..", or the bundle cannot be written.
bool WriteBundle(const std::string& outPath, const std::vector<BundleSource>& sources, std::string* error = nullptr);

}  // namespace Reelplot::Engine
