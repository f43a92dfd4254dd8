#pragma once

#include "engine/scene/game_object.h"
#include "loading/asset.h"

#include <string>
#include <string_view>

namespace Reelplot {

/// The game's built-in resources by logical path without extension, straight from the resources folders (not
/// through the load manager's storage method): what the common widgets fall back on.
namespace BuiltInResources {

SpriteRef LoadSprite(std::string_view path);
TextureRef LoadTexture(std::string_view path);
/// A sprite over the whole texture at that path, pivot in the centre.
SpriteRef LoadTextureAsSprite(std::string_view path);
AudioClipRef LoadAudioClip(std::string_view path);
VideoClipRef LoadVideoClip(std::string_view path);

/// The object templates that the app provides under resource paths ("Prefab/UI/NotionPrefab"); a template is code,
/// so it is registered rather than read from a file.
void RegisterTemplate(std::string path, ObjectTemplate objectTemplate);
/// An empty template when none is registered under the path.
ObjectTemplate LoadTemplate(std::string_view path);

}  // namespace BuiltInResources

}  // namespace Reelplot
