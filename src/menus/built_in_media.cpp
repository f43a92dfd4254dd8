/*
 * Turns logical resource paths into clips or text through one shared loader, which reports failure
 * as an empty asset, so callers can go on to another path.
 */
#include "menus/built_in_media.h"

#include "engine/assets/resource_index.h"
#include "engine/base/log.h"
#include "loading/asset_decoding.h"

#include <exception>

namespace Reelplot::BuiltInMedia {

namespace {

Asset LoadFile(std::string_view path, AssetType type, Engine::ResourceKind kind) {
    if (path.empty())
        return {};
    const std::optional<std::string> file = Engine::FindResource(path, kind);
    if (!file)
        return {};
    // A file that is found but cannot be decoded is logged and then treated like a missing one; a
    // path that leads nowhere gives the empty asset without a warning.
    try {
        return AssetFromFile(type, *file, path);
    } catch (const std::exception& error) {
        Engine::LogWarning("[BuiltInMedia] {}: {}", path, error.what());
        return {};
    }
}

}  // namespace

VideoClipRef LoadVideoClip(std::string_view path) {
    return LoadFile(path, AssetType::VideoClip, Engine::ResourceKind::Video).As<Engine::VideoClip>();
}

AudioClipRef LoadAudioClip(std::string_view path) {
    return LoadFile(path, AssetType::AudioClip, Engine::ResourceKind::Audio).As<Engine::AudioClip>();
}

VideoClipRef LoadFirstVideoClip(std::initializer_list<std::string> paths) {
    // Loading stops at the first success, so later paths are not touched. A broken file does not
    // end the search, since its exception was already caught in LoadFile.
    for (const std::string& path : paths)
        if (VideoClipRef clip = LoadVideoClip(path))
            return clip;
    return nullptr;
}

AudioClipRef LoadFirstAudioClip(std::initializer_list<std::string> paths) {
    for (const std::string& path : paths)
        if (AudioClipRef clip = LoadAudioClip(path))
            return clip;
    return nullptr;
}

std::optional<std::string> LoadText(std::string_view path) {
    const TextAssetRef text = LoadFile(path, AssetType::Text, Engine::ResourceKind::Text).As<TextAsset>();
    if (!text || text->text.empty())
        return std::nullopt;
    return text->text;
}

}  // namespace Reelplot::BuiltInMedia
