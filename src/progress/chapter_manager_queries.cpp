/*
 * Answers questions about the chapter list: single chapters, groups, the successor, the current
 * chapter and the one to scroll to. GetChapter, GetAllChapters and GetCurrentChapter load a
 * missing list on demand and give null or an empty result if that fails. The pointers and the span
 * refer to elements of the shared list, so they are valid only until it is replaced or resized.
 * GetCurrentChapter prefers the id set by SetEntryChapterContext and otherwise chooses by default,
 * progress and lock state.
 */
#include "foundation/log_manager.h"
#include "progress/chapter_manager.h"
#include "progress/story_collection_manager.h"

#include <algorithm>

namespace Reelplot {

// While the list stays missing, each call tries the load again; the caller's name only serves the
// log.
void ChapterManager::EnsureChapterListLoaded(std::string_view caller) {
    if (chapterList)
        return;
    LogManager::Info(LogTag::General, "[Chapter] {} -> 章节列表未加载，尝试加载", caller);
    LoadChapterList();
}

ChapterData* ChapterManager::GetChapter(const std::string& chapterId) {
    EnsureChapterListLoaded("GetChapter");
    if (!chapterList) {
        LogManager::LogWarning("[Chapter] GetChapter -> 章节列表加载失败，无法获取章节: " + chapterId);
        return nullptr;
    }
    for (ChapterData& chapter : chapterList->chapters)
        if (chapter.chapterId == chapterId)
            return &chapter;
    return nullptr;
}

std::span<ChapterData> ChapterManager::GetAllChapters() {
    EnsureChapterListLoaded("GetAllChapters");
    if (!chapterList) {
        LogManager::LogWarning("[Chapter] GetAllChapters -> 章节列表加载失败，返回空列表");
        return {};
    }
    return chapterList->chapters;
}

// Does not load the list itself: without one it warns and returns null. Null also stands for an
// unknown id and for the last chapter, so the result alone does not tell these cases apart.
ChapterData* ChapterManager::GetNextChapter(const std::string& currentChapterId) {
    if (!chapterList) {
        LogManager::LogWarning("[Chapter] GetNextChapter -> 章节列表未初始化");
        return nullptr;
    }
    std::vector<ChapterData>& chapters = chapterList->chapters;
    for (std::size_t index = 0; index < chapters.size(); ++index)
        if (chapters[index].chapterId == currentChapterId)
            return index + 1 < chapters.size() ? &chapters[index + 1] : nullptr;
    return nullptr;
}

// Tries in turn the last played chapter, the configured default, the successor of the furthest
// finished chapter, the last unlocked one and the first. Stored ids count only if the list still
// holds them. With progress 1.0, 0.0, 1.0 the finished third chapter has no successor, so the
// backward scan goes on to the first and yields the second.
std::optional<std::string> ChapterManager::GetChapterScrollFocusChapterId() {
    if (!HasChapters())
        return std::nullopt;
    const std::vector<ChapterData>& chapters = chapterList->chapters;
    const auto exists = [&chapters](const std::string& id) {
        return std::any_of(chapters.begin(), chapters.end(),
                           [&id](const ChapterData& chapter) { return chapter.chapterId == id; });
    };
    if (const std::optional<std::string> lastPlayed = ReadPersistedLastPlayedChapterId();
        lastPlayed && exists(*lastPlayed))
        return lastPlayed;
    if (!chapterList->defaultChapterId.empty() && exists(chapterList->defaultChapterId))
        return chapterList->defaultChapterId;
    // The chapter after the furthest finished one; a finished last chapter has none and is passed over.
    for (std::size_t index = chapters.size(); index-- > 0;)
        if (chapters[index].progress >= 1.0f && index + 1 < chapters.size())
            return chapters[index + 1].chapterId;
    for (std::size_t index = chapters.size(); index-- > 0;)
        if (!chapters[index].isLocked)
            return chapters[index].chapterId;
    return chapters.front().chapterId;
}

std::vector<ChapterData*> ChapterManager::GetChaptersByIds(const std::vector<std::string>& ids) {
    std::vector<ChapterData*> found;
    // Walks the list and not the ids, so the result is in list order, unknown ids drop out and a
    // repeated id yields one entry.
    for (ChapterData& chapter : GetAllChapters())
        if (std::find(ids.begin(), ids.end(), chapter.chapterId) != ids.end())
            found.push_back(&chapter);
    return found;
}

std::vector<ChapterData*> ChapterManager::GetChaptersForCollection(const std::string& collectionId) {
    StoryCollectionManager* collections = StoryCollectionManager::Instance();
    const StoryCollectionData* collection = collections ? collections->GetCollection(collectionId) : nullptr;
    if (!collection)
        return {};
    return GetChaptersByIds(collection->chapterIds);
}

// "Last" means the furthest in the chapter list, whatever order the collection names its chapters
// in; null if none is unlocked.
ChapterData* ChapterManager::GetLastUnlockedChapterInCollection(const std::string& collectionId) {
    ChapterData* last = nullptr;
    for (ChapterData* chapter : GetChaptersForCollection(collectionId))
        if (!chapter->isLocked)
            last = chapter;
    return last;
}

ChapterData* ChapterManager::GetCurrentChapter() {
    EnsureChapterListLoaded("GetCurrentChapter");
    if (!chapterList) {
        LogManager::LogWarning("[Chapter] GetCurrentChapter -> 章节列表加载失败，无法获取当前章节");
        return nullptr;
    }
    std::vector<ChapterData>& chapters = chapterList->chapters;
    const auto byId = [&chapters](const std::string& id) -> ChapterData* {
        for (ChapterData& chapter : chapters)
            if (chapter.chapterId == id)
                return &chapter;
        return nullptr;
    };
    // An entry chapter set earlier is returned without testing whether it is locked or needs an
    // ad. An id that the list lacks falls through to the default.
    if (!currentChapterId.empty())
        if (ChapterData* current = byId(currentChapterId))
            return current;
    if (const std::string defaultId = chapterList->defaultChapterId; !defaultId.empty()) {
        if (ChapterData* chosen = byId(defaultId)) {
            if (IsChapterEnterableForStory(chosen)) {
                LogManager::Log("[Chapter] GetCurrentChapter -> 使用配置的默认章节: " + defaultId);
                return chosen;
            }
            LogManager::LogWarning("[Chapter] GetCurrentChapter -> 默认章节 " + defaultId +
                                   " 需广告或仍锁定，跳过默认章回退");
        } else {
            LogManager::LogWarning("[Chapter] GetCurrentChapter -> 配置的默认章节 " + defaultId +
                                   " 不存在，使用备用逻辑");
        }
    }
    // The first unfinished chapter that may be entered wins. With progress 1.0, 0.4, 0.0 and
    // nothing locked that is the second; when all are finished, the backward scan below picks the
    // last enterable one.
    for (ChapterData& chapter : chapters)
        if (chapter.progress < 1.0f && IsChapterEnterableForStory(&chapter))
            return &chapter;
    for (std::size_t index = chapters.size(); index-- > 0;)
        if (IsChapterEnterableForStory(&chapters[index]))
            return &chapters[index];
    return nullptr;
}

void ChapterManager::SetEntryChapterContext(const std::string& chapterId) {
    // An empty id keeps the earlier context. The id is not checked against the list here;
    // GetCurrentChapter does that when it reads it.
    if (!chapterId.empty())
        currentChapterId = chapterId;
}

}  // namespace Reelplot
