// Asset bundles: opened from their bytes as the loader opens a downloaded or shipped bundle, every entry found,
// listed, read and extracted to the cache, which an entry's name must never lead out of.

#include "engine/assets/asset_bundle.h"
#include "fuzz_run.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static Reelplot::Fuzzing::SteppedRun run;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Reelplot;
    std::string error;
    std::unique_ptr<Engine::AssetBundle> bundle = Engine::AssetBundle::OpenMemory({data, data + size}, &error);
    if (!bundle)
        return 0;
    const std::string& cache = Fuzzing::Folders().cache;
    bundle->ListEntries("");
    bundle->ListEntries("GameProduceFiles");
    for (const std::string& name : bundle->EntryNames()) {
        bundle->FindEntry(name);
        bundle->ReadBytes(name);
        bundle->ReadText(name);
        if (std::optional<std::string> extracted = bundle->ExtractToCache(name, cache))
            Fuzzing::RequireInside(cache, *extracted, "an extracted entry");
    }
    std::error_code ignored;
    std::filesystem::remove_all(cache, ignored);
    std::filesystem::create_directories(cache, ignored);
    return 0;
}
