/*
 * Decides which node a chapter continues from and sets up the state of a chapter that has none.
 * Two records compete when resuming: the saved checkpoints, filtered against the story document,
 * and the cursor in currentNodeIds. Setting up a chapter places the cursor on the start node,
 * fills in the variables and saves a first checkpoint there, so a checkpoint on the start node
 * says little about how far the player got.
 */
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/running_story.h"

#include <tuple>

namespace Reelplot {
namespace {

// Builds a key that compares field by field from the year down. This puts 2024/3/9 before
// 2024/3/10, which comparing the saved texts would get wrong.
auto Ordered(const DateTimeFields& time) {
    // Local times of one device: the offset is left out, as the saved text never carried it.
    return std::tuple(time.year, time.month, time.day, time.hour, time.minute, time.second, time.millisecond);
}

std::string OrNull(const std::optional<std::string>& text) {
    return text ? *text : "null";
}

}  // namespace

// Finds the chapter's most recently saved node that is still a video node of the story and is
// marked as a checkpoint there. The filter is needed because SaveCheckpoint accepts any node id.
// Without a story nothing can be verified, so the result is nullopt even if checkpoints exist.
std::optional<std::string> CheckpointManager::GetLastSavedCheckpointIdForChapter(const std::string& chapterId,
                                                                                 const StoryData* story) {
    if (chapterId.empty())
        return std::nullopt;
    EnsureStoredStateRead();
    // Covers tables emptied after the first read: ClearMemory leaves storedStateRead set, so
    // EnsureStoredStateRead would not load again.
    if (checkpoints.empty() && StorageManager::HasKey(GameStateKey)) {
        LogManager::LogWarning("【检查点数据缺失】检查点数据为空，尝试从存储中加载", LogTag::CheckPoint);
        LoadGameState();
    }
    // Taken only after the possible reload, which clears and rebuilds the tables this pointer
    // refers to.
    const OrderedMap<CheckpointData>* saved = GetCheckpoints(chapterId);
    if (!saved || saved->Empty())
        return std::nullopt;
    if (!story || story->videoNodes.empty()) {
        LogManager::LogWarning("无法获取StoryData，无法验证检查点", LogTag::CheckPoint);
        return std::nullopt;
    }
    const CheckpointData* latest = nullptr;
    for (const auto& [nodeId, checkpoint] : *saved) {
        const VideoNode* node = story->FindNode<VideoNode>(nodeId);
        if (!node)
            continue;
        if (!node->IsCheckpoint()) {
            LogManager::LogWarning("【检查点过滤】节点 " + nodeId + " 不是真正的检查点节点，已跳过",
                                   LogTag::CheckPoint);
            continue;
        }
        // On equal times the entry met first stays. Ties are possible after a reload: saves at
        // 10:00:05.200 and 10:00:05.900 both read back as 10:00:05.
        if (!latest || Ordered(checkpoint.saveTime) > Ordered(latest->saveTime))
            latest = &checkpoint;
    }
    if (!latest) {
        LogManager::LogWarning("章节 " + chapterId + " 没有找到真正的检查点节点", LogTag::CheckPoint);
        return std::nullopt;
    }
    return latest->nodeId;
}

std::optional<std::string> CheckpointManager::GetLastSavedCheckpointId() {
    const std::optional<std::string> chapterId = CurrentChapterIdOrNothing();
    if (!chapterId) {
        LogManager::LogWarning("无法获取当前章节", LogTag::CheckPoint);
        return std::nullopt;
    }
    EnsureStoredStateRead();
    const OrderedMap<CheckpointData>* saved = GetCheckpoints(*chapterId);
    if (!saved || saved->Empty()) {
        LogManager::LogWarning("章节 " + *chapterId + " 没有保存的检查点", LogTag::CheckPoint);
        return std::nullopt;
    }
    RunningStory* story = Port<RunningStory>::Get();
    // The local shared pointer keeps the document alive while the call below works on the raw
    // pointer.
    const std::shared_ptr<StoryData> document = story ? story->StoryDocument() : nullptr;
    return GetLastSavedCheckpointIdForChapter(*chapterId, document.get());
}

// Prefers the latest verified checkpoint over the cursor, with one exception. With start node n1
// and cursor n5, a checkpoint on n3 gives n3, but a checkpoint on n1 gives n5. Without a
// checkpoint the cursor is returned, and nullopt if there is none either.
std::optional<std::string> CheckpointManager::ResolveChapterResumeNodeId(const std::string& chapterId,
                                                                         const StoryData* story) {
    EnsureStoredStateRead();
    std::optional<std::string> progressNode;
    if (const auto cursor = currentNodeIds.find(chapterId); cursor != currentNodeIds.end())
        progressNode = cursor->second;
    const std::optional<std::string> checkpoint = GetLastSavedCheckpointIdForChapter(chapterId, story);
    if (!checkpoint) {
        LogManager::Log("[章节续进] 无正式检查点存档，使用进度节点: " + OrNull(progressNode), LogTag::CheckPoint);
        return progressNode;
    }
    const std::string startNodeId = story ? story->startNodeId : std::string();
    // ApplyStoryDataToChapterState saves a checkpoint on the start node, so without this case a
    // player who has moved on but reached no further checkpoint would be sent back to the
    // beginning.
    if (!startNodeId.empty() && *checkpoint == startNodeId && progressNode && !progressNode->empty() &&
        *progressNode != startNodeId) {
        LogManager::Log("[章节续进] 最近检查点为章首且进度已离开章首，使用进度节点: " + *progressNode,
                        LogTag::CheckPoint);
        return progressNode;
    }
    if (!progressNode || *checkpoint != *progressNode)
        LogManager::Log("[章节续进] 优先最近正式检查点: " + *checkpoint + "（进度节点: " + OrNull(progressNode) + "）",
                        LogTag::CheckPoint);
    return checkpoint;
}

// Picks the last chapter in list order that has a cursor, not the one played most recently: with
// cursors in the first and third of four chapters it returns the third. It does not load anything,
// so the state must have been read before.
std::optional<std::string> CheckpointManager::TryInferLastPlayedChapterIdFromLoadedState() {
    ChapterManager* chapters = SingleInstance<ChapterManager>::Find();
    if (!chapters || !chapters->GetChapterList())
        return std::nullopt;
    std::optional<std::string> last;
    for (const ChapterData& chapter : chapters->GetChapterList()->chapters)
        if (const auto cursor = currentNodeIds.find(chapter.chapterId);
            cursor != currentNodeIds.end() && !cursor->second.empty())
            last = chapter.chapterId;
    return last;
}

// Sets a chapter up only if it has no cursor yet, so existing progress is left alone.
void CheckpointManager::InitializeChapterDataFromStoryData(const ChapterData* chapter,
                                                           const std::shared_ptr<StoryData>& story) {
    if (!chapter || !story)
        return;
    // Read before the test below; otherwise a chapter with stored progress would look new and be
    // reset to its start node.
    EnsureStoredStateRead();
    if (currentNodeIds.contains(chapter->chapterId))
        return;
    ApplyStoryDataToChapterState(*chapter, *story);
}

// Loads the chapter's story and sets the chapter up even if it already has a cursor, which then
// goes back to the start node. Failures are logged and not passed on to the caller.
void CheckpointManager::InitializeChapterData(const ChapterData* chapter) {
    if (!chapter) {
        LogManager::LogError("章节数据为空，无法初始化", LogTag::CheckPoint);
        return;
    }
    // The copy keeps the id and path usable during the load and in the catch block, whatever
    // happens to the chapter pointed at.
    const ChapterData record = *chapter;
    try {
        ChapterManager* chapters = SingleInstance<ChapterManager>::Find();
        const std::shared_ptr<StoryData> story = chapters ? chapters->LoadStoryData(record.jsonFilePath) : nullptr;
        if (!story) {
            LogManager::LogError("无法加载章节 " + record.chapterId + " 的故事数据", LogTag::CheckPoint);
            return;
        }
        ApplyStoryDataToChapterState(record, *story);
    } catch (const std::exception& failure) {
        LogManager::LogError("初始化章节 " + record.chapterId + " 时发生错误: " + failure.what(), LogTag::CheckPoint);
    }
}

// Changes nothing if the story has no start node. Otherwise it moves the cursor there and marks
// the node as visited, while earlier visited nodes and checkpoints stay.
void CheckpointManager::ApplyStoryDataToChapterState(const ChapterData& chapter, const StoryData& story) {
    const std::string chapterId = chapter.chapterId;
    if (story.startNodeId.empty()) {
        LogManager::LogError("章节 " + chapterId + " 没有起始节点", LogTag::CheckPoint);
        return;
    }
    const std::string startNodeId = story.startNodeId;
    currentNodeIds[chapterId] = startNodeId;
    visitedNodes[chapterId].Set(startNodeId, true);
    // The subscript alone creates an empty table if the chapter has none.
    checkpoints[chapterId];
    if (VariableManager* variables = VariableManager::Instance()) {
        const VariableManager::Values held = variables->GetChapterVariables(chapterId);
        VariableManager::Values table;
        for (const VariableData& definition : story.variables) {
            if (definition.name.empty())
                continue;
            // A value already held wins over the story's default: with gold held as 7 and a
            // default of 0, gold stays 7.
            const VariableValue* kept = held.Find(definition.name);
            table.Set(definition.name,
                      kept ? *kept : VariableManager::ParseValue(definition.defaultValue, definition.type));
        }
        variables->SetChapterVariables(chapterId, table);
    }
    // Comes last because the snapshot is taken from VariableManager, which must hold the values
    // set above. It also writes the state to storage.
    SaveCheckpoint(startNodeId);
}

}  // namespace Reelplot
