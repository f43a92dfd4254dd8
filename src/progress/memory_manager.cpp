/*
 * Tracks which story memories exist and which the player has unlocked. The stored id list is the
 * source of truth; the `isUnlocked` flags in the per-chapter records are derived from it and
 * refreshed after changes. Records come from two paths: a one-time scan of all chapters' story
 * files, and a collection from the story data of the current chapter. An unlock updates the list,
 * the flags and storage before it raises its event. The memory screen is reached through a port
 * and may be absent.
 */
#include "progress/memory_manager.h"

#include "engine/json/json_record.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"
#include "progress/memory_screen.h"
#include "progress/running_story.h"
#include "story/json_loader.h"

#include <algorithm>

namespace Reelplot {

MemoryManager* MemoryManager::Instance() {
    // Looked up separately first, so that the warning appears only when an instance really has to
    // be made.
    if (MemoryManager* found = SingleInstance<MemoryManager>::Find())
        return found;
    LogManager::LogWarning("【记忆系统】场景中不存在MemoryManager实例，正在创建新实例...");
    return SingleInstance<MemoryManager>::FindOrCreate("MemoryManager");
}

void MemoryManager::Awake() {
    if (!SingleInstance<MemoryManager>::Register(*this)) {
        LogManager::LogWarning("【记忆系统】场景中存在多个MemoryManager实例，正在销毁重复实例: " + Object().Name());
        // Tells `OnDestroy` that this copy never held the registration.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    // Read before anything can ask or unlock: an unlock before the memory screen first opened would otherwise
    // store this run's ids alone.
    LoadUnlockedMemories();
    // The screen may have been left active in the scene, so it is hidden until `ShowMemoryUI` asks
    // for it.
    if (MemoryScreen* screen = Port<MemoryScreen>::Get(); screen && screen->IsScreenActive())
        screen->SetScreenActive(false);
    // A story player is copied from the template only when none is registered, and then kept
    // across scene loads.
    if (!Port<RunningStory>::Get() && storyPlayerTemplate) {
        LogManager::LogWarning("【记忆系统】场景中没有StoryPlayer，使用storyPlayerTemplate创建");
        GameObject& copy = Instantiate(storyPlayerTemplate);
        DontDestroyOnLoad(copy);
    }
}

void MemoryManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<MemoryManager>::Unregister(*this);
}

void MemoryManager::LoadUnlockedMemories() {
    // Cleared before reading, so missing or unparsable text leaves nothing unlocked instead of
    // keeping old ids.
    unlockedMemories.clear();
    const std::string text = StorageManager::GetString(UnlockedMemoriesKey);
    if (text.empty())
        return;
    JsonResult<UnlockedMemoriesData> parsed = ParseRecord<UnlockedMemoriesData>(text, JsonReading::Lenient);
    if (!parsed.Ok()) {
        LogManager::LogError("【记忆系统】加载已解锁回忆时出错: " + parsed.error);
        return;
    }
    unlockedMemories = std::move(parsed.value.memoryIds);
}

void MemoryManager::SaveUnlockedMemories() {
    // Writes the whole list each time, not just the new id, so the list in memory must be complete
    // before this is called.
    StorageManager::SetString(UnlockedMemoriesKey, WriteJson(WriteRecord(UnlockedMemoriesData{unlockedMemories})));
    StorageManager::Save();
}

void MemoryManager::UpdateMemoriesUnlockedStatus() {
    for (const std::string& chapterId : allMemories.Keys()) {
        // The key comes from this same map, so `Find` has a record to return.
        OrderedMap<MemoryData>& memories = *allMemories.Find(chapterId);
        for (const std::string& id : memories.Keys())
            memories.Find(id)->isUnlocked = IsMemoryUnlocked(id);
    }
}

// Asks the id list and not the records, so it also answers for memories whose chapter has not been
// scanned.
bool MemoryManager::IsMemoryUnlocked(const std::string& memoryId) const {
    return std::find(unlockedMemories.begin(), unlockedMemories.end(), memoryId) != unlockedMemories.end();
}

std::shared_ptr<StoryData> MemoryManager::LoadStoryData(const std::string& jsonFilePath) {
    if (jsonFilePath.empty()) {
        LogManager::LogWarning("【记忆系统】JSON文件路径为空");
        return nullptr;
    }
    JsonLoader* loader = JsonLoader::Instance();
    // Null when there is no loader; the caller logs the chapter and moves on.
    return loader ? loader->LoadStoryDataSync(jsonFilePath, true) : nullptr;
}

// Groups a story's memory nodes by memory id. If nodes "n1" and "n2" share the id "m1", one record
// results with both node ids, and its name, description and thumbnail come from "n1".
OrderedMap<MemoryData> MemoryManager::ExtractMemoriesFromStory(const std::string& chapterId,
                                                               const StoryData& story) const {
    OrderedMap<MemoryData> memories;
    for (const VideoNode& node : story.videoNodes) {
        // A node marked as a memory but without an id cannot be unlocked or looked up, so it is
        // left out.
        if (!node.isMemory || node.memoryId.empty())
            continue;
        if (!memories.Contains(node.memoryId))
            memories.Set(node.memoryId, MemoryData{.memoryId = node.memoryId,
                                                   .chapterId = chapterId,
                                                   .memoryName = node.memoryName,
                                                   .description = node.memoryDescription,
                                                   .thumbnailPath = node.thumbnailPath});
        memories.Find(node.memoryId)->nodeIds.push_back(node.nodeId);
    }
    return memories;
}

// Scans every chapter's story once. With no chapters yet it returns before `isInitialized` is set,
// so a later call tries again; a chapter that fails is logged and does not stop the others or
// cause a new scan.
void MemoryManager::InitializeMemorySystem() {
    if (isInitialized)
        return;
    ChapterManager* chapters = ChapterManager::Instance();
    const std::span<ChapterData> list = chapters ? chapters->GetAllChapters() : std::span<ChapterData>();
    if (list.empty()) {
        LogManager::LogWarning("【记忆系统】无法初始化: 章节列表为空");
        return;
    }
    LoadUnlockedMemories();
    // Ids and paths are copied first, because the span only refers to the chapter manager's
    // records and loading stories in the loop must not depend on them.
    std::vector<std::pair<std::string, std::string>> sources;
    for (const ChapterData& chapter : list)
        sources.emplace_back(chapter.chapterId, chapter.jsonFilePath);
    for (const auto& [chapterId, path] : sources) {
        // The try block sits inside the loop, so an exception costs only the chapter that raised
        // it.
        try {
            const std::shared_ptr<StoryData> story = LoadStoryData(path);
            if (!story) {
                LogManager::LogWarning("【记忆系统】无法加载章节故事数据: " + chapterId);
                continue;
            }
            allMemories.Set(chapterId, ExtractMemoriesFromStory(chapterId, *story));
        } catch (const std::exception& failure) {
            LogManager::LogError("【记忆系统】处理章节时出错: " + chapterId + ", 错误: " + failure.what());
        }
    }
    // Extraction does not set the unlocked flags, so they are filled in here from the id list.
    UpdateMemoriesUnlockedStatus();
    isInitialized = true;
}

void MemoryManager::SetChapterData(const ChapterData* chapter) {
    // Keeps its own copy, so later changes to the caller's chapter are not seen here; null clears
    // it.
    currentChapter = chapter ? std::optional<ChapterData>(*chapter) : std::nullopt;
    ClearReplayState();
}

void MemoryManager::CollectMemoryNodes(const StoryData* story) {
    if (!story || story->videoNodes.empty()) {
        LogManager::LogWarning("【记忆系统】无法收集回忆节点: 故事数据为空");
        return;
    }
    // Without a chapter from `SetChapterData`, the chapter manager's current one is taken and kept
    // for later calls.
    if (!currentChapter) {
        ChapterManager* chapters = ChapterManager::Instance();
        if (const ChapterData* current = chapters ? chapters->GetCurrentChapter() : nullptr)
            currentChapter = *current;
    }
    if (!currentChapter) {
        LogManager::LogWarning("【记忆系统】无法收集回忆节点: 当前章节为空");
        return;
    }
    const std::string chapterId = currentChapter->chapterId;
    // Gathers all node ids per memory first, so the chapter's map and the records below are built
    // from the same groups.
    OrderedMap<std::vector<std::string>> memories;
    for (const VideoNode& node : story->videoNodes)
        if (node.isMemory && !node.memoryId.empty())
            memories.GetOrAdd(node.memoryId).push_back(node.nodeId);
    currentChapter->memories.clear();
    for (const auto& [memoryId, nodeIds] : memories)
        currentChapter->memories[memoryId] = nodeIds;
    // The chapter list's own record carries them too, for the screens that read it.
    if (ChapterManager* chapters = SingleInstance<ChapterManager>::Find())
        if (ChapterData* record = chapters->GetChapter(chapterId))
            record->memories = currentChapter->memories;

    // Creates the chapter's entry if needed, so collecting works before the full scan has run.
    OrderedMap<MemoryData>& known = allMemories.GetOrAdd(chapterId);
    for (const auto& [memoryId, nodeIds] : memories) {
        // Each group was created together with its first node id, so `front` has an element. That
        // first node supplies the texts and the thumbnail.
        const VideoNode* first = story->FindNode<VideoNode>(nodeIds.front());
        if (!first)
            continue;
        // A known record is updated in place, which leaves its unlocked flag as it is; only a new
        // record has to ask for it.
        if (MemoryData* existing = known.Find(memoryId)) {
            existing->memoryName = first->memoryName;
            existing->description = first->memoryDescription;
            existing->thumbnailPath = first->thumbnailPath;
            existing->nodeIds = nodeIds;
            continue;
        }
        known.Set(memoryId, MemoryData{.memoryId = memoryId,
                                       .chapterId = chapterId,
                                       .memoryName = first->memoryName,
                                       .description = first->memoryDescription,
                                       .thumbnailPath = first->thumbnailPath,
                                       .nodeIds = nodeIds,
                                       .isUnlocked = IsMemoryUnlocked(memoryId)});
    }
}

// Returns true only for a new unlock. An empty or already unlocked id changes nothing, stores
// nothing and raises no event.
bool MemoryManager::UnlockMemory(const std::string& memoryId) {
    if (memoryId.empty()) {
        LogManager::LogWarning("【记忆系统】尝试解锁空记忆ID");
        return false;
    }
    if (IsMemoryUnlocked(memoryId))
        return false;
    unlockedMemories.push_back(memoryId);
    // Flags and storage are brought up to date before the event, so a listener that reads either
    // sees the new memory as unlocked.
    UpdateMemoriesUnlockedStatus();
    SaveUnlockedMemories();
    // Passes the current chapter's id, or an empty string when no chapter is set.
    OnMemoryUnlocked.Raise(currentChapter ? currentChapter->chapterId : std::string(), memoryId);
    return true;
}

const MemoryData* MemoryManager::GetMemoryData(const std::string& memoryId) const {
    // Searches chapter by chapter, and the first match wins if two chapters use the same memory
    // id. Null means that no collected record has it.
    for (const auto& [chapterId, memories] : allMemories)
        if (const MemoryData* memory = memories.Find(memoryId))
            return memory;
    return nullptr;
}

void MemoryManager::ShowMemoryUI() {
    MemoryScreen* screen = Port<MemoryScreen>::Get();
    if (!screen) {
        LogManager::LogWarning("回忆UI控制器未设置，无法显示回忆UI");
        return;
    }
    // If the chapter list was empty earlier, opening the screen tries the scan again.
    if (!isInitialized)
        InitializeMemorySystem();
    // Asked again because the scan runs a lot of other code, after which the first pointer may no
    // longer be the registered screen.
    if ((screen = Port<MemoryScreen>::Get()) == nullptr)
        return;
    // The screen is made active before it is initialized, and opened last.
    screen->SetScreenActive(true);
    screen->Initialize();
    screen->OpenMemoryUI();
}

void MemoryManager::HideMemoryUI() {
    if (MemoryScreen* screen = Port<MemoryScreen>::Get())
        screen->CloseMemoryUI();
}

}  // namespace Reelplot
