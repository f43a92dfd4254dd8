/*
 * Finds a chapter tile's cover image, shows it and sets its proportions. The configured path is
 * expanded into candidate paths, which are tried with the known extensions, first through the load
 * manager and then among the built-in resources. In web preview the blocking load is left out, and
 * a routine asks the load manager asynchronously if the built-in resources have nothing. Sprites
 * found either way go into a shared cache under the configured path, so another tile with the same
 * path skips the search. A raised thumbnailLoadRequestVersion makes an older routine end at its
 * next check.
 */
#include "engine/media/video_player.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"
#include "engine/ui/image.h"
#include "engine/ui/size_fitters.h"
#include "foundation/log_manager.h"
#include "loading/load_manager.h"
#include "menus/built_in_media.h"
#include "menus/chapter_item_controller.h"
#include "ui/common/built_in_resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Reelplot {

namespace {

// About 1.78, used when neither a clip nor a sprite supplies a ratio.
constexpr float DefaultCoverRatio = 16.0f / 9.0f;
constexpr std::string_view ProduceFolder = "GameProduceFiles/";
constexpr std::string_view ImagesFolder = "/ChapterImages/";
constexpr std::string_view ChaptersSuffix = "/Chapters";

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Lowering works byte by byte and keeps the length, so the position found can be used to cut the
// original text.
std::size_t FindIgnoringCase(std::string_view text, std::string_view needle) {
    return AsciiLower(text).find(AsciiLower(needle));
}

std::string ForwardSlashes(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

// "/a/b/" becomes "a/b", or "a/b/" with leadingOnly. Text made of slashes alone becomes empty.
std::string TrimSlashes(std::string text, bool leadingOnly) {
    const std::size_t start = text.find_first_not_of('/');
    if (start == std::string::npos)
        return {};
    text.erase(0, start);
    if (!leadingOnly)
        text.erase(text.find_last_not_of('/') + 1);
    return text;
}

std::string WithoutExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot counts only after the last slash: "a.b/cover" stays whole, while "a/cover.png" becomes
    // "a/cover".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

// Normalizes the path and drops empty ones and repeats that differ only in case. Insertion order
// is search priority, so the earliest spelling is the one kept.
void AddCandidate(std::vector<std::string>& candidates, std::string_view raw) {
    const std::string candidate = TrimSlashes(Engine::Trim(ForwardSlashes(raw)), false);
    if (Engine::IsEmptyOrWhiteSpace(candidate))
        return;
    for (const std::string& existing : candidates)
        if (Engine::EqualsIgnoreCase(existing, candidate))
            return;
    candidates.push_back(candidate);
}

bool IsWebPreview() {
    const LoadManager* loads = LoadManager::Instance();
    return loads && loads->IsWebGLPreviewMode();
}

/// The built-in clip for a cover's aspect ratio: the path as it stands (a video extension cut), then ".mp4", ".mov".
VideoClipRef FindBuiltInClip(const std::string& path) {
    std::string base = path;
    const std::string lower = AsciiLower(path);
    // The test uses the lowered copy but the cut is made in the original: "x/Intro.MP4" gives
    // "x/Intro", with its letter case intact.
    if (lower.ends_with(".mp4") || lower.ends_with(".mov"))
        base = path.substr(0, path.find_last_of('.'));
    for (const std::string& candidate : {base, base + ".mp4", base + ".mov"})
        if (VideoClipRef clip = BuiltInMedia::LoadVideoClip(candidate))
            return clip;
    return nullptr;
}

}  // namespace

// Expands one configured path into the spellings worth trying, without extension.
// "Story/ChapterImages/c1.png" gives "Story/ChapterImages/c1", the same under "GameProduceFiles/",
// and then both again with "/Chapters" inserted before "/ChapterImages/". Blank input gives an
// empty list.
std::vector<std::string> ChapterItemController::BuildThumbnailPathCandidates(const std::string& rawPath) {
    std::vector<std::string> candidates;
    if (Engine::IsEmptyOrWhiteSpace(rawPath))
        return candidates;
    const std::string cleaned = TrimSlashes(Engine::Trim(ForwardSlashes(rawPath)), true);
    if (cleaned.empty())
        return candidates;
    const std::string first = WithoutExtension(cleaned);
    AddCandidate(candidates, first);
    // The prefix is toggled: a path that has it is also tried without it, and the other way round.
    if (Engine::StartsWithIgnoreCase(first, ProduceFolder))
        AddCandidate(candidates, first.substr(ProduceFolder.size()));
    else
        AddCandidate(candidates, std::string(ProduceFolder) + first);

    // The loop walks a copy because AddCandidate appends to the list. Walking the list itself
    // would invalidate the iterators when it grows.
    const std::vector<std::string> present = candidates;
    for (const std::string& candidate : present) {
        if (FindIgnoringCase(candidate, "ChapterThumbnails") != std::string::npos)
            continue;
        const std::size_t split = FindIgnoringCase(candidate, ImagesFolder);
        if (split == std::string::npos)
            continue;
        const std::string head = candidate.substr(0, split);
        const std::string tail = candidate.substr(split);
        // "Story/Chapters" before the images folder is shortened to "Story", and a plain "Story"
        // is lengthened to "Story/Chapters", so both folder layouts are covered.
        if (Engine::EndsWithIgnoreCase(head, ChaptersSuffix))
            AddCandidate(candidates, head.substr(0, head.size() - ChaptersSuffix.size()) + tail);
        else
            AddCandidate(candidates, head + std::string(ChaptersSuffix) + tail);
    }
    return candidates;
}

std::string ChapterItemController::BuildThumbnailDebugPaths(const std::string& rawPath) {
    const std::vector<std::string> candidates = BuildThumbnailPathCandidates(rawPath);
    if (candidates.empty())
        return "<none>";
    std::vector<std::string> tried;
    for (const std::string& candidate : candidates)
        for (std::string_view extension : ThumbnailFileExtensionsPriority)
            if (tried.size() < 12)
                tried.push_back(candidate + std::string(extension));
    return Engine::Join(tried, " | ");
}

SpriteRef ChapterItemController::LoadThumbnailSprite(const std::string& basePath) {
    if (basePath.empty())
        return nullptr;
    // The key is the path as configured, not the candidate that matched. Misses are not stored, so
    // a cover that was not found is searched for again on the next call.
    std::map<std::string, SpriteRef>& cache = Shared().thumbnailCache;
    if (const auto cached = cache.find(basePath); cached != cache.end())
        return cached->second;

    const std::vector<std::string> candidates = BuildThumbnailPathCandidates(basePath);
    SpriteRef found;
    // The blocking Load is left out in web preview, where ShowThumbnailImage starts an
    // asynchronous routine instead.
    if (LoadManager* loads = LoadManager::Instance(); loads && !loads->IsWebGLPreviewMode())
        for (const std::string& candidate : candidates) {
            // The extensions are the inner loop, so an earlier candidate wins with any extension
            // over a later candidate.
            for (std::string_view extension : ThumbnailFileExtensionsPriority)
                if ((found = loads->Load<Sprite>(candidate + std::string(extension))))
                    break;
            if (found)
                break;
        }
    for (const std::string& candidate : candidates) {
        if (found)
            break;
        for (std::string_view extension : ThumbnailFileExtensionsPriority)
            if ((found = BuiltInResources::LoadSprite(candidate + std::string(extension))))
                break;
    }
    if (found)
        cache[basePath] = found;
    return found;
}

void ChapterItemController::ShowThumbnailImage() {
    // A routine left from an earlier call is stopped first, as it could otherwise put its older
    // sprite over the one chosen now.
    StopRoutine(thumbnailLoadRoutine);
    thumbnailLoadRoutine = {};
    SetVideoShown(false);
    Engine::Image* image = chapterImage.Get();
    if (!image)
        return;
    if (!_chapterData || _chapterData->thumbnailPath.empty()) {
        LogManager::LogWarning("[ChapterItem] 【缩略图显示】章节未配置缩略图路径");
        image->SetEnabled(false);
        return;
    }
    const std::string path = _chapterData->thumbnailPath;
    if (const SpriteRef sprite = LoadThumbnailSprite(path)) {
        image->SetSprite(*sprite);
        image->SetEnabled(true);
        SetupThumbnailAspectRatio(sprite);
        return;
    }
    if (IsWebPreview()) {
        // Raised before it is passed on, so that the new routine carries the current number and an
        // earlier one no longer matches.
        ++thumbnailLoadRequestVersion;
        thumbnailLoadRoutine = StartRoutine(LoadThumbnailWebPreviewRoutine(path, thumbnailLoadRequestVersion));
        return;
    }
    LogManager::LogError("[ChapterItem] 【缩略图显示】无法加载缩略图：" + path +
                         " | 尝试路径: " + BuildThumbnailDebugPaths(path));
    image->SetEnabled(false);
}

// Takes the path by value because the routine outlives the caller's local string; a reference
// would dangle after the first wait.
Routine ChapterItemController::LoadThumbnailWebPreviewRoutine(std::string basePath, int requestVersion) {
    if (!chapterImage || basePath.empty())
        co_return;
    for (const std::string& candidate : BuildThumbnailPathCandidates(basePath))
        for (std::string_view extension : ThumbnailFileExtensionsPriority) {
            if (thumbnailLoadRequestVersion != requestVersion)
                co_return;
            LoadManager* loads = LoadManager::Instance();
            if (!loads)
                co_return;
            // Shared with the callback, which may still answer after this routine has been
            // stopped. The optional separates "no answer yet" from an answer that holds a null
            // sprite.
            auto answer = std::make_shared<std::optional<SpriteRef>>();
            loads->LoadAsync<Sprite>(candidate + std::string(extension),
                                     [answer](SpriteRef sprite) { *answer = std::move(sprite); });
            RoutineWait answered = WaitUntil([answer] { return answer->has_value(); });
            // An answer given during LoadAsync itself skips the wait.
            if (!answer->has_value())
                co_await answered;
            // Checked again because the tile may have asked for another cover while this one was
            // loading.
            if (thumbnailLoadRequestVersion != requestVersion)
                co_return;
            // A null sprite means this path does not exist or failed, and the loops go on to the
            // next one.
            if (const SpriteRef sprite = **answer) {
                Shared().thumbnailCache[basePath] = sprite;
                if (Engine::Image* image = chapterImage.Get()) {
                    image->SetSprite(*sprite);
                    image->SetEnabled(true);
                }
                SetupThumbnailAspectRatio(sprite);
                thumbnailLoadRoutine = {};
                co_return;
            }
        }
    if (thumbnailLoadRequestVersion == requestVersion) {
        LogManager::LogError("[ChapterItem] 【缩略图显示】无法加载缩略图：" + basePath +
                             " | 尝试路径: " + BuildThumbnailDebugPaths(basePath));
        if (Engine::Image* image = chapterImage.Get())
            image->SetEnabled(false);
    }
    thumbnailLoadRoutine = {};
}

// The cover's proportions.

void ChapterItemController::SetCoverAspectRatio(float ratio) {
    Engine::Image* image = chapterImage.Get();
    if (!image)
        return;
    Engine::AspectRatioFitter* fitter = image->GetComponent<Engine::AspectRatioFitter>();
    if (!fitter)
        fitter = &image->Object().AddComponent<Engine::AspectRatioFitter>();
    // Differences up to 0.001 are ignored, so rounding does not set the ratio again.
    if (std::abs(fitter->AspectRatio() - ratio) > 0.001f)
        fitter->SetAspectRatio(ratio);
    fitter->SetAspectMode(Engine::AspectRatioFitter::Mode::FitInParent);
}

void ChapterItemController::SetupThumbnailAspectRatio(const SpriteRef& sprite) {
    // The height test keeps an empty region from causing a division by zero; the cover then keeps
    // its earlier ratio.
    if (sprite && sprite->region.height > 0)
        SetCoverAspectRatio(sprite->region.width / sprite->region.height);
}

// Takes the first ratio available: the clip on the player, the built-in clip, the built-in
// thumbnail, then 16:9. A 1080x1920 clip gives 0.5625.
void ChapterItemController::SetupImageAspectRatio() {
    if (!chapterImage)
        return;
    float ratio = DefaultCoverRatio;
    bool fromClip = false;
    if (_chapterData && !_chapterData->previewVideoPath.empty()) {
        const Engine::VideoPlayer* player = videoPlayer.Get();
        if (player && player->Clip() && player->Clip().Height() > 0) {
            // Without the casts the integer division would turn 1080/1920 into 0.
            ratio = static_cast<float>(player->Clip().Width()) / static_cast<float>(player->Clip().Height());
            fromClip = true;
        } else if (const VideoClipRef builtIn = FindBuiltInClip(_chapterData->previewVideoPath)) {
            const Engine::VideoClip clip = *builtIn;
            if (clip && clip.Height() > 0) {
                ratio = static_cast<float>(clip.Width()) / static_cast<float>(clip.Height());
                fromClip = true;
            }
        }
    }
    // Only reached without a usable clip, so the thumbnail does not override the video's
    // proportions.
    if (!fromClip && _chapterData && !_chapterData->thumbnailPath.empty())
        if (const SpriteRef sprite = BuiltInResources::LoadSprite(_chapterData->thumbnailPath);
            sprite && sprite->region.height > 0)
            ratio = sprite->region.width / sprite->region.height;
    SetCoverAspectRatio(ratio);
}

}  // namespace Reelplot
