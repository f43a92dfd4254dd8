#pragma once

#include "engine/json/json.h"
#include "engine/media/video_aspect.h"
#include "engine/platform/random.h"
#include "story/vector2_int.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// A chapter of the chapter list. Read with the engine's field-mapped reader, which leaves map fields as
/// constructed: they are not part of the document.
struct ChapterData {
    std::string chapterId = Engine::NewGuid();
    std::string chapterName;
    std::string description;
    /// The chapter's story document.
    std::string jsonFilePath;
    std::string thumbnailPath;
    bool isLocked = true;
    /// Not listed.
    bool isHidden = false;
    /// 0 to 1; 1 counts as completed.
    float progress = 0;
    /// Chapters to complete first.
    std::vector<std::string> requiredChapterIds;
    /// Variable name to the text its value must have for the chapter to unlock. Only code fills it.
    std::map<std::string, std::string> requiredVariables;
    /// Entering requires watching an advertisement.
    bool requireAd = false;
    bool hasWatchedAd = false;
    /// The chapter selection screen counts down to unlocking this chapter, for `autoUnlockDelaySeconds`.
    bool autoUnlockByAd = false;
    float autoUnlockDelaySeconds = 3;
    std::string previewVideoPath;
    bool loopPreviewVideo = true;
    float previewVideoVolume = 1;
    bool mutePreviewVideo = false;
    Vector2Int previewVideoResolution{1920, 1080};
    ::Reelplot::VideoAspectMode previewVideoScaleMode = ::Reelplot::VideoAspectMode::FitVertically;
    /// Memory id to the node ids of that memory, filled at run time from the story document.
    std::map<std::string, std::vector<std::string>> memories;

    template <class Fields>
    void Describe(Fields& f) {
        f("chapterId", chapterId);
        f("chapterName", chapterName);
        f("description", description);
        f("jsonFilePath", jsonFilePath);
        f("thumbnailPath", thumbnailPath);
        f("isLocked", isLocked);
        f("isHidden", isHidden);
        f("progress", progress);
        f("requiredChapterIds", requiredChapterIds);
        f("requireAd", requireAd);
        f("hasWatchedAd", hasWatchedAd);
        f("autoUnlockByAd", autoUnlockByAd);
        f("autoUnlockDelaySeconds", autoUnlockDelaySeconds);
        f("previewVideoPath", previewVideoPath);
        f("loopPreviewVideo", loopPreviewVideo);
        f("previewVideoVolume", previewVideoVolume);
        f("mutePreviewVideo", mutePreviewVideo);
        f("previewVideoResolution", previewVideoResolution);
        f("previewVideoScaleMode", previewVideoScaleMode);
    }
};

struct ChapterList {
    /// The chapter entered by default.
    std::string defaultChapterId;
    std::vector<ChapterData> chapters;

    template <class Fields>
    void Describe(Fields& f) {
        f("defaultChapterId", defaultChapterId);
        f("chapters", chapters);
    }
};

/// The chapter controller's own view of a chapter of the same list.
struct ChapterModel {
    std::string chapterId;
    std::string chapterName;
    bool isLocked = false;
    float progress = 0;
    std::string jsonFilePath;
    std::vector<std::string> requiredChapterIds;
    /// Not part of the document; absent unless code sets it.
    std::optional<std::map<std::string, std::string>> requiredVariables;
    bool requireAd = false;

    template <class Fields>
    void Describe(Fields& f) {
        f("chapterId", chapterId);
        f("chapterName", chapterName);
        f("isLocked", isLocked);
        f("progress", progress);
        f("jsonFilePath", jsonFilePath);
        f("requiredChapterIds", requiredChapterIds);
        f("requireAd", requireAd);
    }
};

/// The stored key of every chapter's unlock state, as the chapter list's own fields.
inline constexpr std::string_view chapterStatusKey = "ChapterStatus";

/// Whether a chapter list document, or the stored chapter states, has its array of chapters.
inline bool HasChapterArray(const Engine::Json& json) {
    return json.is_object() && json.contains("chapters") && json["chapters"].is_array();
}

struct ChapterListModel {
    std::vector<ChapterModel> chapters;

    template <class Fields>
    void Describe(Fields& f) {
        f("chapters", chapters);
    }
};

}  // namespace Reelplot
