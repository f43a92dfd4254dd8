/*
 * Turns the sign-in document's colour texts and resource paths into colours and sprites.
 */
#include "economy/sign_in_look.h"

#include "foundation/string_color_extractor.h"
#include "ui/common/built_in_resources.h"

namespace Reelplot {

std::optional<Color> ReadSignInColor(std::string_view text) {
    if (!StringColorExtractor::IsValidHexColor(text))
        return std::nullopt;
    return StringColorExtractor::ToColor(text).WithAlpha(1);
}

void ApplySignInColor(std::string_view text, Color& color) {
    // An unreadable text leaves the caller's colour as it was, so a default can be set beforehand.
    if (const std::optional<Color> read = ReadSignInColor(text))
        color = *read;
}

SpriteRef LoadSignInSprite(std::string_view path) {
    if (path.empty())
        return nullptr;
    // A path without a sprite is tried as a texture.
    if (SpriteRef sprite = BuiltInResources::LoadSprite(path))
        return sprite;
    return BuiltInResources::LoadTextureAsSprite(path);
}

}  // namespace Reelplot
