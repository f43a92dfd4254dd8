/*
 * Manages the life of the single CheckpointManager and serves each chapter's cursor and visited
 * nodes. Awake registers the instance and starts a routine that reads the saved state once the
 * chapter list is there. Apart from the in-memory clear, cursor and visited-node calls go through
 * EnsureStoredStateRead before they touch the maps, and a changed cursor or visited node is saved
 * at once. A chapter without a cursor is initialised through ChapterManager.
 */
#include "progress/checkpoint_manager.h"

#include "engine/scene/game_object.h"
#include "foundation/log_manager.h"
#include "foundation/single_instance.h"
#include "progress/chapter_manager.h"

namespace Reelplot {

CheckpointManager* CheckpointManager::Instance() {
    if (CheckpointManager* found = SingleInstance<CheckpointManager>::Find())
        return found;
    LogManager::LogWarning("场景中不存在CheckpointManager实例，正在创建新实例...", LogTag::CheckPoint);
    return SingleInstance<CheckpointManager>::FindOrCreate("CheckpointManager");
}

void CheckpointManager::Awake() {
    if (!SingleInstance<CheckpointManager>::Register(*this)) {
        LogManager::LogWarning("场景中存在多个CheckpointManager实例，正在销毁重复实例: " + Object().Name(),
                               LogTag::CheckPoint);
        // Set before the destruction, so that Start and OnDestroy pass this copy over and it does
        // not save its own state over that of the registered instance.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    // Only an object without a parent is made persistent here; a child shares its parent's
    // lifetime.
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    StartRoutine(LoadGameStateWhenChapterListReady());
}

void CheckpointManager::Start() {
    if (!duplicate && !SingleInstance<ChapterManager>::Find())
        LogManager::LogError("ChapterManager未初始化，无法加载游戏状态", LogTag::CheckPoint);
}

void CheckpointManager::OnDestroy() {
    if (duplicate || SingleInstance<CheckpointManager>::Registered() != this)
        return;
    // Saved before the registration is given up, so lookups made during the save still find this
    // instance.
    SaveGameState();
    SingleInstance<CheckpointManager>::Unregister(*this);
}

Routine CheckpointManager::LoadGameStateWhenChapterListReady() {
    // Checks once a frame for up to 120 frames, about two seconds at 60 frames per second. State
    // already held, or a document already read by an earlier call, ends the routine without a
    // second load.
    for (int test = 0; test < ChapterListWaitFrames; ++test) {
        ChapterManager* chapters = SingleInstance<ChapterManager>::Find();
        const std::shared_ptr<ChapterList>& list = chapters ? chapters->GetChapterList() : nullptr;
        if (list && !list->chapters.empty()) {
            if (!HoldsAnyState() && !storedStateRead)
                LoadGameState();
            co_return;
        }
        co_await NextFrame();
    }
    if (!SingleInstance<ChapterManager>::Find() || HoldsAnyState())
        co_return;
    LogManager::Warning(LogTag::CheckPoint,
                        "[Checkpoint] 章节列表 {0} 帧后仍为空，最后尝试 LoadGameState（若仍无列表则安全跳过）",
                        ChapterListWaitFrames);
    LoadGameState();
}

// An empty node id is stored as the cursor but not marked as visited.
void CheckpointManager::SetCurrentNodeId(const std::string& chapterId, const std::string& nodeId) {
    EnsureStoredStateRead();
    const auto old = currentNodeIds.find(chapterId);
    const std::string oldNode = old == currentNodeIds.end() ? "null" : old->second;
    currentNodeIds[chapterId] = nodeId;
    // Every node played counts as visited, so that progress and completion see the whole way taken.
    if (!nodeId.empty())
        visitedNodes[chapterId].Set(nodeId, true);
    SaveGameState();
    LogManager::Log("[CheckpointManager] 设置检查点: " + chapterId + " -> " + nodeId + " (旧值: " + oldNode + ")",
                    LogTag::CheckPoint);
}

std::optional<std::string> CheckpointManager::GetCurrentNodeId(const std::string& chapterId) {
    EnsureStoredStateRead();
    // Initialising the chapter may supply a cursor, so the map is searched again below. No value
    // means an unknown chapter or still no cursor, while a stored empty id comes back as an empty
    // string.
    if (!currentNodeIds.contains(chapterId)) {
        ChapterManager* chapters = SingleInstance<ChapterManager>::Find();
        const ChapterData* chapter = chapters ? chapters->GetChapter(chapterId) : nullptr;
        if (!chapter) {
            LogManager::LogWarning("无法获取章节 " + chapterId + " 的数据", LogTag::CheckPoint);
            return std::nullopt;
        }
        InitializeChapterData(chapter);
    }
    const auto found = currentNodeIds.find(chapterId);
    return found == currentNodeIds.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> CheckpointManager::GetCurrentNodeId() {
    const std::optional<std::string> chapterId = CurrentChapterIdOrNothing();
    if (!chapterId) {
        LogManager::LogWarning("无法获取当前章节", LogTag::CheckPoint);
        return std::nullopt;
    }
    return GetCurrentNodeId(*chapterId);
}

// Changes memory only and saves nothing. Checkpoints and visited nodes stay, and the next
// GetCurrentNodeId finds no cursor and initialises the chapter again.
void CheckpointManager::ClearInMemoryChapterStoryCursor(const std::string& chapterId) {
    if (!chapterId.empty())
        currentNodeIds.erase(chapterId);
}

std::optional<std::string> CheckpointManager::CurrentChapterIdOrNothing() {
    ChapterManager* chapters = SingleInstance<ChapterManager>::Find();
    const ChapterData* current = chapters ? chapters->GetCurrentChapter() : nullptr;
    if (!current || current->chapterId.empty())
        return std::nullopt;
    return current->chapterId;
}

bool CheckpointManager::IsNodeVisited(const std::string& chapterId, const std::string& nodeId) {
    EnsureStoredStateRead();
    const auto found = visitedNodes.find(chapterId);
    return found != visitedNodes.end() && found->second.Contains(nodeId);
}

std::vector<std::string> CheckpointManager::GetVisitedNodes(const std::string& chapterId) {
    EnsureStoredStateRead();
    std::vector<std::string> nodes;
    // Being in the set is what counts; the stored bool is not looked at, here or in IsNodeVisited.
    if (const auto found = visitedNodes.find(chapterId); found != visitedNodes.end())
        for (const auto& [nodeId, visited] : found->second)
            nodes.push_back(nodeId);
    return nodes;
}

// Saves even if the node was already visited, so callers that repeat themselves do well to test
// IsNodeVisited first.
void CheckpointManager::MarkNodeAsVisited(const std::string& chapterId, const std::string& nodeId) {
    EnsureStoredStateRead();
    visitedNodes[chapterId].Set(nodeId, true);
    SaveGameState();
}

const OrderedMap<CheckpointManager::CheckpointData>*
CheckpointManager::GetCheckpoints(const std::string& chapterId) const {
    // Looks at memory only and does not trigger the read of the stored state. The pointer goes
    // into the map and is valid until the chapter's entry is erased.
    const auto found = checkpoints.find(chapterId);
    return found == checkpoints.end() ? nullptr : &found->second;
}

}  // namespace Reelplot
