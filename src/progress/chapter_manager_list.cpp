/*
 * Builds the in-memory chapter list from config text and merges the player's saved progress into
 * it. LoadChapterList gets the text, ApplyLoadedChapterListText parses it into a new list, and
 * LoadChapterStatus applies the stored state or, failing that, the default unlocks. A failed load
 * or parse keeps a list that already has chapters, and otherwise leaves an empty one. Listeners
 * are told in either case, and SaveChapterStatus writes the whole list back under the key that the
 * merge reads.
 */
#include "engine/json/json_record.h"
#include "engine/scene/time.h"
#include "engine/text/number_format.h"
#include "engine/text/utf8.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_controller.h"
#include "progress/chapter_manager.h"
#include "story/chapter_data.h"

#include <map>

namespace Reelplot {
namespace {

/// Per-chapter log lines are written only for lists up to this long.
constexpr std::size_t maxChaptersLoggedOneByOne = 30;
constexpr int textPreviewCharacters = 256;

// Text of exactly 256 characters comes back whole; 257 characters give the first 256 followed by
// "...".
std::string Preview(const std::string& text) {
    if (CharacterCount(text) <= textPreviewCharacters)
        return text;
    return CharacterSubstring(text, 0, textPreviewCharacters) + "...";
}

}  // namespace

// Holds the flag true for the lifetime of a scope, so every return path of LoadChapterList clears
// it. Copying is deleted because a copy's destructor would clear the flag while the reload is
// still running.
struct ChapterManager::ReloadGuard {
    explicit ReloadGuard(bool& flag) : flag(flag) { flag = true; }
    ~ReloadGuard() { flag = false; }
    ReloadGuard(const ReloadGuard&) = delete;
    ReloadGuard& operator=(const ReloadGuard&) = delete;
    bool& flag;
};

void ChapterManager::LoadChapterList() {
    if (isReloadingChapterList) {
        LogManager::LogWarning("[Chapter] LoadChapterList -> 正在重新加载中，忽略重复调用");
        return;
    }
    // Stamped before the outcome is known, so a failed load also starts the debounce window.
    lastChapterListReloadTime = static_cast<float>(RealtimeSinceStartup());
    // Lives until the function returns, which includes raising OnChapterListUpdated: a listener
    // that calls LoadChapterList from there is turned away.
    const ReloadGuard guard(isReloadingChapterList);
    // Read before anything can replace the list, as it decides whether a failure keeps the old
    // chapters.
    const bool hadChapters = HasChapters();

    const std::optional<std::string> text = LoadConfigJson(chapterListConfigFile, chapterListResourcePath);
    if (!text) {
        if (hadChapters) {
            LogManager::LogWarning("[Chapter] 章节配置加载失败，保留当前内存中的章节列表，避免回到章节页时出现空列表");
        } else {
            LogManager::LogError("[Chapter] 章节配置加载失败，所有方式（ConfigManager和Resources）均失败，创建空列表");
            chapterList = std::make_shared<ChapterList>();
        }
        OnChapterListUpdated.Raise();
        return;
    }
    LogManager::Info(LogTag::General, "[Chapter] 章节配置文本长度: {}，预览: {}", CharacterCount(*text),
                     Preview(*text));

    bool createdEmpty = false;
    ApplyLoadedChapterListText(*text, hadChapters, createdEmpty);
    LogChapterStates("[Chapter] 章节列表加载完成");
    // The normal path has already set the status through LoadChapterStatus; only a freshly made
    // empty list still needs it. A list kept after a failed parse is left as it was.
    if (createdEmpty)
        InitializeChapterStatus();
    OnChapterListUpdated.Raise();
    LogManager::Log("[Chapter] 章节状态初始化完成，已触发刷新");
}

void ChapterManager::ApplyLoadedChapterListText(const std::string& text, bool hadChapters, bool& createdEmpty) {
    const JsonResult<Json> parsed = ParseJson(text);
    if (!parsed.Ok()) {
        KeepOrReplaceWithEmpty(hadChapters, "[Chapter] 解析章节列表异常，保留当前内存中的章节列表: " + parsed.error,
                               "解析章节列表时发生错误：" + parsed.error, createdEmpty);
        return;
    }
    if (!HasChapterArray(parsed.value)) {
        KeepOrReplaceWithEmpty(hadChapters, "[Chapter] 章节列表解析失败，保留当前内存中的章节列表",
                               "章节列表解析失败，创建空列表", createdEmpty);
        return;
    }
    // A new list is filled and swapped in rather than the old one edited, because a running
    // chapter entry may hold the old list and a pointer into it.
    auto list = std::make_shared<ChapterList>();
    (void)ReadRecord(parsed.value, *list, JsonReading::Lenient);
    chapterList = std::move(list);
    NormalizeChapterPaths(*chapterList);
    LogManager::Log("[Chapter] 默认章节ID: " + chapterList->defaultChapterId);
    if (chapterList->chapters.size() <= maxChaptersLoggedOneByOne)
        LogRawChapterStates(text);
    // Comes after the swap, since the merge works on chapterList.
    LoadChapterStatus();
}

// createdEmpty is only ever set to true here, so the caller must start it as false.
void ChapterManager::KeepOrReplaceWithEmpty(bool hadChapters, std::string_view keepWarning, std::string_view emptyError,
                                            bool& createdEmpty) {
    if (hadChapters) {
        LogManager::LogWarning(keepWarning);
        return;
    }
    LogManager::LogError(emptyError);
    chapterList = std::make_shared<ChapterList>();
    createdEmpty = true;
}

void ChapterManager::NormalizeChapterPaths(ChapterList& list) {
    for (ChapterData& chapter : list.chapters) {
        // For example, "GameResources/stories/a.png" becomes "GameResources/Stories/a.png".
        chapter.thumbnailPath = ReplaceAll(chapter.thumbnailPath, "GameResources/stories/", "GameResources/Stories/");
        chapter.previewVideoPath =
            ReplaceAll(chapter.previewVideoPath, "GameResources/stories/", "GameResources/Stories/");
    }
}

// Parses the text again to log the values as written, before saved state changes them. It also
// tells a missing isLocked from one set to false.
void ChapterManager::LogRawChapterStates(const std::string& text) const {
    const JsonResult<Json> parsed = ParseJson(text);
    if (!parsed.Ok() || !HasChapterArray(parsed.value))
        return;
    for (const Json& raw : parsed.value["chapters"]) {
        const bool hasId = raw.is_object() && raw.contains("chapterId");
        const bool hasLock = raw.is_object() && raw.contains("isLocked");
        LogManager::Info(LogTag::General, "[Chapter] 原始配置章节: {}，isLocked: {}",
                         hasId ? WriteJson(raw["chapterId"]) : "<unknown>",
                         hasLock ? WriteJson(raw["isLocked"]) : "<missing>");
    }
}

void ChapterManager::LogChapterStates(std::string_view heading) const {
    if (!chapterList)
        return;
    if (chapterList->chapters.size() > maxChaptersLoggedOneByOne) {
        LogManager::Info(LogTag::General, "{}，章节数: {}", heading, chapterList->chapters.size());
        return;
    }
    for (const ChapterData& chapter : chapterList->chapters)
        LogManager::Info(LogTag::General, "{}: {}，isLocked: {}", heading, chapter.chapterId, chapter.isLocked);
}

void ChapterManager::LoadChapterStatus() {
    const bool loaded = TryLoadChapterStatusFromStorage();
    LogManager::Log(std::string("[Chapter] 尝试加载存档状态 => ") + (loaded ? "命中存档" : "无存档/解析失败"));
    if (!loaded)
        InitializeChapterStatus();
}

// False means the caller must apply the default unlocks: no list, no stored key, unreadable JSON
// or no saved chapters. In these cases the list is left untouched.
bool ChapterManager::TryLoadChapterStatusFromStorage() {
    if (!chapterList || !StorageManager::HasKey(chapterStatusKey))
        return false;
    const std::string text = StorageManager::GetString(chapterStatusKey);
    const JsonResult<Json> parsed = ParseJson(text);
    if (!parsed.Ok()) {
        LogManager::LogError("解析保存的章节状态时出错: " + parsed.error);
        LogManager::LogError("[Chapter] 异常存档内容: " + text);
        return false;
    }
    ChapterList saved;
    if (HasChapterArray(parsed.value))
        (void)ReadRecord(parsed.value, saved, JsonReading::Lenient);
    if (saved.chapters.empty()) {
        LogManager::LogWarning("[Chapter] 存档JSON为空或无章节: " + text);
        return false;
    }
    // The pointers refer into saved, which must not change while the map is in use. If an id
    // occurs twice, the later entry wins.
    std::map<std::string, const ChapterData*> savedById;
    for (const ChapterData& entry : saved.chapters)
        savedById[entry.chapterId] = &entry;

    const bool logEach = chapterList->chapters.size() <= maxChaptersLoggedOneByOne;
    for (ChapterData& chapter : chapterList->chapters) {
        const bool wasLocked = chapter.isLocked;
        const auto found = savedById.find(chapter.chapterId);
        bool satisfied = false;
        // A chapter with no saved entry keeps the lock from the config; its prerequisites are not
        // looked at, even if they are finished.
        if (found == savedById.end()) {
            chapter.progress = 0;
        } else {
            // A chapter the player finished stays open, though a jump from another chapter led into it before its
            // prerequisites were done.
            satisfied = true;
            // Saved progress of 1.0 skips the prerequisite check. At 0.4, a prerequisite saved at
            // 0.9 or not saved at all leaves satisfied false, and a locked chapter stays locked.
            const bool finished = found->second->progress >= 1.0f;
            for (const std::string& required : GetEffectiveRequiredChapterIds(&chapter)) {
                if (finished)
                    break;
                // Looks at the saved progress, not the list being merged, so the order of chapters
                // does not matter.
                const auto prerequisite = savedById.find(required);
                if (prerequisite == savedById.end() || prerequisite->second->progress < 1.0f)
                    satisfied = false;
            }
            // The merge can open a chapter but never lock one, so a chapter unlocked in the config
            // stays open whatever was saved.
            if (wasLocked && satisfied)
                chapter.isLocked = false;
            chapter.progress = found->second->progress;
        }
        if (logEach)
            LogStatusMerge(chapter, wasLocked, found != savedById.end(), satisfied);
    }
    if (!logEach)
        LogManager::Info(LogTag::General, "[Chapter] 存档应用完成，章节数: {}", chapterList->chapters.size());
    return true;
}

// Needs wasLocked passed in because chapter already carries the merged lock state.
void ChapterManager::LogStatusMerge(const ChapterData& chapter, bool wasLocked, bool hasSavedEntry,
                                    bool satisfied) const {
    std::string_view decision;
    if (!hasSavedEntry)
        decision = "新章节默认";
    else if (!wasLocked)
        decision = "配置优先保持解锁";
    else if (satisfied)
        decision = "前置章节完成，解锁章节（配置锁定但前置完成）";
    else
        decision = "前置章节未完成，强制锁定章节";
    LogManager::Info(LogTag::General, "[Chapter] 存档应用: {} -> {}，isLocked: {}，progress: {}", chapter.chapterId,
                     decision, chapter.isLocked, FormatFloat(chapter.progress));
}

// Outside debug mode only the first chapter is opened; the others keep the lock from the config.
void ChapterManager::InitializeChapterStatus() {
    if (!chapterList)
        return;
    if (enableDebugMode) {
        SetDefaultUnlockChapters();
    } else if (!chapterList->chapters.empty()) {
        chapterList->chapters.front().isLocked = false;
    }
    LogManager::Info(LogTag::General, "[Chapter] 初始化章节状态，章节数: {}", chapterList->chapters.size());
}

void ChapterManager::SetDefaultUnlockChapters() {
    if (!enableDebugMode || !chapterList)
        return;
    // Sets every lock, overriding the config both ways. With defaultUnlockChapters at 3, indexes 0
    // to 2 open and 3 onwards lock; at 0 all are locked.
    for (std::size_t index = 0; index < chapterList->chapters.size(); ++index)
        chapterList->chapters[index].isLocked = static_cast<int>(index) >= defaultUnlockChapters;
}

void ChapterManager::SaveChapterStatus() {
    if (!chapterList)
        return;
    StorageManager::SetString(chapterStatusKey, WriteJson(WriteRecord(*chapterList)));
    StorageManager::Save();
    // Called after the save, so that the new state is already in storage when the controller
    // reloads.
    if (chapterController)
        chapterController->LoadChapterStatus();
}

}  // namespace Reelplot
