/*
 * Searches for an audio clip whose stored place or spelling may differ from the requested logical
 * path. The path is normalised, widened into seeds (story folders, content root added or removed),
 * and each seed into spelling variants whose order is the order of search. The asynchronous search
 * tries one candidate at a time, cache first and then the current strategy, and stops at the first
 * clip. It runs inside a slot that was taken before its start, so both ways out of the routine
 * hand exactly one release to CallThen along with the answer.
 */
#include "engine/text/utf8.h"
#include "loading/asset_load_strategy.h"
#include "loading/load_completion.h"
#include "loading/load_manager.h"

#include <algorithm>
#include <array>

namespace Reelplot {
namespace {

constexpr std::string_view contentRoot = "GameProduceFiles/";

/// Where the story folders keep their clips, for a bare file name.
constexpr std::array<std::string_view, 5> audioFolders{
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/",
    "GameProduceFiles/GameResources/Stories/Chapters/ChapterAudioClips/",
    "GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects/",
    "GameProduceFiles/GameResources/stories/ChapterAudioClips/",
    "GameProduceFiles/GameResources/stories/Chapters/ChapterAudioClips/",
};

/// Lower case for ASCII letters only, so that byte offsets stay where they were.
std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char character) {
        return character >= 'A' && character <= 'Z' ? char(character + 32) : character;
    });
    return lower;
}

// A dot counts as an extension mark when it stands after the last slash: "a.b/rain.ogg" becomes
// "a.b/rain", while "a.b/rain" stays whole.
std::string WithoutExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

// The first occurrence keeps its place, so a duplicate never moves a candidate back in the search
// order.
void AddDistinct(std::vector<std::string>& list, std::string candidate) {
    if (IsEmptyOrWhiteSpace(candidate) || std::find(list.begin(), list.end(), candidate) != list.end())
        return;
    list.push_back(std::move(candidate));
}

// The path as given comes first. A bare "rain.ogg" gives six seeds, itself and one for each story
// folder; a path with folders gives two, itself and its form with the content root removed or
// added.
std::vector<std::string> SeedsOf(const std::string& path) {
    std::vector<std::string> seeds{path};
    if (path.find('/') == std::string::npos) {
        for (const std::string_view folder : audioFolders)
            seeds.push_back(std::string(folder) + path);
    } else if (AsciiLower(path).starts_with(AsciiLower(contentRoot))) {
        // The root was matched without regard to case, and lower-casing keeps the length, so
        // cutting by the root's length is right for any spelling of it.
        seeds.push_back(path.substr(contentRoot.size()));
    } else {
        seeds.push_back(std::string(contentRoot) + path);
    }
    return seeds;
}

}  // namespace

// "Stories/ChapterAudioClips/rain.ogg" becomes "Stories/Chapters/ChapterAudioClips/rain.ogg".
// There is no result when the folder is missing, opens the path or already follows "chapters/", in
// any mix of case.
std::optional<std::string> LoadManager::TryInsertChaptersBeforeChapterAudioClips(std::string_view path) {
    if (path.empty())
        return std::nullopt;
    const std::string lower = AsciiLower(path);
    const std::size_t found = lower.find("chapteraudioclips");
    if (found == std::string::npos || found < 1 || std::string_view(lower).substr(0, found).ends_with("chapters/"))
        return std::nullopt;
    std::string inserted(path);
    inserted.insert(found, "Chapters/");
    return inserted;
}

// For each seed the order is: as it stands, without extension, with the other case of the stories
// folder, then with "Chapters/" inserted. A blank path gives an empty list, so a search over it
// tries nothing.
std::vector<std::string> LoadManager::BuildAudioClipLogicalPathVariants(std::string_view rawPath) {
    std::string path = Trim(ReplaceAll(rawPath, "\\", "/"));
    // For a path of slashes alone the search gives npos, which min turns into the full length:
    // everything is erased and the blank check below ends the work.
    path.erase(0, std::min(path.find_first_not_of('/'), path.size()));
    if (IsEmptyOrWhiteSpace(path))
        return {};
    std::vector<std::string> seeds;
    for (std::string& seed : SeedsOf(path))
        AddDistinct(seeds, std::move(seed));
    std::vector<std::string> candidates;
    for (const std::string& seed : seeds) {
        AddDistinct(candidates, seed);
        AddDistinct(candidates, WithoutExtension(seed));
        if (seed.find("/stories/") != std::string::npos)
            AddDistinct(candidates, ReplaceAll(seed, "/stories/", "/Stories/"));
        if (seed.find("/Stories/") != std::string::npos)
            AddDistinct(candidates, ReplaceAll(seed, "/Stories/", "/stories/"));
        if (std::optional<std::string> inserted = TryInsertChaptersBeforeChapterAudioClips(seed))
            AddDistinct(candidates, std::move(*inserted));
    }
    return candidates;
}

// The arguments are taken by value because the routine can outlive the call that started it.
Routine LoadManager::LoadAudioClipAsyncMultiPath(std::string originalPath, AssetCallback callback, bool isPreload) {
    for (const std::string& candidate : BuildAudioClipLogicalPathVariants(originalPath)) {
        const std::string keyPath = SpliceRealPath(candidate);
        if (keyPath.empty())
            continue;
        Asset clip = cacheManager->GetCachedAsset(keyPath, AssetType::AudioClip);
        if (!clip && currentStrategy) {
            // The callback shares ownership of this holder, which stays null when the strategy
            // hands over nothing; the search then goes on with the next candidate.
            auto stored = std::make_shared<Asset>();
            Routine load = currentStrategy->LoadAssetAsync(
                keyPath, AssetType::AudioClip, [stored](Asset asset) { *stored = std::move(asset); }, isPreload);
            co_await load;
            clip = *stored;
        }
        if (clip.Is(AssetType::AudioClip)) {
            // The key path marked as used is the one of the candidate that hit, which may differ
            // from the key path of the requested path.
            CallThen(callback, clip, [this, keyPath, isPreload] {
                if (!isPreload)
                    preloadManager->MarkAsUsed(keyPath);
                ReleaseAudioSlot(isPreload);
            });
            co_return;
        }
    }
    CallThen(callback, {}, [this, isPreload] { ReleaseAudioSlot(isPreload); });
}

// Preloads are counted by the preload manager and direct loads here, so the flag must be the one
// the load was started with; otherwise one count would drift and the other keep a slot taken.
void LoadManager::ReleaseAudioSlot(bool isPreload) {
    if (isPreload) {
        preloadManager->OnPreloadCompleted();
        return;
    }
    --inFlightDirectAsyncCount;
    TryDrainDirectAsyncLaunchers();
}

}  // namespace Reelplot
