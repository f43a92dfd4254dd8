/*
 * Turns a loosely authored frame path into a sprite by trying several spellings of it. The path is
 * first normalised to forward slashes and trimmed, then expanded into an ordered list of
 * candidates without duplicates. Each of the three loaders rejects a blank path, walks its list
 * front to back and stops at the first sprite it gets, so list order is priority. The two routines
 * report through `onDone` where the immediate loader returns its result. Only the file route
 * passes its candidates through BuildStreamingAssetUrl, which can refuse one.
 */
#include "engine/net/url.h"
#include "engine/platform/files.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "loading/asset_decoding.h"
#include "loading/contained_path.h"
#include "loading/load_manager.h"
#include "loading/url_fetch.h"
#include "player/handlers/effect_runtime_manager.h"

#include <algorithm>
#include <memory>

// How the authored path of an effect frame becomes a sprite: the asset loader at once, the asset loader over
// frames, and last the image files of the streaming-assets folder, each trying a list of candidate paths.

namespace Reelplot {

namespace {

// The closing slash belongs to the prefix: a folder whose name merely begins the same way does not
// match, and cutting off size() characters leaves no leading slash.
constexpr std::string_view ProduceFolder = "GameProduceFiles/";
constexpr std::string_view EditorFolder = "EditoData/";

std::string ForwardSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string WithoutLeadingSlashes(const std::string& path) {
    const std::size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

/// The path without the extension of its last segment.
std::string WithoutExtension(const std::string& path) {
    // A dot before the last slash belongs to a folder name: "a.b/c" has its dot at 1 and its slash
    // at 3 and comes back whole, while "a.b/c.png" gives "a.b/c".
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

// A lone dot at the end counts as an extension too, since cutting it changes the path.
bool HasExtension(const std::string& path) {
    return WithoutExtension(path) != path;
}

// Keeps the order of insertion, which is the order of trying, and drops repeats so that a spelling
// that failed is not loaded a second time.
void Add(std::vector<std::string>& candidates, std::string candidate) {
    if (IsEmptyOrWhiteSpace(candidate) ||
        std::find(candidates.begin(), candidates.end(), candidate) != candidates.end())
        return;
    candidates.push_back(std::move(candidate));
}

}  // namespace

// The spelling nearest to the authored one comes first. "GameProduceFiles\fx\a.png" gives
// "GameProduceFiles/fx/a.png", "GameProduceFiles/fx/a", "fx/a.png" and "fx/a", in that order. For
// a path without an extension the shortened forms are repeats, which Add drops.
std::vector<std::string> EffectRuntimeManager::BuildLoaderPathCandidates(const std::string& rawPath) {
    std::vector<std::string> candidates;
    const std::string path = Trim(ForwardSlashes(rawPath));
    Add(candidates, path);
    if (path.starts_with('/'))
        Add(candidates, WithoutLeadingSlashes(path));
    Add(candidates, WithoutExtension(path));
    if (StartsWithIgnoreCase(path, ProduceFolder)) {
        const std::string inner = path.substr(ProduceFolder.size());
        Add(candidates, inner);
        Add(candidates, WithoutExtension(inner));
    }
    return candidates;
}

// Files are looked for both with and without the produce folder, whichever way the path was
// written. "fx/a.png" gives "fx/a.png" and "GameProduceFiles/fx/a.png"; "fx/a" has no extension,
// so both bases are tried with four extensions, eight candidates in all.
std::vector<std::string> EffectRuntimeManager::BuildWebRequestPathCandidates(const std::string& rawPath) {
    const std::string path = WithoutLeadingSlashes(Trim(ForwardSlashes(rawPath)));
    std::vector<std::string> bases{path};
    if (StartsWithIgnoreCase(path, ProduceFolder))
        bases.push_back(path.substr(ProduceFolder.size()));
    else
        bases.push_back(std::string(ProduceFolder) + path);
    if (StartsWithIgnoreCase(path, EditorFolder))
        bases.push_back(std::string(ProduceFolder) + path);

    std::vector<std::string> candidates;
    for (const std::string& base : bases) {
        if (HasExtension(base)) {
            Add(candidates, base);
            continue;
        }
        for (std::string_view extension : {".png", ".jpg", ".jpeg", ".webp"})
            Add(candidates, base + std::string(extension));
    }
    return candidates;
}

// Frame paths come from story documents, which may come from a server: a path that climbs out of the folder is not
// one of its files, and is not found.
std::string EffectRuntimeManager::BuildStreamingAssetUrl(const std::string& relativePath) {
    std::string base = Files::StreamingAssetsFolder();
    while (base.ends_with('/'))
        base.pop_back();
    const std::string relative = WithoutLeadingSlashes(ForwardSlashes(relativePath));
    // The check sees the path before escaping, while its separators and dots are still plain.
    // Callers must take the empty result as a refusal.
    if (!StaysInsideRoot(relative))
        return {};
    std::string escaped;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = relative.find('/', start);
        // Segments are escaped one by one so that the slashes between them stay separators. For
        // the last segment `slash` is npos, and substr cuts the oversized count at the end of the
        // string.
        escaped += EscapeDataString(std::string_view(relative).substr(start, slash - start));
        if (slash == std::string::npos)
            break;
        escaped += '/';
        start = slash + 1;
    }
    if (base.empty())
        return escaped;
    if (base.starts_with("http://") || base.starts_with("https://"))
        return base + "/" + escaped;
    return "file://" + base + "/" + escaped;
}

SpriteRef EffectRuntimeManager::TryLoadEffectSprite(const std::string& rawPath) {
    if (IsEmptyOrWhiteSpace(rawPath))
        return nullptr;
    LoadManager* loads = LoadManager::Instance();
    if (!loads)
        return nullptr;
    for (const std::string& candidate : BuildLoaderPathCandidates(rawPath))
        if (SpriteRef sprite = loads->Load<Sprite>(candidate))
            return sprite;
    return nullptr;
}

// The path is taken by value because the routine outlives the call that started it, and a
// reference could dangle across the waits.
Routine EffectRuntimeManager::TryLoadEffectSpriteViaLoadManagerAsync(std::string rawPath,
                                                                     std::function<void(SpriteRef)> onDone) {
    LoadManager* loads = LoadManager::Instance();
    if (IsEmptyOrWhiteSpace(rawPath) || !loads) {
        onDone(nullptr);
        co_return;
    }
    for (const std::string& candidate : BuildLoaderPathCandidates(rawPath)) {
        // The callback shares ownership of both values, so it can still write to them if the
        // routine has ended meanwhile. A fresh pair for each candidate keeps one answer from being
        // taken for another's.
        auto arrived = std::make_shared<SpriteRef>();
        auto done = std::make_shared<bool>(false);
        // Frames may have passed since the last candidate, so the manager is asked for again; if
        // it is gone, the loop ends and null is reported.
        if (!(loads = LoadManager::Instance()))
            break;
        loads->LoadAsync<Sprite>(candidate, [arrived, done](SpriteRef sprite) {
            *arrived = std::move(sprite);
            *done = true;
        });
        // When the callback already ran inside LoadAsync, no frame is spent here.
        while (!*done)
            co_await NextFrame();
        if (*arrived) {
            onDone(*arrived);
            co_return;
        }
    }
    onDone(nullptr);
}

Routine EffectRuntimeManager::TryLoadEffectSpriteViaWebRequest(std::string rawPath,
                                                               std::function<void(SpriteRef)> onDone) {
    if (IsEmptyOrWhiteSpace(rawPath)) {
        onDone(nullptr);
        co_return;
    }
    for (const std::string& candidate : BuildWebRequestPathCandidates(rawPath)) {
        std::string url = BuildStreamingAssetUrl(candidate);
        // A refused candidate is skipped, and the next one still gets its turn.
        if (url.empty())
            continue;
        // A file address is read as a path: its escapes go back to the characters they stand for.
        if (url.starts_with("file://"))
            url = "file://" + PercentDecode(std::string_view(url).substr(7));
        auto response = std::make_shared<FetchResponse>();
        co_await FetchUrl(url, response);
        if (!response->succeeded)
            continue;
        Asset asset = AssetFromBytes(AssetType::Texture, response->bytes, candidate);
        TextureRef texture = asset.As<Texture>();
        if (!texture || !*texture)
            continue;
        Texture shared = *texture;  // A copy of a texture is the same texture.
        // Set through the copy, the filter also holds for the sprite made from `texture` below.
        shared.SetFilter(TextureFilter::Bilinear);
        if (SpriteRef sprite = MakeSprite(texture)) {
            onDone(sprite);
            co_return;
        }
    }
    onDone(nullptr);
}

}  // namespace Reelplot
