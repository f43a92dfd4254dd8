/*
 * Keeps a chapter list with lock flags and progress, and decides when a chapter may be unlocked.
 * Loading reads the list from the configuration and lays the saved status over it. An unlock tests
 * prerequisites, variables and the ad flag, saves the result, and then asks the ChapterManager
 * whether it agrees before anyone is told. Status and ad flags live in StorageManager, which is
 * how the two chapter lists are kept in step.
 */
#include "progress/chapter_controller.h"

#include "engine/json/json_record.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "story/chapter_data.h"
#include "story/json_loader.h"
#include "story/variable_manager.h"
#include "ui/common/toast_manager.h"

#include <map>

namespace Reelplot {
namespace {

// One key per chapter: "c2" gives "Chapter_c2_AdWatched".
std::string AdWatchedKey(const std::string& chapterId) {
    return "Chapter_" + chapterId + "_AdWatched";
}

}  // namespace

// The list load already applies the saved status; initialising afterwards opens the first chapter
// even if that status had it locked.
ChapterController::ChapterController() {
    checkpointManager = CheckpointManager::Instance();
    LoadChapterList();
    InitializeChapterStatus();
}

void ChapterController::LoadChapterList() {
    std::string text;
    ConfigManager* manager = SingleInstance<ConfigManager>::Find();
    if (manager && manager->IsInitialized()) {
        const std::string name(chapterListName);
        const std::string fallback(chapterListFallbackPath);
        if (manager->TryGetConfigFileText(name, text, fallback, false) && !text.empty()) {
            LogManager::Log("[ChapterController] 通过ConfigManager加载ChapterList成功");
        } else {
            text.clear();
            manager->LoadConfigFile(name, ConfigTextSourceCallback(), fallback);
            LogManager::LogWarning("[ChapterController] ConfigManager加载ChapterList失败，使用内置配置");
        }
    }
    // The old list is dropped before the text is judged, so a failure below leaves an empty list,
    // not a stale one. Pointers from GetChapter do not outlive this step.
    chapterList = ChapterListModel();
    if (text.empty()) {
        LogManager::LogError("[ChapterController] 无法加载ChapterList.json文件");
        return;
    }
    const JsonResult<Json> parsed = ParseJson(text);
    if (!parsed.Ok()) {
        LogManager::LogError("[ChapterController] 解析章节列表时发生错误：" + parsed.error);
        return;
    }
    if (!HasChapterArray(parsed.value)) {
        LogManager::LogError("[ChapterController] 章节列表解析失败，创建空列表");
        return;
    }
    (void)ReadRecord(parsed.value, chapterList, JsonReading::Lenient);
    LogManager::Info(LogTag::General, "[ChapterController] 加载章节列表成功，章节数: {}", chapterList.chapters.size());
    LoadChapterStatus();
}

void ChapterController::InitializeChapterStatus() {
    if (!chapterList.chapters.empty())
        chapterList.chapters.front().isLocked = false;
}

void ChapterController::LoadChapterStatus() {
    if (!StorageManager::HasKey(chapterStatusKey)) {
        InitializeChapterStatus();
        return;
    }
    const JsonResult<Json> parsed = ParseJson(StorageManager::GetString(chapterStatusKey));
    if (!parsed.Ok()) {
        LogManager::LogError("解析保存的章节状态时出错: " + parsed.error);
        InitializeChapterStatus();
        return;
    }
    // Saved text without a chapter array changes nothing: the flags stay as the configuration gave
    // them.
    if (!HasChapterArray(parsed.value))
        return;
    ChapterListModel saved;
    (void)ReadRecord(parsed.value, saved, JsonReading::Lenient);
    // The map points into the saved list, which must stay unchanged while it is used. If an id was
    // saved twice, the later entry wins.
    std::map<std::string, const ChapterModel*> savedById;
    for (const ChapterModel& entry : saved.chapters)
        savedById[entry.chapterId] = &entry;
    // The configured list decides which chapters exist; saved entries for others are ignored. A
    // chapter without a saved entry starts locked at progress 0, unless it is the first: with c1
    // and c2 saved, a newly added c3 is locked.
    for (std::size_t index = 0; index < chapterList.chapters.size(); ++index) {
        ChapterModel& chapter = chapterList.chapters[index];
        if (const auto found = savedById.find(chapter.chapterId); found != savedById.end()) {
            chapter.isLocked = found->second->isLocked;
            chapter.progress = found->second->progress;
        } else {
            chapter.isLocked = index != 0;
            chapter.progress = 0;
        }
    }
}

// The status is stored before the manager is told to load it, since the manager takes it from
// there.
void ChapterController::SaveChapterStatus() {
    StorageManager::SetString(chapterStatusKey, WriteJson(WriteRecord(chapterList)));
    StorageManager::Save();
    if (ChapterManager* manager = SingleInstance<ChapterManager>::Find())
        manager->LoadChapterStatus();
}

ChapterModel* ChapterController::GetChapter(const std::string& chapterId) {
    for (ChapterModel& chapter : chapterList.chapters)
        if (chapter.chapterId == chapterId)
            return &chapter;
    return nullptr;
}

std::shared_ptr<StoryData> ChapterController::LoadStoryData(const std::string& jsonFilePath) {
    if (jsonFilePath.empty())
        return nullptr;
    JsonLoader* loader = JsonLoader::Instance();
    return loader ? loader->LoadStoryDataSync(jsonFilePath, true) : nullptr;
}

bool ChapterController::IsChapterCompleted(const std::string& chapterId) {
    const ChapterModel* chapter = GetChapter(chapterId);
    if (!chapter || !checkpointManager)
        return false;
    const std::shared_ptr<StoryData> story = LoadStoryData(chapter->jsonFilePath);
    if (!story || !checkpointManager)
        return false;
    // One visited endpoint is enough: a story with three endings counts as completed after any of
    // them.
    for (const VideoNode& node : story->videoNodes)
        if (node.isEndpoint && checkpointManager->IsNodeVisited(chapterId, node.nodeId))
            return true;
    return false;
}

bool ChapterController::PrerequisitesCompleted(const ChapterModel& chapter) {
    // The manager decides whether a chapter is locked, by its effective prerequisites, which include the chapter
    // before one that names none; testing only the named ones would report unlocks that the manager refuses.
    std::vector<std::string> required;
    ChapterManager* manager = SingleInstance<ChapterManager>::Find();
    if (const ChapterData* record = manager ? manager->GetChapter(chapter.chapterId) : nullptr)
        required = manager->GetEffectiveRequiredChapterIds(record);
    else
        required = chapter.requiredChapterIds;
    for (const std::string& id : required)
        if (!IsChapterCompleted(id))
            return false;
    return true;
}

// No requirements means true, but requirements without a variable manager mean false. Values are
// compared as text, so "3" is met only by a value whose text is exactly "3"; an unset variable
// fails even if the required text is empty.
bool ChapterController::RequiredVariablesHold(const ChapterModel& chapter) {
    if (!chapter.requiredVariables || chapter.requiredVariables->empty())
        return true;
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return false;
    for (const auto& [name, requiredText] : *chapter.requiredVariables) {
        const VariableValue value = variables->GetVariable(name);
        if (value.IsNothing() || value.Text() != requiredText)
            return false;
    }
    return true;
}

// Answers whether an unlock is possible now, so an unknown chapter and one already unlocked both
// give false.
bool ChapterController::CanUnlockChapter(const std::string& chapterId) {
    const ChapterModel* chapter = GetChapter(chapterId);
    if (!chapter || !chapter->isLocked)
        return false;
    // The tests call the story loader and other managers; a copy stays valid even if the list is
    // rebuilt meanwhile.
    const ChapterModel copy = *chapter;
    if (!PrerequisitesCompleted(copy) || !RequiredVariablesHold(copy))
        return false;
    return !copy.requireAd || HasWatchedAd(chapterId);
}

// Without a manager, or a record there, nothing objects and the unlock stands.
bool ChapterController::ManagerKeepsLocked(const std::string& chapterId) {
    ChapterManager* manager = SingleInstance<ChapterManager>::Find();
    const ChapterData* record = manager ? manager->GetChapter(chapterId) : nullptr;
    return record && record->isLocked;
}

void ChapterController::UnlockChapter(const std::string& chapterId) {
    ChapterModel* chapter = GetChapter(chapterId);
    if (!chapter || !chapter->isLocked || !CanUnlockChapter(chapterId))
        return;
    // The unlock has to be saved first, because saving is what makes the manager update its own
    // record, which is then checked. The chapter is looked up again after that, as the earlier
    // pointer may no longer hold.
    chapter->isLocked = false;
    SaveChapterStatus();
    if (ManagerKeepsLocked(chapterId)) {
        // The saved status did not unlock the manager's record: the chapter cannot be entered, so say nothing.
        if ((chapter = GetChapter(chapterId)) != nullptr)
            chapter->isLocked = true;
        // Saved again so that the refused unlock does not remain in storage.
        SaveChapterStatus();
        LogManager::LogWarning("[ChapterController] 章节解锁未生效（前置条件未满足）: " + chapterId);
        return;
    }
    OnChapterUnlocked.Raise(chapterId);
    ToastManager::Show("章节已解锁！");
}

bool ChapterController::HasWatchedAd(const std::string& chapterId) {
    return StorageManager::GetInt(AdWatchedKey(chapterId), 0) == 1;
}

// The flag is stored before the test, which reads it back. If another condition still fails, the
// chapter stays locked but the ad remains counted for a later attempt.
void ChapterController::MarkAdWatched(const std::string& chapterId) {
    StorageManager::SetInt(AdWatchedKey(chapterId), 1);
    StorageManager::Save();
    if (CanUnlockChapter(chapterId))
        UnlockChapter(chapterId);
}

// Clears only the flag; a chapter already unlocked stays so.
void ChapterController::ResetAdWatchedStatus(const std::string& chapterId) {
    StorageManager::DeleteKey(AdWatchedKey(chapterId));
    StorageManager::Save();
}

void ChapterController::ResetAllAdWatchedStatus() {
    // Reaches only chapters in the present list; one save after the loop covers all deletions.
    for (const ChapterModel& chapter : chapterList.chapters)
        StorageManager::DeleteKey(AdWatchedKey(chapter.chapterId));
    StorageManager::Save();
}

}  // namespace Reelplot
