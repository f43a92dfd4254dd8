#include "ui/common/built_in_resources.h"

#include "engine/assets/resource_index.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "loading/asset_decoding.h"

#include <exception>
#include <map>
#include <optional>

namespace Reelplot::BuiltInResources {

namespace {

struct Templates {
    std::map<std::string, ObjectTemplate, std::less<>> byPath;
};

/// A resource that cannot be made (an image while no screen is open, for one) counts as missing.
Asset LoadFile(std::string_view path, AssetType type) {
    if (path.empty())
        return {};
    const std::optional<std::string> file = FindResource(path, ResourceKindOf(type));
    if (!file)
        return {};
    try {
        return AssetFromFile(type, *file, path);
    } catch (const std::exception& error) {
        LogWarning("[BuiltInResources] {}: {}", path, error.what());
        return {};
    }
}

}  // namespace

SpriteRef LoadSprite(std::string_view path) {
    // Images are kept as textures; a sprite of the resources is the whole picture.
    return LoadTextureAsSprite(path);
}

TextureRef LoadTexture(std::string_view path) {
    return LoadFile(path, AssetType::Texture).As<Texture>();
}

SpriteRef LoadTextureAsSprite(std::string_view path) {
    return MakeSprite(LoadTexture(path));
}

AudioClipRef LoadAudioClip(std::string_view path) {
    return LoadFile(path, AssetType::AudioClip).As<AudioClip>();
}

VideoClipRef LoadVideoClip(std::string_view path) {
    return LoadFile(path, AssetType::VideoClip).As<VideoClip>();
}

void RegisterTemplate(std::string path, ObjectTemplate objectTemplate) {
    RunState<Templates>().byPath[std::move(path)] = std::move(objectTemplate);
}

ObjectTemplate LoadTemplate(std::string_view path) {
    const Templates& templates = RunState<Templates>();
    const auto found = templates.byPath.find(path);
    return found == templates.byPath.end() ? ObjectTemplate{} : found->second;
}

}  // namespace Reelplot::BuiltInResources
