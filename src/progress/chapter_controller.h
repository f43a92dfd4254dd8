#pragma once

#include "engine/base/handle.h"
#include "engine/scene/event.h"
#include "story/chapter_data.h"
#include "story/story_data.h"

#include <memory>
#include <string>

namespace Reelplot {

class CheckpointManager;

/// The explicit unlock path: a second, smaller copy of the chapter list that tests a chapter's conditions, unlocks
/// it, saves the status and tells the player, and keeps the per-chapter ad-watched flags. The chapter manager makes
/// it once the configuration is ready.
class ChapterController {
public:
    ChapterListModel chapterList;
    Handle<CheckpointManager> checkpointManager;
    /// Raised by an unlock that took effect.
    Event<std::string> OnChapterUnlocked;

    ChapterController();

    void LoadChapterList();
    void InitializeChapterStatus();
    void LoadChapterStatus();
    void SaveChapterStatus();

    ChapterModel* GetChapter(const std::string& chapterId);
    bool IsChapterCompleted(const std::string& chapterId);
    std::shared_ptr<StoryData> LoadStoryData(const std::string& jsonFilePath);
    bool CanUnlockChapter(const std::string& chapterId);
    void UnlockChapter(const std::string& chapterId);
    bool HasWatchedAd(const std::string& chapterId);
    void MarkAdWatched(const std::string& chapterId);
    void ResetAdWatchedStatus(const std::string& chapterId);
    void ResetAllAdWatchedStatus();

    static constexpr std::string_view chapterListName = "ChapterList";
    static constexpr std::string_view chapterListFallbackPath = "GameProduceFiles/Configs/ChapterList";

private:
    bool PrerequisitesCompleted(const ChapterModel& chapter);
    bool RequiredVariablesHold(const ChapterModel& chapter);
    static bool ManagerKeepsLocked(const std::string& chapterId);
};

}  // namespace Reelplot
