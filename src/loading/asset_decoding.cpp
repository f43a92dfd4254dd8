/*
 * Turns files or bytes into assets, with audio decoded either at once or in the background.
 * AssetFromFile sends videos to ClipAsset and audio to the engine's loader, and reads other files
 * whole for AssetFromBytes. The two background routines share one AudioClipLoader: each gives it a
 * callback that fills the result and raises a flag, then waits in AwaitDecoder, which polls the
 * loader until that flag is up.
 */
#include "loading/asset_decoding.h"

#include "engine/base/run_state.h"
#include "engine/media/audio_clip_loader.h"
#include "engine/platform/files.h"

#include <algorithm>
#include <optional>

namespace Reelplot {
namespace {

struct AudioDecoding {
    AudioClipLoader loader;
};

AudioClipLoader& Decoder() {
    return RunState<AudioDecoding>().loader;
}

// The flag is tested before the first wait, so a decode that has already finished costs no frame.
// Otherwise each pass lets one frame go by and then polls the loader.
Routine AwaitDecoder(std::shared_ptr<bool> done) {
    while (!*done) {
        co_await NextFrame();
        Decoder().Poll();
    }
}

}  // namespace

SpriteRef MakeSprite(const TextureRef& texture) {
    if (!texture || !*texture)
        return nullptr;
    Sprite sprite = Sprite::FromTexture(*texture);
    if (!sprite)
        return nullptr;
    return std::make_shared<const Sprite>(std::move(sprite));
}

std::string AssetNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Only the last extension goes, and a leading dot is part of the name: "Audio/rain.ogg" gives
    // "rain", while ".ogg" stays ".ogg".
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

std::string ClipNameOf(std::string_view logicalPath) {
    std::string name(logicalPath);
    // With one kind of separator, a single search finds the last folder, and both spellings of a
    // path give the same clip name.
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // The dot must lie in the last part of the path, past its first character. In "Audio/rain.ogg"
    // the slash is at 5 and the dot at 10, so "Audio/rain" remains; in "Audio/v1.2/rain" the dot
    // at 8 precedes the slash at 10 and nothing is cut.
    if (dot != std::string::npos && dot > (slash == std::string::npos ? 0 : slash + 1))
        name.erase(dot);
    return name;
}

Asset AssetFromBytes(AssetType type, std::span<const std::byte> bytes, std::string_view name) {
    switch (type) {
    case AssetType::Texture:
    case AssetType::Sprite: {
        Texture texture = Texture::FromImage(bytes);
        if (!texture)
            return {};
        auto shared = std::make_shared<const Texture>(std::move(texture));
        return type == AssetType::Texture ? Asset(shared) : Asset(MakeSprite(shared));
    }
    case AssetType::AudioClip: return Asset(DecodeAudioClip(bytes, name).clip);
    case AssetType::Text: {
        std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        // A UTF-8 byte order mark takes three bytes and would otherwise show up as the first
        // character of the text.
        if (text.starts_with("\xEF\xBB\xBF"))
            text.erase(0, 3);
        return Asset(std::make_shared<const TextAsset>(TextAsset{std::move(text), std::string(name)}));
    }
    case AssetType::VideoClip: return {};
    }
    return {};
}

Asset ClipAsset(const std::string& path) {
    if (!Files::Exists(path))
        return {};
    VideoClip clip = VideoClip::FromFile(path);
    if (!clip)
        return {};
    return Asset(std::make_shared<const VideoClip>(std::move(clip)));
}

Asset AssetFromFile(AssetType type, const std::string& path, std::string_view logicalPath) {
    if (type == AssetType::VideoClip) {
        return ClipAsset(path);
    }
    // Without a logical path the clip is named by the full file path, extension included.
    if (type == AssetType::AudioClip)
        return Asset(LoadAudioClip(path, logicalPath.empty() ? path : ClipNameOf(logicalPath)).clip);
    const std::optional<std::vector<std::byte>> bytes = Files::ReadBytes(path);
    if (!bytes)
        return {};
    return AssetFromBytes(type, *bytes, AssetNameOf(path));
}

Routine DecodeAudioInBackground(std::vector<std::byte> bytes, std::string name, std::shared_ptr<AudioClipRef> result) {
    auto done = std::make_shared<bool>(false);
    // The callback holds its own references to the result and the flag, so it can still write to
    // them if the routine is gone. It stores the clip before raising the flag, so whoever sees the
    // flag finds the clip.
    Decoder().Decode(std::move(bytes), std::move(name), [result, done](AudioClipResult decoded) {
        *result = std::move(decoded.clip);
        *done = true;
    });
    co_await AwaitDecoder(done);
}

Routine LoadAudioFileInBackground(std::string path, std::string name, std::shared_ptr<AudioClipRef> result) {
    auto done = std::make_shared<bool>(false);
    // The loader reads the file itself here, so the caller needs no bytes in memory.
    Decoder().Load(
        std::move(path),
        [result, done](AudioClipResult decoded) {
            *result = std::move(decoded.clip);
            *done = true;
        },
        std::move(name));
    co_await AwaitDecoder(done);
}

}  // namespace Reelplot
