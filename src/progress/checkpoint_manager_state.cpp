/*
 * Moves the progress tables (cursors, visited nodes and checkpoints) between memory and one JSON
 * text stored under GameStateKey. The chapter list gates both directions: while it is empty,
 * LoadGameState and SaveGameState leave tables and storage alone. Loading rebuilds the tables and
 * then fills in variables that storage does not hold on their own; saving walks the chapter list
 * and writes one entry per chapter. storedStateRead records that a load has happened, and saving
 * depends on it so that unread progress is not overwritten.
 */
#include "engine/json/json_record.h"
#include "foundation/data_analytics_manager.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"
#include "progress/checkpoint_manager.h"
#include "progress/preview_entry.h"
#include "progress/round_trip_time.h"
#include "story/local_date_time.h"

#include <stdexcept>

namespace Reelplot {
namespace {

// Gives an empty span for a missing manager, a missing list and an empty list alike, so callers
// need a single test. The span refers to the manager's own chapters and must not outlive a change
// to that list.
std::span<ChapterData> ListedChapters() {
    ChapterManager* chapters = SingleInstance<ChapterManager>::Find();
    if (!chapters || !chapters->GetChapterList())
        return {};
    return chapters->GetChapterList()->chapters;
}

}  // namespace

// Loads the state on the first call made once chapters are listed, and returns whether a load has
// happened. A false result means that the tables do not yet reflect storage.
bool CheckpointManager::EnsureStoredStateRead() {
    if (!storedStateRead && !ListedChapters().empty())
        LoadGameState();
    return storedStateRead;
}

// Goes by empty cursors instead of storedStateRead, so it can load again after ClearMemory.
void CheckpointManager::EnsureGameStateLoadedFromStorage() {
    if (SingleInstance<ChapterManager>::Find() && StorageManager::HasKey(GameStateKey) && currentNodeIds.empty())
        LoadGameState();
}

// Leaves storedStateRead as it is, so after a first load EnsureStoredStateRead does not refill the
// tables.
void CheckpointManager::ClearMemory() {
    currentNodeIds.clear();
    checkpoints.clear();
    visitedNodes.clear();
}

// Replaces the tables with the stored state, so changes in memory that were not saved are lost.
// Missing, unparsable or non-object text leads to the default state, which is written back at
// once.
void CheckpointManager::LoadGameState() {
    // A hosted preview may start a new session from nothing; there is no page address outside a preview.
    if (PreviewEntry* preview = Port<PreviewEntry>::Get())
        preview->ApplyEditorPreviewSessionResetFromUrl(std::string());
    if (ListedChapters().empty()) {
        LogManager::LogWarning("[Checkpoint] LoadGameState -> 章节列表尚未就绪，跳过加载（不清档、不覆盖 GameState）",
                               LogTag::CheckPoint);
        return;
    }
    // Set before the work starts, so that a call to EnsureStoredStateRead made during loading
    // returns at once instead of starting a second load.
    storedStateRead = true;
    if (!StorageManager::HasKey(GameStateKey)) {
        InitializeDefaultState();
        return;
    }
    const JsonResult<Json> parsed = ParseJson(StorageManager::GetString(GameStateKey));
    if (!parsed.Ok()) {
        LogManager::LogError("解析游戏状态时出错: " + parsed.error, LogTag::CheckPoint);
        InitializeDefaultState();
        return;
    }
    if (!parsed.value.is_object()) {
        LogManager::LogError("GameState解析失败，返回null", LogTag::CheckPoint);
        InitializeDefaultState();
        return;
    }
    GameState state;
    (void)ReadRecord(parsed.value, state, JsonReading::Lenient);
    try {
        // Needed because ReadChapterEntry adds cursors and checkpoints without removing old ones.
        ClearMemory();
        RestoreTables restore;
        for (const SerializedChapter& entry : state.chapters)
            ReadChapterEntry(entry, restore);
        // Runs after all entries are read, so each chapter's variables are set at most once,
        // whatever its number of checkpoints.
        RestoreVariablesWithoutStoredKeys(restore);
    } catch (const std::exception& failure) {
        LogManager::LogError(std::string("解析游戏状态时出错: ") + failure.what(), LogTag::CheckPoint);
        InitializeDefaultState();
    }
}

void CheckpointManager::ReadChapterEntry(const SerializedChapter& entry, RestoreTables& restore) {
    // An empty cursor is not stored, because InitializeChapterDataFromStoryData takes the mere
    // presence of an entry as existing progress.
    if (!entry.currentNodeId.empty())
        currentNodeIds[entry.chapterId] = entry.currentNodeId;
    VisitedSet& visited = visitedNodes[entry.chapterId];
    visited.Clear();
    for (const std::string& nodeId : entry.visitedNodes)
        visited.Set(nodeId, true);

    VariableManager* variables = VariableManager::Instance();
    // Without a VariableManager the definitions are empty: checkpoints are still read in full, but
    // no variable values are gathered from them.
    const VariableManager::Definitions definitions =
        variables ? variables->GetVariableDataList() : VariableManager::Definitions();
    for (const SerializedCheckpoint& saved : entry.checkpoints) {
        CheckpointData checkpoint{.chapterId = entry.chapterId, .nodeId = saved.nodeId};
        for (const SerializedVariable& variable : saved.variables) {
            checkpoint.variables.Set(variable.key, variable.value);
            GatherRestoreValue(entry.chapterId, variable, definitions, restore);
        }
        // An unreadable time becomes the present one, which makes that checkpoint count as the
        // chapter's latest until a newer one is saved.
        checkpoint.saveTime = ParseCheckpointTime(saved.saveTime).value_or(LocalDateTimeNow());
        checkpoints[entry.chapterId].Set(saved.nodeId, std::move(checkpoint));
    }
}

// Adds one saved variable to the chapter's restore table if it has a definition and a usable
// value. Checkpoints are read in stored order and later ones overwrite earlier ones: gold as 3 in
// the first and 8 in the second leaves 8.
void CheckpointManager::GatherRestoreValue(const std::string& chapterId, const SerializedVariable& variable,
                                           const VariableManager::Definitions& definitions, RestoreTables& restore) {
    // Only the entry's own chapter: ids and names may both hold "_", so cutting at the first one would restore
    // another chapter's values, or none.
    const std::optional<std::string> name = ChapterSnapshotName(variable.key, chapterId);
    if (!name)
        return;
    VariableManager::Values& table = restore.GetOrAdd(chapterId);
    for (const VariableManager::Definition& definition : definitions) {
        if (definition->name != *name)
            continue;
        // A text is taken as it stands here, even "null", as the stored document has always been read.
        VariableValue value = definition->type == VariableType::String
                                  ? VariableValue(variable.value)
                                  : ParseVariableValue(variable.value, definition->type);
        if (!value.IsNothing())
            table.Set(*name, std::move(value));
        return;
    }
}

// Fills gaps only: if storage has the key "ch1_gold" but not "ch1_hp", gold keeps its present
// value and hp takes the snapshot's.
void CheckpointManager::RestoreVariablesWithoutStoredKeys(const RestoreTables& restore) {
    VariableManager* variables = VariableManager::Instance();
    if (!variables)
        return;
    for (const auto& [chapterId, snapshot] : restore) {
        // The values stored as they changed are newer than any snapshot; a snapshot only fills in what storage
        // does not hold.
        VariableManager::Values table = variables->GetChapterVariables(chapterId);
        // Keeps chapters with no gaps from being written back needlessly.
        bool filled = false;
        for (const auto& [name, value] : snapshot) {
            if (StorageManager::HasKey(chapterId + "_" + name))
                continue;
            table.Set(name, value);
            filled = true;
        }
        if (filled)
            variables->SetChapterVariables(chapterId, table);
    }
}

// Empties the progress and stores that empty state over whatever was there, recording the reset as
// an event.
void CheckpointManager::InitializeDefaultState() {
    DataAnalyticsManager::RecordEvent("CheckpointReset", LocalNowRoundTrip());
    ClearMemory();
    ChapterManager::ClearPersistedLastPlayedChapterId();
    // Must be set before SaveGameState, which would otherwise load first, meet the same unusable
    // text and end up here again.
    storedStateRead = true;
    SaveGameState();
}

// Writes an entry for every chapter passed in, even one without progress. Tables of chapters that
// are not in the list are left out, so their progress disappears from storage with the next write.
CheckpointManager::GameState CheckpointManager::BuildGameState(std::span<ChapterData> chapters) const {
    GameState state;
    for (const ChapterData& chapter : chapters) {
        SerializedChapter entry{.chapterId = chapter.chapterId};
        if (const auto cursor = currentNodeIds.find(chapter.chapterId); cursor != currentNodeIds.end())
            entry.currentNodeId = cursor->second;
        // Only the ids are written; being listed is what counts as visited, and ReadChapterEntry
        // sets each one to true.
        if (const auto visited = visitedNodes.find(chapter.chapterId); visited != visitedNodes.end())
            for (const auto& [nodeId, seen] : visited->second)
                entry.visitedNodes.push_back(nodeId);
        if (const auto saved = checkpoints.find(chapter.chapterId); saved != checkpoints.end()) {
            for (const auto& [nodeId, checkpoint] : saved->second) {
                SerializedCheckpoint written{.nodeId = nodeId, .saveTime = FormatCheckpointTime(checkpoint.saveTime)};
                for (const auto& [key, value] : checkpoint.variables)
                    written.variables.push_back({key, value});
                entry.checkpoints.push_back(std::move(written));
            }
        }
        state.chapters.push_back(std::move(entry));
    }
    return state;
}

void CheckpointManager::SaveGameState() {
    ChapterManager* chapterManager = SingleInstance<ChapterManager>::Find();
    if (!chapterManager) {
        LogManager::LogError("无法获取章节列表", LogTag::CheckPoint);
        return;
    }
    const std::span<ChapterData> chapters = ListedChapters();
    // Without the chapter list a write would list no chapter and so replace all saved progress.
    if (chapters.empty()) {
        LogManager::LogWarning("[Checkpoint] SaveGameState -> 章节列表尚未就绪，跳过写入", LogTag::CheckPoint);
        return;
    }
    // Writing before the first read would replace stored progress with tables that do not contain
    // it yet. If this call does the load, the tables are rebuilt from storage before they are
    // written.
    if (!EnsureStoredStateRead())
        return;
    StorageManager::SetString(GameStateKey, WriteJson(WriteRecord(BuildGameState(chapters))));
    const ChapterData* current = chapterManager->GetCurrentChapter();
    if (!current)
        return;
    // Reports the current chapter's cursor, not the entry that changed, so the event also follows
    // writes that only removed checkpoints.
    if (const auto cursor = currentNodeIds.find(current->chapterId); cursor != currentNodeIds.end())
        OnCheckpointSaved.Raise(cursor->second);
}

}  // namespace Reelplot
