/*
 * Takes one asset out of an open bundle and hands it to a callback. The entry matching the
 * preferred name is tried first, then the first entry listed. ReadEntry fills a shared result:
 * videos are written out to a file, audio is decoded in the background and the rest is decoded on
 * the spot. The type of that result decides whether to fall back, and each path ends in one
 * delivery.
 */
#include "loading/bundle_asset_loader.h"

#include "foundation/log_manager.h"
#include "loading/asset_decoding.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace Reelplot {
namespace {

Asset ExtractClip(const AssetBundle& ab, const std::string& entry, const std::string& clipFolder) {
    const std::optional<std::string> file =
        clipFolder.empty() ? ab.ExtractToCache(entry) : ab.ExtractToCache(entry, clipFolder);
    if (!file)
        return {};
    return ClipAsset(*file);
}

/// Reads one entry as an asset of `type` into `result`.
Routine ReadEntry(BundleRef ab, std::string entry, AssetType type, std::string clipFolder,
                  std::shared_ptr<Asset> result) {
    if (type == AssetType::VideoClip) {
        *result = ExtractClip(*ab, entry, clipFolder);
        co_return;
    }
    std::optional<std::vector<std::uint8_t>> bytes = ab->ReadBytes(entry);
    if (!bytes)
        co_return;
    std::vector<std::byte> data(bytes->size());
    std::memcpy(data.data(), bytes->data(), bytes->size());
    // Frees the first copy now; otherwise both buffers would stay in memory while audio decoding
    // waits across frames.
    bytes.reset();
    if (type == AssetType::AudioClip) {
        auto clip = std::make_shared<AudioClipRef>();
        co_await DecodeAudioInBackground(std::move(data), AssetNameOf(entry), clip);
        *result = Asset(*clip);
        co_return;
    }
    *result = AssetFromBytes(type, data, AssetNameOf(entry));
}

}  // namespace

Routine LoadFromAssetBundle(BundleRef ab, std::string preferredName, AssetType type, AssetCallback callback,
                            std::string sourcePath, BundleReading reading) {
    // Capturing by reference works across the waits because the callback is a parameter of the
    // coroutine and lives in its frame.
    auto deliver = [&callback](Asset asset) {
        if (callback)
            callback(std::move(asset));
    };
    if (!ab || !ab->IsLoaded()) {
        deliver({});
        co_return;
    }
    auto result = std::make_shared<Asset>();
    if (!preferredName.empty()) {
        if (const std::optional<std::string> entry = ab->FindEntry(preferredName, ResourceKindOf(type))) {
            co_await ReadEntry(ab, *entry, type, reading.clipFolder, result);
            // A matching entry that cannot be read or decoded does not end the load; it goes on to
            // the first entry.
            if (result->Is(type)) {
                deliver(*result);
                co_return;
            }
        }
    }
    const std::vector<std::string>& names = ab->EntryNames();
    if (names.empty()) {
        LogManager::Error(LogTag::General, "[{}] AB包内无资源: {}", reading.strategyName, sourcePath);
        deliver({});
        co_return;
    }
    *result = {};
    // The first entry is read as the requested type whatever its name, and may be the one that has
    // just failed.
    co_await ReadEntry(ab, names.front(), type, reading.clipFolder, result);
    deliver(result->Is(type) ? *result : Asset());
}

}  // namespace Reelplot
